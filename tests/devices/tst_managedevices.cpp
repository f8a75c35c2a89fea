/*
 * Drives the device-management table, its page and the kind menu as an operator would, and checks
 * rows, login states, buttons, deletes, searches and sorts. A test puts devices into the store,
 * builds a table or page, picks a device kind, then clicks at rectangles the table itself reports.
 * Login answers and offline reports come from the scripted library, and answers to questions from
 * a MessageBoxRecorder, which has to exist before the click that asks. Results are read back from
 * the table's model and from the store. The store and CCommon are shared by the whole process, so
 * each test must leave them as it found them.
 */
#include "AddDevicePage.h"
#include "CCommon.h"
#include "DeviceManageLeftWidget.h"
#include "DevicePagesFixture.h"
#include "HasManageDeviceWidget.h"
#include "LogicMdlCode.h"
#include "ManageDeviceTable.h"
#include "MessageBoxRecorder.h"
#include "ModelChanges.h"
#include "PaintRecorder.h"
#include "ZHeaderView.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using F = DevicePagesFixture;
// These values are passed to operationRect() as the button's position, and
// operationButtonsStayWhole() counts 0 to 2 over the same buttons, so the numbers must stay in
// step with the table.
enum Operation { Delete = 0, Modify = 1, Config = 2 };

// The table's window shown as wide as the resource window, so that its
// column of buttons holds all three.
void showWide(ManageDeviceTable *t)
{
    // For a table inside a HasManageDeviceWidget this is the page, so the page is resized and the
    // table gets its share of the width.
    QWidget *window = t->window();
    // A window already on screen keeps its size, so a test that needs another width can show the
    // table itself first.
    if (window->isVisible())
        return;
    window->resize(1220, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// A click on the row's Delete, Modify or Config, as the operator makes it.
void clickOperation(ManageDeviceTable *t, int deviceId, Operation which)
{
    // The window is shown first, because the button rectangles are worth asking for only once the
    // table has its real size.
    showWide(t);
    const int row = t->rowOfDevice(deviceId);
    // A failed QVERIFY in a helper leaves only the helper: the test is marked failed, but the
    // caller runs on unless it asks currentTestFailed().
    QVERIFY(row >= 0);
    // An empty rectangle means that the row has no such button, as for Config on a gate device.
    const QRect button = t->operationRect(row, which);
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, button.center());
    // Runs what the click may have queued, so that the caller can compare right after this helper
    // returns.
    QCoreApplication::processEvents();
}

// Toggles the row's box rather than setting it: a second call for the same device unticks it,
// which the sorting test relies on. The device must already have a row, as the row is used
// unchecked.
void tick(ManageDeviceTable *t, int deviceId)
{
    showWide(t);
    const QRect box = t->checkRect(t->rowOfDevice(deviceId));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 5, box.center().y()));
}

// Reads the display text through the model, so it gives what the cell holds, even where the column
// is too narrow to show it whole.
QString cell(const ManageDeviceTable *t, int row, int column)
{
    return t->model()->index(row, column).data().toString();
}

// Status is counted from the right because the kinds differ in width: with nine columns it is
// column 7, with six it is column 4. Operate has to stay the last column for this to hold.
int statusColumn(const ManageDeviceTable *t)
{
    return t->columnCount() - 2;
}

// A device without a row gives a text that no status uses. A comparison then fails with a readable
// message, and a wait on a status simply goes on waiting.
QString statusOf(const ManageDeviceTable *t, int deviceId)
{
    const int row = t->rowOfDevice(deviceId);
    return row < 0 ? QStringLiteral("<no row>") : cell(t, row, statusColumn(t));
}

// The device id is kept under Qt::UserRole in column 0. The list is in shown order, so it tells a
// sort or a moved row as well as a missing one.
QList<int> rowIds(const ManageDeviceTable *t)
{
    QList<int> ids;
    for (int r = 0; r < t->rowCount(); ++r)
        ids << t->model()->index(r, 0).data(Qt::UserRole).toInt();
    return ids;
}

// A device for tests that care about the address. The fixture's own address is overwritten, and
// the channel and alarm counts are 0.
DeviceDBInfo at(int id, const QString &name, int devclass, const QString &ip, int port = 8000)
{
    DeviceDBInfo dev = F::device(id, name, devclass, 0, 0);
    dev.ip = ip;
    dev.port = port;
    return dev;
}

// An online recorder (1) and a locked device (2) whose long status widens its
// column, in the encoders' table shown at the given width once both logins
// have answered.
void showLockedBesideOnline(ManageDeviceTable *t, int width)
{
    F::add(F::installed(1, QStringLiteral("Hall"), QStringLiteral("encoder"), 1));
    F::add(at(2, QStringLiteral("Locked"), 1, QStringLiteral("127.0.0.66")));
    // The width is set before the kind, so that the first fill already lays out its columns in the
    // width under test.
    t->resize(width, 300);
    t->setDeviceType(1);
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t));
    QVERIFY(F::loginAll());
    // Makes sure the long text is really in the table; with a short status the width checks of the
    // callers would prove nothing. Callers must ask currentTestFailed() afterwards, since a
    // failure here ends only this helper.
    QCOMPARE(statusOf(t, 2), QStringLiteral("Offline/Device is locked"));
}

} // namespace

