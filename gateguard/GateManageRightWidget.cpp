/*
 * Searches, edits, deletes, imports and exports the persons of one face terminal. A search fills
 * m_persons from the terminal and then m_results with pointers to the matching records; the page
 * bar asks for a range of m_results through buildPage, which adds the table rows. As m_results
 * points into m_persons, it has to be emptied before that buffer is filled again. After listed
 * persons are deleted, or others added or imported, the list is read anew, while an edit is
 * written into the buffer and the table row in place.
 */
#include "GateManageRightWidget.h"

#include "AddPersonWidget.h"
#include "BusyWidget.h"
#include "CGateGuardManager.h"
#include "FerolaSDK.h"
#include "GateNameFilter.h"
#include "GatePersonTable.h"
#include "GateText.h"
#include "PageBar.h"
#include "PermissionConfigWidget.h"
#include "PersonTransportWidget.h"
#include "TextWidth.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {


// Holds the function that replaces the real waiting in waitWithEvents; empty unless setWaiter has
// put one in. Returned by reference so that setWaiter can overwrite it.
GateManageRightWidget::Waiter &waiter()
{
    static GateManageRightWidget::Waiter w;
    return w;
}


// The field starts disabled to match the search type All, which is selected first;
// slotSearchTypeChanged enables it. The validator is a child of the field and is deleted with it.
QLineEdit *conditionEdit(const QString &pattern, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setFixedSize(150, 22);
    edit->setEnabled(false);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

} // namespace

GateManageRightWidget::GateManageRightWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    m_type = new QComboBox(this);
    // The order of the items has to match All and ByCondition, which are compared with the current
    // index.
    m_type->addItems({tr("All"), tr("By Condition")});
    m_type->setFixedSize(150, 22);
    m_name = conditionEdit(QStringLiteral("^[\\x{4e00}-\\x{9fa5}a-zA-Z]+$"), this);
    m_ic = conditionEdit(QStringLiteral("^([0-9]{1,24})$"), this);
    auto *conditions = new QHBoxLayout;
    conditions->addWidget(new QLabel(tr("Search Type"), this));
    conditions->addWidget(m_type);
    conditions->addWidget(new QLabel(tr("Name"), this));
    conditions->addWidget(m_name);
    conditions->addWidget(new QLabel(tr("IC Number"), this));
    conditions->addWidget(m_ic);
    conditions->addStretch();

    m_search = new QPushButton(tr("Search"), this);
    m_reset = new QPushButton(tr("Reset"), this);
    m_batchAdd = new QPushButton(tr("Batch Add"), this);
    m_add = new QPushButton(tr("Add"), this);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_search);
    actions->addWidget(m_reset);
    actions->addSpacing(40);
    actions->addStretch();
    actions->addWidget(m_batchAdd);
    actions->addWidget(m_add);

    m_table = new GatePersonTable(this);
    // The pattern takes 1 to 100 persons per page; 0, 101 and leading zeros do not match.
    m_bar = new PageBar(this, QStringLiteral("^(100|[1-9][0-9]{0,1})$"), 16);
    m_export = new QPushButton(tr("Export"), this);
    m_delete = new QPushButton(tr("Delete"), this);
    m_scope = new QComboBox(this);
    // The order has to match CurrentPage and SelectItems; the last item is what the default
    // branches of delete and export handle.
    m_scope->addItems({tr("Current Page"), tr("Select items"), tr("All")});
    TextWidth::fixSize(m_scope, 100, 23);
    m_bar->row()->addWidget(m_export);
    m_bar->row()->addWidget(m_delete);
    m_bar->row()->addWidget(m_scope);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 5);
    layout->addLayout(conditions);
    layout->addSpacing(10);
    layout->addLayout(actions);
    layout->addWidget(m_table);
    layout->addWidget(m_bar);

    // Stands outside the layout, so resizeEvent has to place it. Being created after the table, it
    // is stacked above it.
    m_busy = new BusyWidget(this);
    m_busy->hide();

    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GateManageRightWidget::slotSearchTypeChanged);
    connect(m_search, &QPushButton::clicked, this, &GateManageRightWidget::slotSearchClicked);
    connect(m_reset, &QPushButton::clicked, this, &GateManageRightWidget::slotResetClicked);
    connect(m_export, &QPushButton::clicked, this, &GateManageRightWidget::slotExportClicked);
    connect(m_batchAdd, &QPushButton::clicked, this, &GateManageRightWidget::slotBatchAddClicked);
    connect(m_add, &QPushButton::clicked, this, &GateManageRightWidget::slotAddClicked);
    connect(m_delete, &QPushButton::clicked, this, &GateManageRightWidget::slotDelClicked);
    connect(m_table, &GatePersonTable::signalDeletePerson, this, &GateManageRightWidget::slotDeletePerson);
    connect(m_table, &GatePersonTable::signalModifyPerson, this, &GateManageRightWidget::slotModifyPerson);
    connect(m_table, &GatePersonTable::signalConfigPerson, this, &GateManageRightWidget::slotConfigPermission);
    connect(m_bar, &PageBar::clearPage, m_table, &GatePersonTable::clearTable);
    // The range excludes its end: first 16 and end 20 add the records 16 to 19 of m_results.
    connect(m_bar, &PageBar::buildPage, this, [this](int first, int end) {
        for (int i = first; i < end; ++i)
            m_table->addPersonRow(m_deviceId, i, m_results[i]);
    });
    connect(m_name, &QLineEdit::textChanged, this, &GateManageRightWidget::slotNameFilter);
    // A deletion can also start from a table row, past these buttons, so the writing slots ask
    // mayWrite() as well.
    for (QPushButton *button : {m_batchAdd, m_add, m_delete})
        UserRights::enableWith(button, UserRights::kResources);
}

