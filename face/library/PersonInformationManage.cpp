/*
 * Searches the persons of one library on a device and shows them page by page. A search turns the
 * filter fields into a condition, stores the records in m_results and gives their number to m_bar,
 * whose buildPage signal brings a slice of them into m_table. Adding, modifying and deleting go
 * through dialogs or device calls and then repeat the search, so the table shows what the device
 * holds. setDeviceLibraries supplies the device and its libraries; m_listed delays the first
 * search for them until the page is visible.
 */
#include "PersonInformationManage.h"

#include "AddPersonPage.h"
#include "CCommon.h"
#include "PageBar.h"
#include "FacePanelStyle.h"
#include "FaceText.h"
#include "FaceTransportPage.h"
#include "KORNET_FACE_LIBRARY.h"
#include "KORNET_FACE_PERSON_COND.h"
#include "FaceDialogs.h"
#include "MyPushButton.h"
#include "PersonInfoTable.h"
#include "TextWidth.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cstring>

using FaceDialogs::message;

namespace {


QLabel *searchLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    TextWidth::fixSize(label, 95, 22);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The pattern given to the page bar accepts whole numbers from 1 to 100: "7", "42" and "100"
// match, while "0", "05" and "101" do not.
PersonInformationManage::PersonInformationManage(QWidget *parent)
    : QWidget(parent)
    , m_library(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_sex(new QComboBox(this))
    , m_ageFrom(new QLineEdit(this))
    , m_ageTo(new QLineEdit(this))
    , m_idType(new QComboBox(this))
    , m_idNumber(new QLineEdit(this))
    , m_search(new MyPushButton(tr("Search"), this))
    , m_reset(new MyPushButton(tr("Reset"), this))
    , m_batchAdd(new MyPushButton(tr("Batch Add"), this))
    , m_add(new MyPushButton(tr("Add"), this))
    , m_delete(new MyPushButton(tr("Delete"), this))
    , m_totals(new QWidget(this))
    , m_personTotal(new QLineEdit(m_totals))
    , m_pictureTotal(new QLineEdit(m_totals))
    , m_table(new PersonInfoTable(this))
    , m_bar(new PageBar(this, QStringLiteral("^(100|[1-9][0-9]{0,1})$")))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFont(FacePanelStyle::font());
    const struct
    {
        QWidget *w;
        const char *name;
    } named[] = {{m_library, "library"}, {m_name, "name"},          {m_sex, "sex"},
                 {m_ageFrom, "ageFrom"}, {m_ageTo, "ageTo"},        {m_idType, "idType"},
                 {m_idNumber, "idNumber"}, {m_search, "search"},    {m_reset, "reset"},
                 {m_batchAdd, "batchAdd"}, {m_add, "add"},          {m_delete, "delete"},
                 {m_personTotal, "personTotal"}, {m_pictureTotal, "pictureTotal"}};
    for (const auto &n : named)
        n.w->setObjectName(QLatin1String(n.name));
    // The order matters: the search sends the index itself as nSex, so 0 is no choice, 1 is male
    // and 2 is female.
    m_sex->addItems({QStringLiteral(" "), tr("Male"), tr("Female")});
    // Here the search sends the text of the entry as it is displayed, and the empty first entry
    // sets no condition.
    m_idType->addItems({QString(), tr("ID Card"), tr("Passport"), tr("Officers Card"), tr("Army Identity Card")});
    // QRegularExpressionValidator matches against the whole text, so the pattern admits digits
    // only although it has no start anchor.
    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    m_ageFrom->setValidator(new QRegularExpressionValidator(digits, m_ageFrom));
    m_ageTo->setValidator(new QRegularExpressionValidator(digits, m_ageTo));
    m_idNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]+$")), m_idNumber));
    for (QWidget *w : {static_cast<QWidget *>(m_library), static_cast<QWidget *>(m_name),
                       static_cast<QWidget *>(m_sex), static_cast<QWidget *>(m_idType),
                       static_cast<QWidget *>(m_idNumber)})
        w->setFixedSize(130, 22);
    // The choices grow to their longest entry.
    for (QComboBox *box : {m_sex, m_idType})
        TextWidth::fixSize(box, 130, 22);
    m_ageFrom->setFixedSize(60, 22);
    m_ageTo->setFixedSize(60, 22);
    // 70 x 23, wider where the text needs it.
    for (MyPushButton *b : {m_search, m_reset, m_batchAdd, m_add, m_delete}) {
        b->setFixedHeight(23);
        b->setMinimumWidth(70);
    }
    // Disabled and without a border, these line edits look like plain text between the captions.
    for (QLineEdit *total : {m_personTotal, m_pictureTotal}) {
        total->setEnabled(false);
        total->setFixedWidth(30);
        total->setAlignment(Qt::AlignCenter);
        total->setStyleSheet(QStringLiteral("border:none;"));
    }