// QtTest finds the private slots by name: one ending in _data fills the table of rows for the slot
// without that ending, which then runs once for each row. init() and cleanup() are run around each
// of those runs.
class tst_ManageDevices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsByKind_data();
    void rowsByKind();
    void statusShowsTheLoginAnswer();
    void stateChangeKeepsPlaceAndCheck();
    void stateChangeRedrawsOnlyItsRow();
    void statusColumnHoldsItsText();
    void operationButtonsStayWhole();
    void longNamesKeepTheirStart_data();
    void longNamesKeepTheirStart();
    void deleteOne_data();
    void deleteOne();
    void deleteTicked_data();
    void deleteTicked();
    void openEditorsRefuse_data();
    void openEditorsRefuse();
    void configure_data();
    void configure();
    void search_data();
    void search();
    void sortDirectionIsShared();
    void sortKeepsTicksAndSelectionWithTheirDevices_data();
    void sortKeepsTicksAndSelectionWithTheirDevices();
    void rowsComeAndGoWithTheirNumbersAndTicks();
    void rowsAfterASortAreNumberedInTheirShownOrder_data();
    void rowsAfterASortAreNumberedInTheirShownOrder();
    void menuSelectsOneKind();
    void addAndModifyOpenTheDialogs();

private:
    // One fixture serves the whole run; it is started and stopped again for each test row rather
    // than built anew.
    F m_f;
};

// Tests number their devices from 1 and compare the whole list of stored ids, so a device left
// over from the row before would make them fail.
void tst_ManageDevices::init()
{
    m_f.start();
}

// QtTest calls this after a failed check too, so one failing row does not leave its devices to the
// next.
void tst_ManageDevices::cleanup()
{
    m_f.stop();
}

// Each table shows only its kind, with the kind's columns and type text.
void tst_ManageDevices::rowsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("config");
    // Both layouts end in Status and Operate, which statusColumn() counts on.
    const QStringList wide{"Index", "IP", "Name", "Style", "Channel", "Alarm", "Port", "Status", "Operate"};
    const QStringList narrow{"Index", "IP", "Name", "Type", "Status", "Operate"};
    // The first and last cells are expected without text: the row's number is read through
    // rowNumber() and the buttons through operationRect().
    QTest::newRow("encoders") << 1 << wide
                              << QStringList{"", "127.0.0.201", "Cam", "encoder", "4", "2", "8000", "Offline", ""}
                              << true;
    QTest::newRow("decoders") << 2 << narrow << QStringList{"", "127.0.0.202", "Dec", "NVD", "Offline", ""} << true;
    QTest::newRow("face-match boxes")
        << 3 << wide << QStringList{"", "127.0.0.203", "Box", "Facematch Box", "2", "1", "8000", "Offline", ""}
        << true;
    QTest::newRow("gate devices") << 4 << narrow << QStringList{"", "127.0.0.204", "Gate", "Gate Guard", "Offline", ""}
                                  << false;
}

void tst_ManageDevices::rowsByKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, row);
    QFETCH(bool, config);
    // One device of each kind, with an id equal to its kind. A table set to kind 3 must therefore
    // list exactly the id 3, and a row of a wrong kind shows at once.
    F::add(F::device(1, QStringLiteral("Cam"), 1, 4, 2));
    F::add(F::device(2, QStringLiteral("Dec"), 2, 0, 0, 1));
    F::add(F::device(3, QStringLiteral("Box"), 3, 2, 1));
    F::add(F::device(4, QStringLiteral("Gate"), 4, 0, 0));
    ManageDeviceTable t;
    t.setDeviceType(kind);
    QStringList got;
    for (int c = 0; c < t.columnCount(); ++c)
        got << t.model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(got, headers);
    QCOMPARE(rowIds(&t), QList<int>{kind});
    QCOMPARE(F::rowTexts(&t, 0), row);
    QCOMPARE(t.rowNumber(0), 1);
    // The buttons are asked for only after the table is on screen and wide enough for three of
    // them.
    showWide(&t);
    QVERIFY(!t.operationRect(0, Modify).isEmpty());
    QCOMPARE(!t.operationRect(0, Config).isEmpty(), config);
    // Empty table: the header box is unchecked.
    ManageDeviceTable empty;
    empty.setDeviceType(kind == 1 ? 2 : 1);
    emit CDevManager::instance()->signalDeviceChange(99, 0);
    QCOMPARE(static_cast<ZHeaderView *>(empty.horizontalHeader())->checkState(0), int(Qt::Unchecked));
}

// The Status column shows the stand-in's answer to each device's login.
void tst_ManageDevices::statusShowsTheLoginAnswer()
{
    // Six devices, one for each answer a login can get here: accepted, wrong password, locked, no
    // reply, and two refusals scripted by number.
    DeviceDBInfo recorder = F::installed(1, QStringLiteral("Hall"), QStringLiteral("encoder"), 1);
    DeviceDBInfo wrong = F::installed(2, QStringLiteral("Wrong"), QStringLiteral("encoder"), 0);
    wrong.passwd = QStringLiteral("nope");
    F::add(recorder);
    F::add(wrong);
    F::add(at(3, QStringLiteral("Locked"), 1, QStringLiteral("127.0.0.66")));
    F::add(at(4, QStringLiteral("Nobody"), 1, QStringLiteral("127.0.0.222")));
    F::add(F::installed(5, QStringLiteral("Black"), QStringLiteral("encoder"), 1));
    F::add(F::installed(6, QStringLiteral("Busy"), QStringLiteral("encoder"), 1));
    // Scripted answers are keyed by the device id as text. Device 5 gets -9995 and must read as
    // blacklisted, device 6 gets -9994 and must read as busy.
    LogicMdlTest::scriptResult(LM_DEVICE_LOGIN, QStringLiteral("5"), -9995);
    LogicMdlTest::scriptResult(LM_DEVICE_LOGIN, QStringLiteral("6"), -9994);
    ManageDeviceTable t;
    t.setDeviceType(1);
    // Before any login the status is plain "Offline"; the part after the slash appears only once a
    // login has failed.
    QCOMPARE(statusOf(&t, 1), QStringLiteral("Offline"));
    QVERIFY(F::loginAll());
    QCOMPARE(statusOf(&t, 1), QStringLiteral("Online"));
    QCOMPARE(statusOf(&t, 2), QStringLiteral("Offline/Wrong Passwd"));
    QCOMPARE(statusOf(&t, 3), QStringLiteral("Offline/Device is locked"));
    QCOMPARE(statusOf(&t, 4), QStringLiteral("Offline/Timeout"));
    QCOMPARE(statusOf(&t, 5), QStringLiteral("Offline/Join the blacklist"));
    QCOMPARE(statusOf(&t, 6), QStringLiteral("Offline/System Busy"));
    // The login reported the recorder's real channel count.
    QCOMPARE(cell(&t, t.rowOfDevice(1), 4), QString::number(recorder.videoInNum));

    // An offline report takes the device offline in the table too.
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("1"), false));
    // The report may reach the table later, so the status is waited for. The device had logged in,
    // so it goes back to "Offline" with no reason after it.
    QVERIFY(F::pumpUntil([&] { return statusOf(&t, 1) == QLatin1String("Offline"); }));
}