GateManageRightWidget::~GateManageRightWidget() = default;

GateManageRightWidget::Waiter GateManageRightWidget::setWaiter(Waiter w)
{
    Waiter previous = waiter();
    waiter() = std::move(w);
    return previous;
}

void GateManageRightWidget::setDeviceId(int deviceId)
{
    m_deviceId = deviceId;
    // Drops the rows and records of the former terminal first, so none of them stay under the new
    // id if the new terminal gives no answer.
    slotResetClicked();
    // A chosen terminal shows its persons at once, not "No Records" until
    // Search; a terminal that cannot be asked now stays empty without a word.
    if (m_deviceId >= 1)
        searchPersons(false);
}

// Ids below 1 mean that no terminal is picked. The operator is told here, so callers simply return
// on false.
bool GateManageRightWidget::deviceChosen()
{
    if (m_deviceId >= 1)
        return true;
    ZMessageBox::showMessage(tr("No device is selected!Please select again!"), ZMessageBox::Ok);
    return false;
}

bool GateManageRightWidget::mayWrite()
{
    return UserRights::check(UserRights::kResources);
}

void GateManageRightWidget::slotSearchTypeChanged()
{
    const bool byCondition = m_type->currentIndex() == ByCondition;
    for (QLineEdit *edit : {m_name, m_ic}) {
        if (!byCondition)
            edit->clear();
        edit->setEnabled(byCondition);
    }
}

void GateManageRightWidget::slotResetClicked()
{
    m_table->clearTable();
    m_results.clear();
    m_type->setCurrentIndex(All);
    // Called directly because the combo box sends no signal when All was already selected, and the
    // fields would then keep their state.
    slotSearchTypeChanged();
    m_scope->setCurrentIndex(CurrentPage);
    m_bar->perPageField()->setText(QStringLiteral("16"));
    m_bar->setTotal(0);
    m_bar->reset();
}

void GateManageRightWidget::slotSearchClicked()
{
    searchPersons(true);
}