    auto *row1 = new QHBoxLayout;
    row1->addWidget(searchLabel(tr("Face Library"), this));
    row1->addWidget(m_library);
    row1->addWidget(searchLabel(tr("Name"), this));
    row1->addWidget(m_name);
    row1->addWidget(searchLabel(tr("Sex"), this));
    row1->addWidget(m_sex);
    row1->addStretch();
    // The ages open the second row: on the first, at 1024 px, the row was
    // wider than the page and the captions lay under their neighbours.
    auto *row2 = new QHBoxLayout;
    row2->addWidget(searchLabel(tr("Age"), this));
    row2->addWidget(m_ageFrom);
    row2->addWidget(new QLabel(QStringLiteral(" - "), this));
    row2->addWidget(m_ageTo);
    row2->addWidget(searchLabel(tr("ID Type"), this));
    row2->addWidget(m_idType);
    row2->addWidget(searchLabel(tr("ID Number"), this));
    row2->addWidget(m_idNumber);
    row2->addStretch();
    // The totals sit in a widget of their own so that they can be hidden together until a search
    // has filled them.
    auto *totals = new QHBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(new QLabel(tr("Total"), m_totals));
    totals->addWidget(m_personTotal);
    totals->addWidget(new QLabel(tr("People , "), m_totals));
    totals->addWidget(new QLabel(tr("Total"), m_totals));
    totals->addWidget(m_pictureTotal);
    totals->addWidget(new QLabel(tr("Pictures"), m_totals));
    auto *row3 = new QHBoxLayout;
    row3->setContentsMargins(0, 10, 0, 0);
    row3->addWidget(m_search);
    row3->addWidget(m_reset);
    row3->addSpacing(40);
    row3->addWidget(m_totals);
    row3->addStretch();
    row3->addWidget(m_batchAdd);
    row3->addWidget(m_add);
    row3->addWidget(m_delete);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 5);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addLayout(row3);
    layout->addWidget(m_table);
    layout->addWidget(m_bar);
    m_totals->hide();

    connect(m_library, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PersonInformationManage::slotLibIndexChanged);
    connect(m_search, &QPushButton::clicked, this, &PersonInformationManage::slotBtnClickedSearch);
    connect(m_reset, &QPushButton::clicked, this, &PersonInformationManage::slotBtnClickedReset);
    connect(m_add, &QPushButton::clicked, this, &PersonInformationManage::slotBtnClickedAdd);
    connect(m_delete, &QPushButton::clicked, this, &PersonInformationManage::slotBtnClickedDel);
    connect(m_batchAdd, &QPushButton::clicked, this, &PersonInformationManage::slotBtnClickedBatchAdd);
    // Persons are resources (0x100).
    for (QWidget *control : std::initializer_list<QWidget *>{m_add, m_delete, m_batchAdd})
        UserRights::enableWith(control, UserRights::kResources);
    connect(m_table, &PersonInfoTable::signalDeletePerson, this, &PersonInformationManage::slotDeletePerson);
    connect(m_table, &PersonInfoTable::signalModifyPerson, this, &PersonInformationManage::slotModifyPerson);
    // A page turn refills the rows of the page before; only a new search or
    // library empties the table.
    connect(m_bar, &PageBar::buildPage, this, &PersonInformationManage::buildPage);
}

PersonInformationManage::~PersonInformationManage() = default;

// The common check before work on a library. Without a device it shows the caller's text; without
// a library it shows its own and emits signalJumpPage. The id in libId is to be used only when the
// result is true.
bool PersonInformationManage::libraryChosen(const QString &noDeviceText, QString *libId)
{
    if (m_deviceId < 1) {
        message(noDeviceText);
        return false;
    }
    *libId = m_library->currentData().toString();
    if (libId->isEmpty()) {
        message(tr("No FaceLib!Please add a FaceLib!"));
        emit signalJumpPage();
        return false;
    }
    return true;
}

// isHidden tells whether the totals were hidden themselves. isVisible would also be false whenever
// the page around them is not on screen.
bool PersonInformationManage::totalsShown() const
{
    return !m_totals->isHidden();
}