// Device 2 is the middle one of three, so a state change that took its row out and put it back at
// the end would give 1, 3, 2. The tick is set before the login, to show that the rewritten row
// keeps it.
void tst_ManageDevices::stateChangeKeepsPlaceAndCheck()
{
    F::add(F::device(1, QStringLiteral("A"), 1, 1, 0));
    F::add(F::installed(2, QStringLiteral("B"), QStringLiteral("encoder"), 1));
    F::add(F::device(3, QStringLiteral("C"), 1, 1, 0));
    ManageDeviceTable t;
    t.setDeviceType(1);
    tick(&t, 2);
    QVERIFY(F::loginAll());
    QCOMPARE(rowIds(&t), (QList<int>{1, 2, 3}));
    QCOMPARE(statusOf(&t, 2), QStringLiteral("Online"));
    QCOMPARE(t.rowCheckState(1), Qt::Checked);
    QCOMPARE(t.rowNumber(1), 2);
}

// A device going offline rewrites its own row only; the other rows stay
// where they are.
void tst_ManageDevices::stateChangeRedrawsOnlyItsRow()
{
    F::add(F::installed(1, QStringLiteral("Hall"), QStringLiteral("encoder"), 1));
    F::add(F::installed(2, QStringLiteral("Cam"), QStringLiteral("encoder"), 0));
    ManageDeviceTable t;
    t.setDeviceType(1);
    QVERIFY(F::loginAll());
    QCOMPARE(statusOf(&t, 2), QStringLiteral("Online"));
    // Started only after both logins are in the table, so that it records the change to offline
    // and nothing earlier.
    ModelChanges changes(t.model());
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("2"), false));
    QVERIFY(F::pumpUntil([&] { return statusOf(&t, 2) == QLatin1String("Offline"); }));
    QCOMPARE(changes.structural(), 0);
    // Rows count from 0 here, so 1 is the row of device 2.
    QCOMPARE(changes.changedTopRows(), QList<int>{1});
    QCOMPARE(rowIds(&t), (QList<int>{1, 2}));
    QCOMPARE(statusOf(&t, 1), QStringLiteral("Online"));
}

// A status longer than the column's share ("Offline/Device is locked") widens
// its column, on the first fill and when a device's state changes; in
// Chinese it was cut at both ends.
void tst_ManageDevices::statusColumnHoldsItsText()
{
    ManageDeviceTable t;
    showLockedBesideOnline(&t, 700);
    // The helper's failed checks do not end this test by themselves, and without its rows the
    // widths below mean nothing.
    if (QTest::currentTestFailed())
        return;
    const int status = t.model()->columnCount() - 2;
    // Public in the base class: the widest cell of the column in view.
    const auto need = [&t, status] { return static_cast<const QAbstractItemView &>(t).sizeHintForColumn(status); };
    // The long status came in through a login answer, so this covers widening on a state change.
    // need() is worked out anew at each call and follows the text then in view.
    QVERIFY2(t.columnWidth(status) >= need(), qPrintable(QStringLiteral("%1 < %2").arg(t.columnWidth(status)).arg(need())));
    // Setting the kind again, now that the status is already long, covers the widening done by a
    // fill.
    t.setDeviceType(1);
    QVERIFY2(t.columnWidth(status) >= need(), qPrintable(QStringLiteral("%1 < %2").arg(t.columnWidth(status)).arg(need())));
}

// The status column widened for its text took its room from the others, the
// operation column too: "Delete" read "elete" and "Config" lost its picture
// in a main window of 1024 px.
void tst_ManageDevices::operationButtonsStayWhole()
{
    ManageDeviceTable t;
    // Wide enough that no column has to give way, so the button widths measured here can serve as
    // the reference.
    showLockedBesideOnline(&t, 1600);
    if (QTest::currentTestFailed())
        return;
    // The locked device's row is used because its long status is what presses on the other
    // columns.
    const int row = t.rowOfDevice(2);
    QVector<int> whole;
    for (int which = 0; which < 3; ++which)
        whole << t.operationRect(row, which).width();
    // The picture alone takes 16 pixels, so a wider button has room for its word too. Without this
    // check a reference that was already cut would pass.
    QVERIFY(whole[0] > 16);
    t.resize(640, 300);
    // A window on screen may take its new size only after some events, so the width is waited for
    // before measuring.
    QTRY_COMPARE(t.width(), 640);
    for (int which = 0; which < 3; ++which)
        QCOMPARE(t.operationRect(row, which).width(), whole[which]);
}

