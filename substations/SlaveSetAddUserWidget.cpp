/*
 * Edits a user record in place through a pointer that setUser stores. setUser must run before the
 * form is of use: it fills the fields, and without it "Save" returns at once. On "Save" the texts
 * are checked as UTF-8 byte counts, then written to the record, then signalSave tells the owner to
 * read it, and last the window closes and deletes itself.
 */
#include "SlaveSetAddUserWidget.h"

#include "DialogTitleBand.h"
#include "FramelessDrag.h"
#include "RightTree.h"
#include "ShadowMargin.h"
#include "SlaveStyle.h"
#include "SlaveUserDBInfo.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cstring>

namespace {

// One byte of the field is left for the closing NUL. The limit counts UTF-8 bytes, so a letter
// such as "é" takes two.
constexpr int kMaxTextBytes = SlaveUserDBInfo::kTextSize - 1;

} // namespace

SlaveSetAddUserWidget::SlaveSetAddUserWidget(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_name(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_rights(new RightTree(this))
    , m_remark(new QLineEdit(this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Panel);
    setAttribute(Qt::WA_DeleteOnClose);
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(354, 356);
    setWindowTitle(tr("User"));
    // For the window's own buttons only: a rule for every push button reached
    // the buttons of each message box it owned.
    setStyleSheet(QString::fromLatin1(SlaveStyle::kButton)
                      .replace(QLatin1String("QPushButton"), QLatin1String("SlaveSetAddUserWidget>QPushButton")));
    m_password->setEchoMode(QLineEdit::Password);
    m_rights->setEnabled(false);
    m_save->setFixedSize(72, 24);
    m_cancel->setFixedSize(72, 24);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(45, 45, 45, 35);
    const QStringList labels{tr("UserName:"), tr("PassWd:"), tr("Right:"), tr("Remark:")};
    // Paired with the labels by index, so both lists need the same order. Row 2, the rights tree,
    // is the one whose label is aligned to the top.
    const QList<QWidget *> fields{m_name, m_password, m_rights, m_remark};
    for (int row = 0; row < labels.size(); ++row) {
        auto *label = new QLabel(labels[row], this);
        label->setAlignment(Qt::AlignRight | (row == 2 ? Qt::AlignTop : Qt::AlignVCenter));
        grid->addWidget(label, row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    // Row 4, below the four fields, across both columns.
    grid->addLayout(buttons, labels.size(), 0, 1, 2);
    DialogTitleBand::addTo(this);

    connect(m_save, &QPushButton::clicked, this, &SlaveSetAddUserWidget::onSaveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

SlaveSetAddUserWidget::~SlaveSetAddUserWidget() = default;

void SlaveSetAddUserWidget::setUser(SlaveUserDBInfo &user)
{
    m_user = &user;
    m_name->setText(storeText(user.Name));
    m_password->clear();
    m_remark->setText(storeText(user.Remark));
    m_rights->showRights(user.Right, sizeof user.Right);
}

void SlaveSetAddUserWidget::onSaveClicked()
{
    if (!m_user)
        return;
    auto refuse = [](const QString &message) { ZMessageBox::showMessage(message, ZMessageBox::Ok); };
    // Converted before measuring, because the limit is in bytes: five three-byte characters fill
    // the 15 exactly, while eight two-byte ones need 16 and are refused.
    const QByteArray name = m_name->text().toUtf8();
    if (name.isEmpty())
        return refuse(tr("Invalid Name!"));
    // The sub-station's user block holds no longer name: a cut one would be
    // another account than the one listed.
    if (name.size() > kMaxNameBytes)
        return refuse(tr("User name is too long (at most %1 bytes)!").arg(kMaxNameBytes));
    const QByteArray password = m_password->text().toUtf8();
    // An empty field means "keep" only if the record already has a password. A new user with an
    // empty field is therefore refused, while a stored one passes and its PassWd is skipped below.
    const bool keepPassword = password.isEmpty() && m_user->PassWd[0] != '\0';
    if ((password.isEmpty() && !keepPassword) || password.size() > kMaxTextBytes)
        return refuse(tr("Invalid PassWord!"));
    if (m_remark->text().toUtf8().size() > kMaxTextBytes)
        return refuse(tr("Remark is too long!"));

    // Writing starts only after the last check, so a refused save leaves the whole record
    // untouched and the window open.
    setStoreText(m_user->Name, m_name->text());
    if (!keepPassword)
        setStoreText(m_user->PassWd, m_password->text());
    setStoreText(m_user->Remark, m_remark->text());
    std::memset(m_user->Right, 0, sizeof m_user->Right);
    // The record must be complete by now: SlaveSetUser takes its data over in the slot connected
    // to this signal.
    emit signalSave();
    close();
}

void SlaveSetAddUserWidget::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter p(this);
    m_margin->paint(p);
    // Drawn over the shadow, leaving 5 pixels of it on each side; the 2-pixel blue line then
    // covers the top of the white area.
    p.fillRect(QRect(5, 5, w - 10, h - 10), Qt::white);
    p.fillRect(QRect(5, 5, w - 10, 2), QColor(7, 130, 237));
}