void GateManageRightWidget::searchPersons(bool tellFailure)
{
    m_table->clearTable();
    m_results.clear();
    m_bar->setTotal(0);
    m_bar->reset();
    if (!deviceChosen())
        return;
    // Allocated at the first search and reused by later ones, so record addresses stay the same
    // while their contents change with each search.
    if (!m_persons)
        m_persons.reset(new KpxPersonInfo[kPersonCapacity]);
    CGateGuardManager *gates = CGateGuardManager::instance();
    m_personCount = 0;
    if (!gates || !gates->QueryAllPersons(m_deviceId, m_persons.get(), kPersonCapacity, &m_personCount)) {
        // setDeviceId searches with tellFailure false, so picking a terminal that gives no answer
        // brings up no message.
        if (tellFailure)
            ZMessageBox::showMessage(tr("Search Failed!"), ZMessageBox::Ok);
        slotResetClicked();
    }
    // The count comes from the terminal call, and the loops below index the buffer with it, so it
    // is held between 0 and the capacity.
    m_personCount = qBound(0, m_personCount, kPersonCapacity);

    if (m_type->currentIndex() == All) {
        for (int i = 0; i < m_personCount; ++i)
            m_results << &m_persons[i];
    } else {
        const QString name = m_name->text();
        const QString ic = m_ic->text();
        if (name.isEmpty() && ic.isEmpty()) {
            ZMessageBox::showMessage(tr("Please fill in the search criteria!"), ZMessageBox::Ok);
        } else {
            for (int i = 0; i < m_personCount; ++i) {
                const KpxPersonInfo &p = m_persons[i];
                // An empty field matches everyone and filled ones must both match, as part of the
                // text and in any case. Name "li" with IC "12" finds "Li Ming" with 40123, but not
                // "Li Ming" with 40321.
                if ((name.isEmpty() || GateText::read(p.name).contains(name, Qt::CaseInsensitive))
                    && (ic.isEmpty() || GateText::read(p.icNumber).contains(ic, Qt::CaseInsensitive)))
                    m_results << &p;
            }
            if (m_results.isEmpty()) {
                ZMessageBox::showMessage(tr("No such person!"), ZMessageBox::Ok);
                // The total was already set to 0 above, so there is no page to build.
                return;
            }
        }
    }
    showPage(m_bar->currentPage(), true);
}

void GateManageRightWidget::showPage(int page, bool force)
{
    m_bar->setTotal(m_results.size());
    m_bar->showPage(page, force);
}

// Cuts the current page out of m_results. Page 3 at 16 per page starts at index 32 and gives up to
// 16 records; mid() returns fewer on a last page that is not full. The lower limit of 1 guards
// against a page size of 0.
QList<const KpxPersonInfo *> GateManageRightWidget::pageRecords() const
{
    const int perPage = qMax(1, m_bar->perPage());
    const int first = (m_bar->currentPage() - 1) * perPage;
    return m_results.mid(first, perPage);
}

// Looks through the whole buffer, not just m_results, so a person hidden by the search condition
// is found too. Null before the first search and for an unknown id. The pointer leads into
// m_persons, so writing through it changes what m_results shows, and the next search overwrites
// it.
KpxPersonInfo *GateManageRightWidget::bufferRecord(const QString &personId) const
{
    for (int i = 0; m_persons && i < m_personCount; ++i) {
        if (GateText::read(m_persons[i].personId) == personId)
            return &m_persons[i];
    }
    return nullptr;
}

void GateManageRightWidget::refreshPersons()
{
    m_type->setCurrentIndex(All);
    slotSearchClicked();
}

// A search puts the page bar back to its start, so the wanted page is passed by value and shown
// again afterwards. Any search condition is dropped on the way, since refreshPersons searches with
// All.
void GateManageRightWidget::reloadAt(int page)
{
    refreshPersons();
    showPage(page, false);
}