// One name has no spaces and the other has many, as a text that can be broken between words may be
// laid out and cut differently from one that cannot.
void tst_ManageDevices::longNamesKeepTheirStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("a name ending in an address") << QStringLiteral("Hall_recorder_127.0.0.65") << 700;
    QTest::newRow("a name of words") << QStringLiteral("Entrance camera of the underground car park") << 700;
}

// Names too long for their column were cut from the left: an address named
// device read "...7.0.0.65". A cut name keeps its start.
void tst_ManageDevices::longNamesKeepTheirStart()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    F::add(at(1, name, 1, QStringLiteral("127.0.0.65")));
    ManageDeviceTable t;
    t.resize(width, 300);
    t.setDeviceType(1);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    // viewOptions() is protected in QAbstractItemView. The using line makes its name reachable
    // here, while the pointer taken from it is still one to a QAbstractItemView member, so it can
    // be called on the table. No ViewAccess object is ever made.
    struct ViewAccess : QAbstractItemView
    {
        using QAbstractItemView::viewOptions;
    };
    const QModelIndex cell = t.model()->index(0, 2);
    QCOMPARE(cell.data().toString(), name);
    QStyleOptionViewItem option = (t.*(&ViewAccess::viewOptions))();
    // The view's options describe no particular cell. The delegate cuts the name to this
    // rectangle, so it must be the cell's own.
    option.rect = t.visualRect(cell);
    option.widget = &t;
    // The cell is painted by the table's own delegate into a recorder, which gives the text as it
    // was drawn; the model would still return the full name.
    const PaintRecorder painted = PaintRecorder::ofCell(t.viewport(), t.itemDelegate(cell), option, cell);
    QStringList shown;
    for (const PaintRecorder::Text &text : painted.texts())
        shown << text.text;
    // One drawn text means that the name was not broken into several lines. It also makes first()
    // below valid.
    QCOMPARE(shown.size(), 1);
    // The ellipsis proves that the name was too long for its column; a name that fitted would pass
    // the next check without testing anything.
    QVERIFY2(shown.first().contains(QChar(0x2026)), qPrintable(shown.first()));
    // Only two characters are compared, since how many fit depends on the font.
    QVERIFY2(shown.first().startsWith(name.left(2)), qPrintable(shown.first()));
}

// The single delete passes the "delete linked info" box on.
void tst_ManageDevices::deleteOne_data()
{
    // The answer is a set of flags, the button pressed together with the state of the tick box.
    // The alarm text is the deleted id and whether its data goes too, or empty when nothing may be
    // deleted.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QString>("alarmData");
    QTest::newRow("with its data") << int(ZMessageBox::Yes | ZMessageBox::DeleteLinked) << QList<int>{2}
                                   << QStringLiteral("1 true");
    QTest::newRow("without its data") << int(ZMessageBox::Yes) << QList<int>{2} << QStringLiteral("1 false");
    QTest::newRow("No") << int(ZMessageBox::No) << QList<int>{1, 2} << QString();
    // The tick box counts only together with Yes.
    QTest::newRow("No with the box ticked") << int(ZMessageBox::No | ZMessageBox::DeleteLinked) << QList<int>{1, 2}
                                            << QString();
}

void tst_ManageDevices::deleteOne()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, left);
    QFETCH(QString, alarmData);
    F::add(F::device(1, QStringLiteral("A"), 1, 1, 0));
    F::add(F::device(2, QStringLiteral("B"), 1, 1, 0));
    ManageDeviceTable t;
    t.setDeviceType(1);
    QStringList deleted;
    connect(CDevManager::instance(), &CDevManager::signalDeleteAlarm, this,
            [&](int id, bool data) { deleted << QStringLiteral("%1 %2").arg(id).arg(data ? "true" : "false"); });
    // Has to be in place before the click, which asks its question at once and goes by this
    // answer.
    MessageBoxRecorder boxes(answer);
    clickOperation(&t, 1, Delete);
    QCOMPARE(boxes.texts, QStringList{"delete it,really?"});
    // The tick box is offered as one of the question's button flags.
    QVERIFY(boxes.buttons.first() & ZMessageBox::DeleteLinked);
    QCOMPARE(rowIds(&t), left);
    QCOMPARE(F::storedIds(), left);
    // Joined with commas, so a second signal for the same delete would show as well. Yes with the
    // box ticked gives "1 true", No gives an empty text.
    QCOMPARE(deleted.join(QLatin1Char(',')), alarmData);
}

void tst_ManageDevices::deleteTicked_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QStringList>("alarmData");
    // Here the alarm entries hold the flag as 1 or 0, one entry for each deleted device in the
    // order of the rows.
    QTest::newRow("two with their data") << QList<int>{1, 3} << int(ZMessageBox::Yes | ZMessageBox::DeleteLinked)
                                         << QStringList{"Delete Selected Devices?"} << QList<int>{2}
                                         << QStringList{"1 1", "3 1"};
    QTest::newRow("two without") << QList<int>{1, 3} << int(ZMessageBox::Yes) << QStringList{"Delete Selected Devices?"}
                                 << QList<int>{2} << QStringList{"1 0", "3 0"};
    QTest::newRow("No unticks every row") << QList<int>{1, 3} << int(ZMessageBox::No)
                                          << QStringList{"Delete Selected Devices?"} << QList<int>{1, 2, 3}
                                          << QStringList();
    // With no tick there is only a notice, so the answer is Ok and no question about deleting may
    // appear.
    QTest::newRow("nothing ticked") << QList<int>{} << int(ZMessageBox::Ok)
                                    << QStringList{"No device is selected,please select again !"}
                                    << QList<int>{1, 2, 3} << QStringList();
}

