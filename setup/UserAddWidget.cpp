/*
 * Edits one user account in a dialog and writes it to the store. setUser() loads a record and
 * picks add or change mode by its id; choosing a role in the box resets the rights tree to that
 * role's mask and bounds it there. onClickedSaveUser() copies m_user, overlays the fields, checks
 * the result and inserts or updates it. A refused check returns with the dialog open and the typed
 * values kept. The role box and the name field are connected directly, so setting them from code
 * runs their slots at once, which makes the order of steps in setUser() matter.
 */
#include "UserAddWidget.h"

#include "AccountLookup.h"
#include "CCommon.h"
#include "NameCharacters.h"
#include "PermissionTree.h"
#include "SetupRights.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "Utf8LengthValidator.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The stored password field holds at most 63 bytes and a typed password is
// never cut: longer input is refused as it is typed.
constexpr int kPasswordBytes = int(sizeof(UserDBInfo::password)) - 1;

} // namespace

UserAddWidget::UserAddWidget(QWidget *parent)
    : EditorDialog(parent)
    , m_nameLabel(new QLabel(this))
    , m_passwordLabel(new QLabel(this))
    , m_roleLabel(new QLabel(this))
    , m_rightLabel(new QLabel(this))
    , m_markLabel(new QLabel(this))
    , m_nameEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_roleBox(new QComboBox(this))
    , m_multiplexBox(new QCheckBox(this))
    , m_tree(new PermissionTree(this, PermissionTree::UserMode))
    , m_markEdit(new QLineEdit(this))
    , m_saveButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_roleBox->setObjectName(QStringLiteral("roleBox"));
    m_multiplexBox->setObjectName(QStringLiteral("multiplexBox"));
    m_markEdit->setObjectName(QStringLiteral("markEdit"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    m_nameEdit->setMaxLength(32);
    m_passwordEdit->setMaxLength(kPasswordBytes);
    // The maximum length above counts UTF-16 units, not bytes, so it alone would let a password of
    // non-ASCII letters outgrow the stored field.
    m_passwordEdit->setValidator(new Utf8LengthValidator(kPasswordBytes, m_passwordEdit));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_markEdit->setMaxLength(64);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setContentsMargins(0, 10, 0, 10);
    for (QLabel *label : {m_nameLabel, m_roleLabel, m_rightLabel, m_markLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_passwordLabel);
    passwordRow->addWidget(m_passwordEdit);
    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addLayout(passwordRow, 0, 2);
    grid->addWidget(m_roleLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_roleBox, 1, 1);
    grid->addWidget(m_multiplexBox, 1, 2);
    grid->addWidget(m_rightLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_tree, 2, 1);
    grid->addWidget(m_markLabel, 3, 0, Qt::AlignTop);
    grid->addWidget(m_markEdit, 3, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 3);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(20, 35, 20, 20);
    outer->addLayout(grid);

    setTitle(tr("Add User"));
    translateLanguage();

    setMainButton(m_saveButton);
    connect(m_saveButton, &QPushButton::clicked, this, &UserAddWidget::onClickedSaveUser);
    connect(m_cancelButton, &QPushButton::clicked, this, &UserAddWidget::onClickedCancel);
    connect(m_tree, &PermissionTree::showMoreChanTree, this, &UserAddWidget::onClickedShowChanTree);
    connect(m_roleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &UserAddWidget::onIndexChanged);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &UserAddWidget::onSlotCheckText);
}

UserAddWidget::~UserAddWidget() = default;

void UserAddWidget::translateLanguage()
{
    m_nameLabel->setText(tr("Username:"));
    m_passwordLabel->setText(tr("Password:"));
    m_roleLabel->setText(tr("Role:"));
    m_rightLabel->setText(tr("UserRight:"));
    m_markLabel->setText(tr("Mark:"));
    m_multiplexBox->setText(tr("Multiplex"));
    m_saveButton->setText(tr("Save"));
    m_cancelButton->setText(tr("Cancel"));
}

// Call before exec(): it replaces what the last use left in the reused dialog. An id above 0 means
// change mode. m_user keeps the record as loaded, for the fields this dialog doesn't edit and for
// comparison when saving.
void UserAddWidget::setUser(const UserDBInfo &user)
{
    m_tree->clearItemSelection();
    m_mode = user.id > 0 ? 1 : 0;
    m_user = user;
    // Titled for what it does: a new account is added, a stored one edited.
    setTitle(m_mode == 0 ? tr("Add User") : tr("User Edit"));
    const QString name = storeText(user.name);
    m_nameEdit->setText(name);
    // The logged-in user's own name is locked, since the running login is known by that name. An
    // empty name, as in a new record, stays editable.
    m_nameEdit->setEnabled(name.isEmpty() || name != CCommon::instance()->GetUserName());
    m_passwordEdit->clear();
    m_markEdit->setText(storeText(user.mark));
    m_multiplexBox->setChecked(user.remix == 1);
    loadRoles();
    // Starts at 1 because item 0 is the "Choose Role:" prompt, which carries no id. A role id that
    // isn't in the list leaves the prompt selected.
    for (int i = 1; i < m_roleBox->count(); ++i) {
        if (m_roleBox->itemData(i, Qt::UserRole).toInt() == user.role)
            m_roleBox->setCurrentIndex(i);
    }
    // Must come last: selecting the role above ran onIndexChanged(), which filled the tree with
    // the role's mask. The user's own mask, which may be narrower, replaces it here.
    m_tree->setMenuRight(user.right, false);
}

// Refills the box from the store. Clearing a filled box and adding the first item both move the
// current index, so onIndexChanged() runs with -1 or 0 and empties the tree; load the roles before
// setting any rights. Without a store only the prompt remains.
void UserAddWidget::loadRoles()
{
    m_roleBox->clear();
    m_roleBox->addItem(tr("Choose Role:"));
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return;
    RoleDBInfo *roles = nullptr;
    int count = 0;
    store->selectRoles(RoleDBInfo(), roles, count);
    for (int i = 0; i < count; ++i)
        m_roleBox->addItem(storeText(roles[i].name), roles[i].id);
    store->releaseRoles(roles, count);
}

// Replaces whatever was checked by hand with the full mask of the chosen role. The prompt, an
// emptied box or a role that can't be found gives a bound of 0. For a role with mask 0x801, both
// the bound and the mask handed to the tree are 0x801.
void UserAddWidget::onIndexChanged(int index)
{
    int bound = 0;
    if (index > 0) {
        m_user.role = m_roleBox->itemData(index, Qt::UserRole).toInt();
        RoleDBInfo role;
        if (AccountLookup::roleById(m_user.role, role))
            bound = role.right;
    }
    // The bound goes first, so that the tree already holds the new role's limit when its mask is
    // set.
    m_tree->setRoleRight(bound);
    m_tree->setMenuRight(bound, false);
}

void UserAddWidget::onClickedSaveUser()
{
    if (!UserRights::check(UserRights::kUserManage))
        return;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return;
    // Starts from the loaded record, so the id and fields without an editor carry over.
    UserDBInfo record = m_user;
    setStoreText(record.name, m_nameEdit->text());
    const QString name = storeText(record.name);
    if (name.isEmpty()) {
        ZMessageBox::showMessage(tr("Username can't be empty!"), ZMessageBox::Ok);
        return;
    }
    // An unchanged name skips the lookup, as the account being edited would otherwise match
    // itself.
    if (name != storeText(m_user.name) && store->userNameExists(name)) {
        ZMessageBox::showMessage(tr("user exists already!"), ZMessageBox::Ok);
        return;
    }
    const QString password = m_passwordEdit->text();
    // Only a new account needs a password; on a change, an empty field means keeping the stored
    // one.
    if (m_mode == 0 && password.isEmpty()) {
        ZMessageBox::showMessage(tr("Password can't be empty!"), ZMessageBox::Ok);
        return;
    }
    // Measured in bytes, as the field is: 32 letters of two bytes each make 64 and are refused,
    // though 32 characters fit the edit's maximum length.
    if (password.toUtf8().size() > kPasswordBytes) {
        ZMessageBox::showMessage(tr("Password is too long!"), ZMessageBox::Ok);
        return;
    }
    // An empty field on a change leaves the stored form in the record, which
    // the store keeps as it is.
    if (!password.isEmpty())
        setStoreText(record.password, password);
    record.remix = m_multiplexBox->isChecked() ? 1 : 0;
    // Taken from the box, not from m_user.role, which onIndexChanged() leaves at its old value
    // when the prompt is selected. The prompt saves as role 0.
    record.role = m_roleBox->currentIndex() > 0 ? m_roleBox->currentData(Qt::UserRole).toInt() : 0;
    setStoreText(record.mark, m_markEdit->text());
    // Bits the tree has no node for survive from the loaded record. If it showed 0xFFF, a loaded
    // 0x2003 with only 0x1 still checked would give 0x2000 | 0x1 = 0x2001.
    record.right = (m_user.right & ~m_tree->shownRights()) | m_tree->getMenuRight();
    // The store still lists this user with the old mask, so the user's own id is passed to keep
    // the account from counting as the remaining manager. A new account can't take the right from
    // anyone and needs no check.
    if (m_mode == 1 && !(record.right & UserRights::kUserManage)
        && !SetupRights::checkManagerLeft(record.id, 0))
        return;

    if (m_mode == 1) {
        if (store->updateUser(record)) {
            // Only after the store has accepted the record, so the running program doesn't work
            // with rights that were never saved.
            CCommon::instance()->UpdateUserRight(name, record.right);
            ZMessageBox::showMessage(tr("user modified successfully!"), ZMessageBox::Ok);
        } else {
            ZMessageBox::showMessage(tr("Failed to update user!"), ZMessageBox::Ok);
        }
    } else {
        UserDBInfo filter;
        setStoreText(filter.name, name);
        filter.role = record.role;
        if (AccountLookup::userCount(filter) > 0) {
            ZMessageBox::showMessage(tr("user exists already!"), ZMessageBox::Ok);
            return;
        }
        if (store->insertUser(record))
            ZMessageBox::showMessage(tr("user added successfully!"), ZMessageBox::Ok);
        else
            ZMessageBox::showMessage(tr("Failed to add user, perhaps repeat!"), ZMessageBox::Ok);
    }
    // The dialog object lives on after hiding, so the typed password is removed from its field
    // here. The refusals above return earlier and keep it for another try.
    m_passwordEdit->clear();
    m_user = record;
    accept();
    hide();
}

// Resetting the role box runs onIndexChanged(0) if a role was selected, which also clears the tree
// and its bound. m_user stays as it was until the next setUser().
void UserAddWidget::onClickedCancel()
{
    m_nameEdit->clear();
    m_passwordEdit->clear();
    m_roleBox->setCurrentIndex(0);
    m_markEdit->clear();
    reject();
    hide();
}

void UserAddWidget::onClickedShowChanTree(int type)
{
    Q_UNUSED(type)
}

// Runs directly on each change, so the text is the field's current one, and also when setUser()
// fills in a name. clear() below calls this slot again with an empty text before the refusal is
// shown.
void UserAddWidget::onSlotCheckText(const QString &text)
{
    if (!NameCharacters::hasForbidden(text))
        return;
    // The field is emptied as before, but the refusal is told beside it:
    // a message box took the keys typed on (a password typed next was lost).
    m_nameEdit->clear();
    NameCharacters::tellRefused(m_nameEdit, tr("Can't contains special characters!"));
}