void GateManageRightWidget::waitWithEvents(int ms)
{
    if (waiter()) {
        waiter()(ms);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // Waits in passes of at most 100 ms and takes the rest from the clock, so time lost to slow
    // event handlers is not added on top. 250 ms become passes of about 100, 100 and 50. The
    // window keeps painting and reacting meanwhile, so slots can run before this returns.
    for (qint64 left = ms; left > 0; left = ms - clock.elapsed()) {
        QEventLoop pass;
        QTimer::singleShot(int(qMin<qint64>(100, left)), &pass, &QEventLoop::quit);
        pass.exec();
    }
}

// Many ids keep the terminal busy for a while after it answers; the list is
// read again only once it has had that time.
void GateManageRightWidget::deleteMany(const QStringList &ids)
{
    const int n = ids.size();
    // 30 ids wait half a second without the busy sign, 31 to 49 wait two seconds, 50 to 69 three,
    // and 70 or more four.
    const int after = n <= 30 ? 500 : n < 50 ? 2000 : n < 70 ? 3000 : 4000;
    if (n > 30) {
        m_busy->startBusy(1000);
        // Gives the busy sign up to 100 ms to be painted before the delete call occupies this
        // thread.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    if (CGateGuardManager *gates = CGateGuardManager::instance())
        gates->DeletePersons(m_deviceId, ids);
    waitWithEvents(after);
    if (n > 30)
        m_busy->stopBusy();
    // The outcome of the delete call is not reported; the list read here shows which persons the
    // terminal still holds.
    reloadAt(m_bar->currentPage());
}

void GateManageRightWidget::slotDelClicked()
{
    if (!deviceChosen() || !mayWrite())
        return;
    switch (m_scope->currentIndex()) {
    case CurrentPage: {
        // The ids are copied as text before the question, because the records they come from are
        // overwritten when the list is read again.
        QStringList ids;
        for (const KpxPersonInfo *p : pageRecords())
            ids << GateText::read(p->personId);
        if (ZMessageBox::showMessage(tr("Sure to delete the current page person?"),
                                     ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
            return;
        deleteMany(ids);
        break;
    }
    case SelectItems: {
        QStringList ids;
        m_table->getCheckedKeys(&ids);
        if (ids.isEmpty()) {
            ZMessageBox::showMessage(tr("No person is selected,please select again!"), ZMessageBox::Ok);
            return;
        }
        if (ZMessageBox::showMessage(tr("Sure to delete selected person?"), ZMessageBox::Yes | ZMessageBox::No)
            != ZMessageBox::Yes) {
            m_table->slotSelectAllItem(Qt::Unchecked, 0);
            return;
        }
        deleteMany(ids);
        break;
    }
    default:
        if (ZMessageBox::showMessage(tr("Sure to delete all Person and Alarm?"), ZMessageBox::Yes | ZMessageBox::No)
            != ZMessageBox::Yes)
            return;
        // Goes to the terminal as a single request without ids, so it covers all persons there,
        // also those a search condition left out of the list. The page is then emptied without
        // another query.
        if (CGateGuardManager *gates = CGateGuardManager::instance())
            gates->DeletePerson(m_deviceId, KPX_SEARCH_ALL);
        slotResetClicked();
        break;
    }
}

void GateManageRightWidget::slotDeletePerson(QString str)
{
    if (!mayWrite())
        return;
    if (ZMessageBox::showMessage(tr("Sure to delete this Person?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (CGateGuardManager *gates = CGateGuardManager::instance())
        gates->DeletePerson(m_deviceId, str.toLocal8Bit().constData());
    reloadAt(m_bar->currentPage());
}

void GateManageRightWidget::slotAddClicked()
{
    if (!mayWrite())
        return;
    // No picked terminal is asked for beforehand, because the dialog has its own tree in which the
    // terminals are ticked.
    AddPersonWidget dialog(AddPersonWidget::Add, nullptr);
    if (dialog.exec() != 1)
        return;
    // Back to All, as a condition could hide the new person; then on to the last page.
    m_type->setCurrentIndex(All);
    slotSearchClicked();
    showPage(PageBar::kLastPage, false);
}

void GateManageRightWidget::slotModifyPerson(QString str)
{
    KpxPersonInfo *record = bufferRecord(str);
    if (!record)
        return;
    AddPersonWidget dialog(AddPersonWidget::Edit, nullptr);
    dialog.setPersonInfo(m_deviceId, *record);
    if (dialog.exec() != 1)
        return;
    // Selecting by id finds the row again even if its position changed; the key is then compared,
    // as the selection may have stayed on another person.
    m_table->selectRowByKey(str);
    const int row = m_table->currentRow();
    const KpxPersonInfo edited = dialog.getPersonInfo();
    // The row may be gone if the page changed while the dialog was open.
    if (row >= 0 && m_table->keyOf(row) == str) {
        m_table->item(row, 1)->setText(GateText::read(edited.name));
        m_table->item(row, 2)->setText(GateText::read(edited.icNumber));
        int faces = 0;
        KpxFaceInfo found[GatePersonTable::kFaceCapacity];
        CGateGuardManager *gates = CGateGuardManager::instance();
        // The face count is asked from the terminal, since the person record is not used for it; a
        // failed query shows 0.
        if (!gates || !gates->QueryFaces(m_deviceId, record->personId, found, GatePersonTable::kFaceCapacity, &faces))
            faces = 0;
        m_table->item(row, 3)->setText(QString::number(faces));
    }
    // Updates the buffer so that a later export or edit works on the new values without another
    // search. A bytewise copy is right only as long as the record is plain data without owning
    // members.
    std::memcpy(record, &edited, sizeof edited);
}

void GateManageRightWidget::slotConfigPermission(QString str)
{
    if (!bufferRecord(str))
        return;
    PermissionConfigWidget dialog(nullptr);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setPerson(m_deviceId, str);
    // Permissions are not part of the list, so the row is merely selected again and nothing is
    // reloaded.
    if (dialog.exec() == 1)
        m_table->selectRowByKey(str);
}

void GateManageRightWidget::slotExportClicked()
{
    if (!deviceChosen())
        return;
    // Records are copied by value, so the dialog does not depend on the search buffer.
    QList<KpxPersonInfo> chosen;
    switch (m_scope->currentIndex()) {
    case CurrentPage:
        for (const KpxPersonInfo *p : pageRecords())
            chosen << *p;
        break;
    case SelectItems: {
        QStringList keys;
        m_table->getCheckedKeys(&keys);
        if (keys.isEmpty()) {
            ZMessageBox::showMessage(tr("No person is to export!"), ZMessageBox::Ok);
            return;
        }
        for (const QString &key : qAsConst(keys)) {
            // Ticked keys are looked up in m_results; a key without a record there is left out
            // silently.
            for (const KpxPersonInfo *p : qAsConst(m_results)) {
                if (GateText::read(p->personId) == key)
                    chosen << *p;
            }
        }
        break;
    }
    default:
        // All means the result of the last search: with a condition set, only the matches are
        // exported, unlike All when deleting.
        for (const KpxPersonInfo *p : qAsConst(m_results))
            chosen << *p;
        break;
    }
    PersonTransportWidget dialog(PersonTransportWidget::Export, m_deviceId, nullptr);
    dialog.setPersonList(chosen);
    dialog.exec();
}

void GateManageRightWidget::slotBatchAddClicked()
{
    if (!deviceChosen() || !mayWrite())
        return;
    PersonTransportWidget dialog(PersonTransportWidget::Import, m_deviceId, nullptr);
    if (dialog.exec() == 1)
        refreshPersons();
}

void GateManageRightWidget::slotNameFilter(QString text)
{
    const QString kept = GateNameFilter::strip(text);
    // setText sends textChanged and so enters this slot again; the comparison ends that, as text
    // with nothing left to strip is not set a second time.
    if (kept != text)
        m_name->setText(kept);
}

void GateManageRightWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Puts the centre of the busy sign on the centre of the table. With the table at (10, 80)
    // sized 800 by 400, its centre is (409, 279); a sign of 100 by 100 has its own at (49, 49) and
    // moves to (360, 230).
    m_busy->move(m_table->geometry().center() - m_busy->rect().center());
}