void tst_ManageDevices::deleteTicked()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, left);
    QFETCH(QStringList, alarmData);
    for (int id : {1, 2, 3})
        F::add(F::device(id, QStringLiteral("D%1").arg(id), 1, 1, 0));
    HasManageDeviceWidget page;
    page.setDeviceType(1);
    // The page owns the table; the ticks are set in it, while the button that uses them is on the
    // page.
    ManageDeviceTable *t = page.table();
    for (int id : ticked)
        tick(t, id);
    QStringList deleted;
    connect(CDevManager::instance(), &CDevManager::signalDeleteAlarm, this,
            [&](int id, bool data) { deleted << QStringLiteral("%1 %2").arg(id).arg(data ? 1 : 0); });
    MessageBoxRecorder boxes(answer);
    F::click(&page, "delDevice");
    QCOMPARE(boxes.texts, messages);
    QCOMPARE(rowIds(t), left);
    QCOMPARE(F::storedIds(), left);
    QCOMPARE(deleted, alarmData);
    auto *header = static_cast<ZHeaderView *>(t->horizontalHeader());
    if (answer == ZMessageBox::No) {
        for (int r = 0; r < t->rowCount(); ++r)
            QCOMPARE(t->rowCheckState(r), Qt::Unchecked);
    }
    // Holds in every case: after Yes only the unticked device 2 is left, after No the ticks are
    // gone, and in the last case there were none.
    QCOMPARE(header->checkState(0), int(Qt::Unchecked));
}

// Devices are not deleted or changed while a plan editor holds them.
void tst_ManageDevices::openEditorsRefuse_data()
{
    QTest::addColumn<bool>("planView");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("message");
    QTest::newRow("delete during plan-view editing") << true << int(Delete) << "Please close the Planview first!";
    QTest::newRow("modify during plan-view editing") << true << int(Modify) << "Please close the Planview first!";
    QTest::newRow("delete during event-plan editing") << false << int(Delete) << "Please close the Planevent first!";
    QTest::newRow("modify during event-plan editing") << false << int(Modify) << "Please close the Planevent first!";
}

void tst_ManageDevices::openEditorsRefuse()
{
    QFETCH(bool, planView);
    QFETCH(int, operation);
    QFETCH(QString, message);
    F::add(F::device(1, QStringLiteral("A"), 1, 1, 0));
    HasManageDeviceWidget page;
    page.setDeviceType(1);
    CCommon *c = CCommon::instance();
    // CCommon is one object for the whole process, and a failed QCOMPARE returns early. The guard
    // clears both flags on either way out, so the tests after this one can still delete and
    // modify.
    auto restore = qScopeGuard([c] {
        c->SetPlanViewEditing(false);
        c->SetPlanEventEditing(false);
    });
    if (planView)
        c->SetPlanViewEditing(true);
    else
        c->SetPlanEventEditing(true);
    // Ready to say Yes with all data, so a delete that got past the refusal would go through and
    // be seen in the stored ids.
    MessageBoxRecorder boxes(ZMessageBox::Yes | ZMessageBox::DeleteLinked);
    clickOperation(page.table(), 1, Operation(operation));
    // The refusal must be the only box; a question asked after it would add a second text.
    QCOMPARE(boxes.texts, QStringList{message});
    QCOMPARE(F::storedIds(), QList<int>{1});
    // For Modify the refusal shows here: the dialog must not have opened.
    QVERIFY(page.addPage()->isHidden());
}

// Config by kind and state: decoders open their nodes, encoders and boxes the
// configuration library (the web page has a test of its own).
void tst_ManageDevices::configure_data()
{
    // Each row expects one outcome: a message, the node dialog or a call of the library. The index
    // picks one of the installed devices of that kind, so it also settles the address expected in
    // the last column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("installedKind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("devstyle");
    QTest::addColumn<int>("addingMode");
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("nodeDialog");
    QTest::addColumn<QString>("library");   // address:port user passwordGiven, empty when not called

    QTest::newRow("offline device") << 1 << "encoder" << 0 << QString() << 1 << false << "device is offline!" << 0
                                    << QString();
    QTest::newRow("encoder without a web page") << 1 << "encoder" << 0 << QString() << 1 << true << QString() << 0
                                                << "127.0.0.64:8000 admin 1";
    // The same recorder is used with adding modes 2 and 3, and both must end in the library
    // although it has a web page.
    QTest::newRow("web page but P2P login") << 1 << "encoder" << 1 << QString() << 2 << true << QString() << 0
                                            << "127.0.0.65:8000 admin 1";
    QTest::newRow("web page but reverse login") << 1 << "encoder" << 1 << QString() << 3 << true << QString() << 0
                                                << "127.0.0.65:8000 admin 1";
    QTest::newRow("face-match box") << 3 << "facebox" << 0 << QString() << 1 << true << QString() << 0
                                    << "127.0.0.100:8000 admin 1";
    QTest::newRow("decoder master") << 2 << "decoder" << 0 << "XDR4410-master" << 1 << true << QString() << 1
                                    << QString();
    QTest::newRow("decoder without node configuration") << 2 << "decoder" << 1 << "QV_NVD_5520_G4" << 1 << true
                                                        << "No support!" << 0 << QString();
}