void PersonInformationManage::showTotals(bool shown)
{
    m_totals->setVisible(shown);
}

// Replaces the libraries of the former device. A null records pointer leaves the list empty,
// whatever the count.
void PersonInformationManage::setDeviceLibraries(int deviceId, const KORNET_FACE_LIBRARY *records, int count)
{
    m_table->clearTable();
    // Clearing and the first addItem both change the current index and would start
    // slotLibIndexChanged, with a search before the list is complete. The one search needed is
    // started below, or by showEvent if the page is not visible yet.
    const QSignalBlocker block(m_library);
    m_library->clear();
    m_deviceId = deviceId;
    for (int i = 0; records && i < count; ++i)
        m_library->addItem(FaceText::gbk(records[i].szLibName), FaceText::id(records[i].szLibId));
    m_listed = false;
    if (isVisible())
        listChosenLibrary();
}

// The rows and totals belong to the former library, so they go at once, even if the new search
// waits until the page is shown.
void PersonInformationManage::slotLibIndexChanged(int)
{
    m_table->clearTable();
    showTotals(false);
    m_listed = false;
    if (isVisible())
        listChosenLibrary();
}

// Only a list that is still due is fetched here; coming back to the page keeps the former result
// and filters.
void PersonInformationManage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_listed)
        listChosenLibrary();
}

// Set before the checks, so that a page without a device or library is not tried again at each
// show. The checks repeat those of libraryChosen without its messages and its jump, which are
// meant for a button press and not for merely opening the page.
void PersonInformationManage::listChosenLibrary()
{
    m_listed = true;
    if (m_deviceId < 1 || m_library->currentData().toString().isEmpty())
        return;
    slotBtnClickedSearch();
}

// Empties the table and resets the bar before the checks, so that a search refused for want of a
// library or for a wrong age range leaves no rows of an earlier one. Filters left empty stay zero
// in the condition.
void PersonInformationManage::slotBtnClickedSearch()
{
    m_table->clearTable();
    m_bar->reset();
    QString libId;
    if (!libraryChosen(tr("No device is selected!Pleas select again!"), &libId))
        return;
    KORNET_FACE_PERSON_COND condition;
    std::memset(&condition, 0, sizeof condition);
    FaceText::setId(condition.szLibId, libId);
    if (!m_name->text().isEmpty())
        FaceText::setGbk(condition.szName, m_name->text());
    if (!m_idType->currentText().isEmpty())
        FaceText::setGbk(condition.szIdType, m_idType->currentText());
    if (!m_idNumber->text().isEmpty())
        FaceText::setGbk(condition.szIdNumber, m_idNumber->text());
    condition.nSex = m_sex->currentIndex();
    // One age is enough, and the other is written into its field so that the user sees the range
    // used. An upper age of 30 alone gives 0 to 30, a lower age of 20 alone gives 20 to 70. Bounds
    // of 30 and 20 are refused before the device is asked. With both empty the two bounds stay 0.
    if (!m_ageFrom->text().isEmpty() || !m_ageTo->text().isEmpty()) {
        if (m_ageFrom->text().isEmpty())
            m_ageFrom->setText(QStringLiteral("0"));
        const int from = m_ageFrom->text().toInt();
        if (m_ageTo->text().isEmpty())
            m_ageTo->setText(QString::number(from + 50));
        const int to = m_ageTo->text().toInt();
        if (to < from) {
            message(tr("Age Range Invalid!"));
            m_ageTo->setFocus();
            return;
        }
        condition.nAgeFrom = from;
        condition.nAgeTo = to;
    }
    // Allocated at the first search and reused by later ones. Records of an earlier search may
    // remain behind the new ones, so only the first m_count are valid.
    if (!m_results)
        m_results.reset(new KORNET_FACE_PERSON[kCapacity]());
    // A failed query shows no records rather than those of an earlier one.
    m_count = 0;
    if (CCommon::instance()->QueryPersons(m_deviceId, &condition, m_results.get(), kCapacity, &m_count) < 0)
        message(tr("Search Failed!"));
    m_pictures = 0;
    for (int i = 0; i < m_count; ++i)
        m_pictures += m_results[i].nFaceCount;
    // The records and their count have to be in place before page 1 is requested, because
    // buildPage reads straight from m_results.
    m_bar->setTotal(m_count);
    m_bar->showPage(1, true);
    m_personTotal->setText(QString::number(m_count));
    m_pictureTotal->setText(QString::number(m_pictures));
    showTotals(true);
}