void tst_ManageDevices::configure()
{
    QFETCH(int, kind);
    QFETCH(QString, installedKind);
    QFETCH(int, index);
    QFETCH(QString, devstyle);
    QFETCH(int, addingMode);
    QFETCH(bool, login);
    QFETCH(QString, message);
    QFETCH(int, nodeDialog);
    QFETCH(QString, library);
    QList<int> nodesOf;
    // Takes down the device id each time the decoder's nodes are asked for, so both the number of
    // openings and the device can be checked.
    ResourcePages::setDecoderNodes([&](int id) { nodesOf << id; });
    DeviceDBInfo dev = F::installed(1, QStringLiteral("Dev"), installedKind, index);
    dev.devstyle = devstyle;
    dev.addingMode = addingMode;
    F::add(dev);
    // Without a login the device stays offline, which is all the first data row needs.
    if (login)
        QVERIFY(F::loginAll());
    ManageDeviceTable t;
    t.setDeviceType(kind);
    MessageBoxRecorder boxes;
    clickOperation(&t, 1, Config);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(nodesOf.size(), nodeDialog);
    if (nodeDialog)
        QCOMPARE(nodesOf.first(), 1);
    const DornConfigTest::Call call = DornConfigTest::lastCall();
    // Checked in every row, so opening the nodes or showing a message must not call the library as
    // well.
    QCOMPARE(DornConfigTest::callCount(), library.isEmpty() ? 0 : 1);
    if (!library.isEmpty()) {
        // The last figure is the passwordGiven flag, where 1 means that a password was handed
        // over; the password itself does not appear.
        QCOMPARE(QStringLiteral("%1:%2 %3 %4").arg(call.address).arg(call.port).arg(call.user).arg(call.passwordGiven),
                 library);
        QVERIFY(call.hadParent);
    }
}

void tst_ManageDevices::search_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("selectedRows");
    // The placeholder words count as an empty key, in English and in Chinese, so all three rows
    // expect the same message.
    QTest::newRow("empty key") << "" << "The key can't be NULL!" << 0;
    QTest::newRow("the placeholder word") << "Search" << "The key can't be NULL!" << 0;
    QTest::newRow("the Chinese placeholder word") << QStringLiteral("搜索") << "The key can't be NULL!" << 0;
    QTest::newRow("nothing matches") << "yard" << "No match record!" << 0;
    // Finds "Hall east" and "Hall west" whatever the case, and selects both rows instead of
    // stopping at the first.
    QTest::newRow("any case") << "HALL" << QString() << 2;
    QTest::newRow("address part") << "127.0.0.202" << QString() << 1;
}

void tst_ManageDevices::search()
{
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(int, selectedRows);
    F::add(F::device(1, QStringLiteral("Hall east"), 1, 1, 0));
    F::add(F::device(2, QStringLiteral("Hall west"), 1, 1, 0));
    F::add(F::device(3, QStringLiteral("Gate"), 1, 1, 0));
    HasManageDeviceWidget page;
    page.setDeviceType(1);
    F::type(&page, "search_edit", key);
    MessageBoxRecorder boxes;
    page.findChild<QPushButton *>(QStringLiteral("search"))->click();
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // The selection lists cells, several to a row, so their rows are gathered in a set before they
    // are counted.
    QSet<int> rows;
    for (const QModelIndex &i : page.table()->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    QCOMPARE(rows.size(), selectedRows);
}

// One sort direction for all tables: a click on another table sorts the other way.
void tst_ManageDevices::sortDirectionIsShared()
{
    // The ids follow neither the names' ascending nor their descending order, so a table that was
    // not sorted at all is noticed.
    F::add(F::device(1, QStringLiteral("B"), 1, 1, 0));
    F::add(F::device(2, QStringLiteral("A"), 1, 1, 0));
    F::add(F::device(3, QStringLiteral("C"), 1, 1, 0));
    ManageDeviceTable first;
    first.setDeviceType(1);
    ManageDeviceTable second;
    second.setDeviceType(1);
    auto names = [](ManageDeviceTable *t) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << cell(t, r, 2);
        return out;
    };
    // Clicks 5 pixels inside the left edge of the Name header. The position is asked from the
    // header at each click, as it depends on the column widths.
    auto clickName = [](ManageDeviceTable *t) {
        QHeaderView *h = t->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
    };
    first.resize(800, 300);
    second.resize(800, 300);
    clickName(&first);
    const QStringList once = names(&first);
    clickName(&second);
    const QStringList other = names(&second);
    // Either order is accepted for the first click, as the shared direction may stand either way
    // when the test begins. Only the second table's order is then fixed: it must be the reverse.
    QVERIFY2(once == QStringList({"A", "B", "C"}) || once == QStringList({"C", "B", "A"}), qPrintable(once.join(',')));
    QStringList reversed = once;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(other, reversed);
    // The rows keep their own number when they move (they were numbered in
    // id order), and a row's button acts on the row's device.
    for (int r = 0; r < second.rowCount(); ++r)
        QCOMPARE(second.rowNumber(r), rowIds(&second).at(r));
    QSignalSpy modified(&second, &ManageDeviceTable::modify);
    // The first row after the sort is not the row that device had when filled, so a button tied to
    // the old row would report another id.
    clickOperation(&second, rowIds(&second).first(), Modify);
    QTRY_COMPARE(modified.count(), 1);
    QCOMPARE(modified.first().first().toInt(), rowIds(&second).first());
}

// A header click sorts numbers as numbers and texts as texts; a row's tick,
// number and selection go with its device.
void tst_ManageDevices::sortKeepsTicksAndSelectionWithTheirDevices_data()
{
    // The ascending lists hold device ids. Channels 4, 8, 16 and 64 belong to 2, 4, 1 and 3.
    // Compared as text they would run 16, 4, 64, 8, giving 1, 2, 3, 4, which matches the expected
    // list neither forwards nor backwards.
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("ascending");
    QTest::newRow("channels") << 4 << QList<int>{2, 4, 1, 3};
    QTest::newRow("names") << 2 << QList<int>{4, 3, 2, 1};
}

void tst_ManageDevices::sortKeepsTicksAndSelectionWithTheirDevices()
{
    QFETCH(int, column);
    QFETCH(QList<int>, ascending);
    F::add(F::device(1, QStringLiteral("Yard"), 1, 16, 0));
    F::add(F::device(2, QStringLiteral("Hall"), 1, 4, 0));
    F::add(F::device(3, QStringLiteral("Gate"), 1, 64, 0));
    F::add(F::device(4, QStringLiteral("Dock"), 1, 8, 0));
    HasManageDeviceWidget page;
    page.setDeviceType(1);
    ManageDeviceTable *t = page.table();
    tick(t, 3);
    // The search is what selects a row: "gate" matches device 3 alone, the same one that is
    // ticked.
    QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("search_edit")), QStringLiteral("gate"));
    MessageBoxRecorder boxes;
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("search")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    QHeaderView *header = t->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    QList<int> descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // One click may sort either way, depending on earlier clicks on any table, so both orders
    // pass.
    QVERIFY2(rowIds(t) == ascending || rowIds(t) == descending, qPrintable(cell(t, 0, column)));
    for (int r = 0; r < t->rowCount(); ++r) {
        const int id = rowIds(t).at(r);
        // The rows were numbered in id order before the sort and keep those numbers, so number and
        // id are equal wherever the row now stands.
        QCOMPARE(t->rowNumber(r), id);
        QCOMPARE(t->rowCheckState(r), id == 3 ? Qt::Checked : Qt::Unchecked);
    }
    QSet<int> selected;
    // The selected rows are turned into device ids after the sort; the row number alone would not
    // tell whether the selection moved with its device.
    for (const QModelIndex &i : t->selectionModel()->selectedIndexes())
        selected.insert(rowIds(t).at(i.row()));
    QCOMPARE(selected, QSet<int>{3});
    // The tick box of the moved row still answers for its device.
    tick(t, 3);
    QCOMPARE(t->rowCheckState(t->rowOfDevice(3)), Qt::Unchecked);
    QCOMPARE(static_cast<ZHeaderView *>(header)->checkState(0), int(Qt::Unchecked));
}

// Devices added and removed while the table is shown: the rows after a removed
// one are numbered again, a new one comes last, unticked, and the header box
// follows the ticks of the rows that are left.
void tst_ManageDevices::rowsComeAndGoWithTheirNumbersAndTicks()
{
    for (int id : {1, 2, 3, 4})
        F::add(F::device(id, QStringLiteral("D%1").arg(id), 1, 1, 0));
    HasManageDeviceWidget page;
    page.setDeviceType(1);
    ManageDeviceTable *t = page.table();
    auto *header = static_cast<ZHeaderView *>(t->horizontalHeader());
    tick(t, 2);
    tick(t, 3);
    // Two of four rows are ticked, which is neither all nor none.
    QCOMPARE(header->checkState(0), int(Qt::PartiallyChecked));
    // Writes each row as id:number in shown order, so "2:1 3:2" is device 2 numbered 1, then
    // device 3 numbered 2.
    auto numbers = [t] {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << QStringLiteral("%1:%2").arg(rowIds(t).at(r)).arg(t->rowNumber(r));
        return out.join(QLatin1Char(' '));
    };

    MessageBoxRecorder boxes(ZMessageBox::Yes);
    clickOperation(t, 1, Delete);
    QCOMPARE(numbers(), QStringLiteral("2:1 3:2 4:3"));
    QCOMPARE(header->checkState(0), int(Qt::PartiallyChecked));
    // Device 4 was the last unticked one. Only ticked rows remain, so the header box must turn
    // fully checked although nobody touched a tick.
    clickOperation(t, 4, Delete);
    QCOMPARE(numbers(), QStringLiteral("2:1 3:2"));
    QCOMPARE(header->checkState(0), int(Qt::Checked));

    // Added to the store only; the table on the page has to take up the row by itself.
    F::add(F::device(5, QStringLiteral("D5"), 1, 1, 0));
    QCOMPARE(numbers(), QStringLiteral("2:1 3:2 5:3"));
    QCOMPARE(t->rowCheckState(2), Qt::Unchecked);
    QCOMPARE(header->checkState(0), int(Qt::PartiallyChecked));
    // Leaves out the empty number cell and compares the next three: address, name and style.
    QCOMPARE(F::rowTexts(t, 2).mid(1, 3), (QStringList{"127.0.0.205", "D5", "encoder"}));

    // "Del Device" takes the ticked ones; the header box is cleared with them.
    F::click(&page, "delDevice");
    QCOMPARE(rowIds(t), QList<int>{5});
    QCOMPARE(F::storedIds(), QList<int>{5});
    QCOMPARE(header->checkState(0), int(Qt::Unchecked));
}

// A sort keeps each row's number; a device deleted or added afterwards used to
// number only the rows below it, so two rows read the same number.
void tst_ManageDevices::rowsAfterASortAreNumberedInTheirShownOrder_data()
{
    // The order travels as an int and is turned back into Qt::SortOrder in the test.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("deleted"); // 0: device 6 is added instead
    QTest::addColumn<QList<int>>("shown");
    // The addresses rise with the ids, so descending gives 5, 4, 3, 2, 1, and taking out 2 leaves
    // 5, 4, 3, 1.
    QTest::newRow("IP descending, a middle row deleted")
        << 1 << int(Qt::DescendingOrder) << 2 << QList<int>{5, 4, 3, 1};
    QTest::newRow("IP descending, the first row deleted")
        << 1 << int(Qt::DescendingOrder) << 5 << QList<int>{4, 3, 2, 1};
    // By name the order is Dock 3, Gate 5, Pier 2, Wall 4, Yard 1; without Pier that is 3, 5, 4,
    // 1.
    QTest::newRow("names ascending, a middle row deleted")
        << 2 << int(Qt::AscendingOrder) << 2 << QList<int>{3, 5, 4, 1};
    // Device 6 has the lowest address, so it belongs at the end both as the newest row and by the
    // descending order.
    QTest::newRow("IP descending, a device added")
        << 1 << int(Qt::DescendingOrder) << 0 << QList<int>{5, 4, 3, 2, 1, 6};
}