// The range is zero-based and excludes last: 20 and 40 show the records 20 to 39. It needs a
// search to have allocated m_results; an empty range empties the table.
void PersonInformationManage::buildPage(int first, int last)
{
    m_table->showPersons(&m_results[first], last - first);
}

void PersonInformationManage::onClickedChangePage()
{
    m_bar->onClickedChangePage();
}

// Keeps the chosen library and starts no search; the cleared filters take effect with the next
// one.
void PersonInformationManage::slotBtnClickedReset()
{
    m_table->clearTable();
    m_name->clear();
    m_ageFrom->clear();
    m_ageTo->clear();
    m_idNumber->clear();
    m_sex->setCurrentIndex(0);
    m_idType->setCurrentIndex(0);
    showTotals(false);
}

// The slot checks the right itself and does not rely on the disabled button alone; the other slots
// that change persons do the same.
void PersonInformationManage::slotBtnClickedAdd()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    QString libId;
    if (!libraryChosen(tr("No device is selected,Pleas select again!"), &libId))
        return;
    KORNET_FACE_PERSON person;
    // The dialog starts from a blank person in which only the library id is set.
    std::memset(&person, 0, sizeof person);
    FaceText::setId(person.szLibId, libId);
    AddPersonPage dialog(m_deviceId, AddPersonPage::AddFromPersonPage);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A result other than 0 means the dialog could not take the person, so it is not shown.
    if (dialog.setPersonInfo(person, QString()) != 0)
        return;
    if (dialog.exec() != 1)
        return;
    // The search has to come before the selection, because it rebuilds the rows. It shows page 1
    // under the current filters, so the new person has a row to select only if it falls there.
    slotBtnClickedSearch();
    CCommon::instance()->NotifyFaceLibChanged();
    m_table->selectRowByKey(FaceText::id(dialog.getPersonInfo().szPersonId));
}

// The row's button gives only the id, so the record is looked up among the results of the last
// search, and an id not found there is ignored. The id is passed by value and still holds after
// the rows have been rebuilt.
void PersonInformationManage::slotModifyPerson(QString id)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const KORNET_FACE_PERSON *found = nullptr;
    for (int i = 0; i < m_count && !found; ++i) {
        if (FaceText::id(m_results[i].szPersonId) == id)
            found = &m_results[i];
    }
    if (!found)
        return;
    AddPersonPage dialog(m_deviceId, AddPersonPage::ModifyPerson);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.setPersonInfo(*found, QString()) != 0)
        return;
    if (dialog.exec() != 1)
        return;
    // This overwrites m_results, so found must not be used from here on; the row is selected again
    // by its id.
    slotBtnClickedSearch();
    m_table->selectRowByKey(id);
}

void PersonInformationManage::slotBtnClickedDel()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    // removeTicked asks for confirmation and calls the function for the ids to delete. If it
    // reports that nothing was removed, the list is left as it is.
    const bool removed = m_table->removeTicked(
        tr("No person is selected,please select again!"), tr("Sure to delete selected person?"),
        [this](const QString &id) {
            // The byte array owns the text that constData points to, so it has to live until the
            // call returns.
            const QByteArray text = id.toLocal8Bit();
            CCommon::instance()->DeletePerson(m_deviceId, text.constData());
        });
    if (!removed)
        return;
    // The results of the single deletions are not looked at; the new search shows which persons
    // the device still has.
    slotBtnClickedSearch();
    CCommon::instance()->NotifyFaceLibChanged();
}

void PersonInformationManage::slotDeletePerson(QString id)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    // Anything but Yes, such as closing the box, keeps the person.
    if (ZMessageBox::showMessage(tr("Sure to delete this Person?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    const QByteArray text = id.toLocal8Bit();
    CCommon::instance()->DeletePerson(m_deviceId, text.constData());
    // Searched again whatever DeletePerson returned, so a person the device did not delete appears
    // again.
    slotBtnClickedSearch();
    CCommon::instance()->NotifyFaceLibChanged();
}

void PersonInformationManage::slotBtnClickedBatchAdd()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    QString libId;
    if (!libraryChosen(tr("No device is selected!Pleas select again!"), &libId))
        return;
    // The dialog gets both the name and the id of the library. Only a result of 1 leads to a new
    // search and the notice to the rest of the program.
    FaceTransportPage dialog(FaceTransportPage::BatchAdd, m_deviceId, m_library->currentText(), libId);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != 1)
        return;
    slotBtnClickedSearch();
    CCommon::instance()->NotifyFaceLibChanged();
}