void tst_ManageDevices::rowsAfterASortAreNumberedInTheirShownOrder()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(int, deleted);
    QFETCH(QList<int>, shown);
    const QStringList names{"Yard", "Pier", "Dock", "Wall", "Gate"};
    for (int id = 1; id <= 5; ++id)
        F::add(at(id, names.at(id - 1), 1, QStringLiteral("127.0.0.%1").arg(61 + id)));
    HasManageDeviceWidget page;
    page.setDeviceType(1);
    ManageDeviceTable *t = page.table();
    // Sorted through the model with a stated order, since a header click would take whichever
    // direction is shared at the moment.
    t->model()->sort(column, Qt::SortOrder(order));
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    if (deleted > 0)
        clickOperation(t, deleted, Delete);
    else
        F::add(at(6, QStringLiteral("Hall"), 1, QStringLiteral("127.0.0.60")));
    QCOMPARE(rowIds(t), shown);
    QList<int> numbers;
    for (int r = 0; r < t->rowCount(); ++r)
        numbers << t->rowNumber(r);
    // The numbers must run 1, 2, 3 and on from the top, whatever ids the rows hold; a repeated or
    // skipped number breaks the comparison.
    QList<int> expected;
    for (int n = 1; n <= shown.size(); ++n)
        expected << n;
    QCOMPARE(numbers, expected);
}

// The chosen button is told by the highlight colour in its style sheet. It starts on the encoders
// and has to leave them when another kind is clicked, and only the clicked kind may send its
// signal.
void tst_ManageDevices::menuSelectsOneKind()
{
    DeviceManageLeftWidget menu;
    QSignalSpy face(&menu, &DeviceManageLeftWidget::verifyServerClicked);
    QSignalSpy decoder(&menu, &DeviceManageLeftWidget::decoderClicked);
    QVERIFY(menu.encoderButton()->styleSheet().contains(QLatin1String("#429be8")));
    QTest::mouseClick(menu.faceBoxButton(), Qt::LeftButton);
    QCOMPARE(face.count(), 1);
    QCOMPARE(decoder.count(), 0);
    QVERIFY(menu.faceBoxButton()->styleSheet().contains(QLatin1String("#429be8")));
    QVERIFY(!menu.encoderButton()->styleSheet().contains(QLatin1String("#429be8")));
    for (QPushButton *b : {menu.encoderButton(), menu.decoderButton(), menu.faceBoxButton(), menu.gateGuardButton()})
        QCOMPARE(b->font().pixelSize(), 12);
}

void tst_ManageDevices::addAndModifyOpenTheDialogs()
{
    F::add(F::device(1, QStringLiteral("Cam"), 1, 1, 0));
    F::add(F::device(2, QStringLiteral("Turnstile"), 4, 0, 0));
    HasManageDeviceWidget cams;
    cams.setDeviceType(1);
    F::click(&cams, "addDevice");
    QVERIFY(cams.addPage()->isVisible());
    QCOMPARE(cams.addPage()->mode(), int(DeviceEditDialog::AddMode));
    QCOMPARE(cams.addPage()->windowModality(), Qt::ApplicationModal);
    // Hidden again so that the next isVisible() shows that the click on Modify opened the dialog,
    // and not that it was still open from before.
    cams.addPage()->hide();
    clickOperation(cams.table(), 1, Modify);
    QVERIFY(cams.addPage()->isVisible());
    QCOMPARE(cams.addPage()->mode(), int(DeviceEditDialog::ModifyMode));
    // The dialog must come filled from the clicked row's device, not empty as for adding.
    QCOMPARE(F::text(cams.addPage(), "name"), QStringLiteral("Cam"));
    cams.addPage()->hide();
    // The word is part of the button, as on every other row button: a click
    // on "Modify", left of its 16-pixel picture, opens the dialog too.
    const QRect modify = cams.table()->operationRect(cams.table()->rowOfDevice(1), Modify);
    // From the right edge this goes back over the 16 pixels of the picture and 8 more, so the
    // click lands on the word.
    QTest::mouseClick(cams.table()->viewport(), Qt::LeftButton, {}, QPoint(modify.right() - 16 - 8, modify.center().y()));
    QCoreApplication::processEvents();
    QVERIFY(cams.addPage()->isVisible());
    cams.addPage()->hide();

    // Gate devices have a dialog of their own, so this page is asked for gateDialog() and not for
    // addPage().
    HasManageDeviceWidget gates;
    gates.setDeviceType(4);
    gates.setGateGuard(1);
    clickOperation(gates.table(), 2, Modify);
    // A QPointer turns null when the dialog is destroyed, which lets the test see below that the
    // old one is gone.
    QPointer<AddGateGuard> first = gates.gateDialog();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->mode(), int(DeviceEditDialog::ModifyMode));
    QCOMPARE(F::text(first, "name"), QStringLiteral("Turnstile"));
    first->hide();
    F::click(&gates, "addDevice");
    // Each Add or Modify gets a new dialog; the hidden one before it goes.
    QVERIFY(first.isNull());
    QVERIFY(gates.gateDialog()->isVisible());
    QCOMPARE(gates.gateDialog()->mode(), int(DeviceEditDialog::AddMode));
}

// The class with Q_OBJECT stands in a source file, so its moc output has to be included here,
// after the class.
TAVREX_TEST_MAIN(tst_ManageDevices)
#include "tst_managedevices.moc"
