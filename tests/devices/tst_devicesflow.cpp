// An operator's round through the device tab: a network search with a bulk
// add, an edited channel count, a device added by hand after a failed and a
// passing connection test, a gate terminal, and two deletions, one with its
// data. At each step the device store, the tables and the logic module's
// command log agree.

#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "CheckBox.h"
#include "DeviceDatabase.h"
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DevicePagesFixture.h"
#include "Encoder.h"
#include "HasManageDeviceWidget.h"
#include "LogicMdlCode.h"
#include "ManageDeviceTable.h"
#include "MessageBoxRecorder.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "ResourceManege.h"
#include "ZHeaderView.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using F = DevicePagesFixture;
using LogicMdlTest::searchRecord;

// Reads the store afresh on each call, so a check sees what the pages have written by then. The
// map is sorted by device id, which lets keys() be compared with a plain list. Indexing the
// returned map with an id that is not stored gives a default record, so a missing device fails the
// comparison on its value.
QMap<int, DeviceDBInfo> storeRows()
{
    QMap<int, DeviceDBInfo> rows;
    DeviceDatabase::instance()->loadDevices(rows);
    return rows;
}

// "id name ip videoIn status" per table row.
QStringList tableRows(const ManageDeviceTable *t)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) {
        auto cell = [t, r](int column) { return t->model()->index(r, column).data().toString(); };
        // The id comes from the user role of column 0.
        const int id = t->model()->index(r, 0).data(Qt::UserRole).toInt();
        const QString count = t->columnCount() == 9 ? cell(4) : QStringLiteral("-");
        // Status is the last column but one in both layouts. The four texts go into a single arg()
        // call, so a percent sign in a name is not taken for a placeholder.
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(id).arg(cell(2), cell(1), count, cell(t->columnCount() - 2));
    }
    return out;
}

// Lists the logged commands of one code in log order. The log is not emptied during the round, so
// the counts checked later are running totals. A logout entry keeps its device id in szText2, the
// others read here in szData.
QStringList commands(int code)
{
    QStringList out;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(code))
        out << QString::fromLatin1(code == LM_DEVICE_LOGOUT ? e.record.szText2 : e.record.szData);
    return out;
}

// Finds the button by device id, not by row number, so earlier deletions do not shift the target.
// In this test operation 0 deletes and operation 1 edits. The events are processed before
// returning, so the caller can check the result at once.
void flowClickOperation(ManageDeviceTable *t, int deviceId, int which)
{
    const QRect button = t->operationRect(t->rowOfDevice(deviceId), which);
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, button.center());
    QCoreApplication::processEvents();
}

// Gives a null string while the label itself is hidden, so an old text left in a hidden label is
// not mistaken for a current message.
QString flowStatusOf(QWidget *dialog)
{
    QLabel *label = F::child<QLabel>(dialog, "status");
    return label->isHidden() ? QString() : label->text();
}

} // namespace

// Holds a single test function because its steps build on each other: the ids 1 to 4 are given out
// in order, and the command counts include those of the steps before.
class tst_DevicesFlow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operatorRound();

private:
    F m_f;
};

void tst_DevicesFlow::init()
{
    m_f.start();
}

void tst_DevicesFlow::cleanup()
{
    m_f.stop();
}

void tst_DevicesFlow::operatorRound()
{
    // The network holds the dome camera and a device that answers no login.
    LogicMdlTest::scriptSearchAnswer(1, {searchRecord(1, "127.0.0.70", 8000, "IPC-OLD", 0, "X70"),
                                         searchRecord(1, "127.0.0.64", 8000, "IPC-PTZ-4", 0, "SIM-ENC-0001")});
    // The answers 2 and 6 are empty, so the two rows waited for below both come from answer 1.
    LogicMdlTest::scriptSearchAnswer(2, QList<QByteArray>());
    LogicMdlTest::scriptSearchAnswer(6, QList<QByteArray>());
    ResourceManege window;
    window.resize(1200, 760);
    window.show();
    DeviceManage *tab = window.deviceManage();
    OnlineDeviceWidget *found = tab->encoderPage()->onlineDevices();
    HasManageDeviceWidget *managed = tab->encoderPage()->managedDevices();
    ManageDeviceTable *encoders = managed->table();

    // 1. Search and add both found devices with the default account.
    QVERIFY(F::pumpUntil([&] { return found->table()->searchStep() == 0 && found->table()->rowCount() == 2; }));
    emit static_cast<ZHeaderView *>(found->table()->horizontalHeader())->signalCheckBoxStateChange(Qt::Checked, 0);
    F::type(found, "defaultUser", QStringLiteral("admin"));
    F::type(found, "defaultPassword", QStringLiteral("admin123"));
    F::click(found, "addSelected");
    const int dome = 1;
    const int old = 2;
    // The ids follow the addresses, 64 before 70, although the search answer lists 70 first. The
    // extra parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(storeRows().keys(), (QList<int>{dome, old}));
    QCOMPARE(storeRows()[dome].ip, QStringLiteral("127.0.0.64"));
    QCOMPARE(storeRows()[old].ip, QStringLiteral("127.0.0.70"));
    QCOMPARE(tableRows(encoders),
             (QStringList{"1 127.0.0.64 127.0.0.64 0 Offline", "2 127.0.0.70 127.0.0.70 0 Offline"}));
    QVERIFY(commands(LM_DEVICE_LOGIN).isEmpty());
    // From here on the device manager logs devices in, as after the program's start.
    emit CCommon::instance()->signalAppInitFinished();

    // 2. The dome's channel count, read from the device in the edit dialog.
    AddDevicePage *editor = managed->addPage();
    flowClickOperation(encoders, dome, 1);
    QVERIFY(editor->isVisible());
    // The count is still the 0 stored by the bulk add, so the 4 checked below can only have come
    // from the device.
    QCOMPARE(F::text(editor, "videoIn"), QStringLiteral("0"));
    F::click(editor, "getDeviceInfo");
    QVERIFY(F::pumpUntil([&] { return editor->pending() == 0; }));
    QCOMPARE(flowStatusOf(editor), QStringLiteral("Get the device message successful!"));
    QCOMPARE(F::text(editor, "videoIn"), QStringLiteral("4"));
    F::click(editor, "save");
    QVERIFY(F::pumpUntil([&] { return editor->pending() == 0; }));
    QVERIFY(editor->isHidden());
    QCOMPARE(storeRows()[dome].videoInNum, 4);
    QCOMPARE(storeRows()[dome].alarmInNum, 4);
    GroupDBInfo ownGroup;
    QVERIFY(CDevManager::instance()->GetGroup(storeRows()[dome].myGroup, &ownGroup));
    // The device's own group follows the new counts: 4 video and 4 alarm channels make 8.
    QCOMPARE(ownGroup.channelMap.value(dome).size(), 8);
    // A connection test logs in under the id 9999 and logs out again. The save then sends one
    // modify for device 1, and the device shows Online without a login under its own id.
    QCOMPARE(commands(LM_DEVICE_LOGIN).count(QStringLiteral("9999")), 1);
    QCOMPARE(commands(LM_DEVICE_LOGOUT), QStringList{"9999"});
    QCOMPARE(commands(LM_DEVICE_MODIFY), QStringList{"1"});
    QVERIFY(!commands(LM_DEVICE_LOGIN).contains(QStringLiteral("1")));
    QCOMPARE(tableRows(encoders).first(), QStringLiteral("1 127.0.0.64 127.0.0.64 4 Online"));

    // The login timer tries the other device, which never answers.
    QVERIFY(F::loginAll());
    QVERIFY(commands(LM_DEVICE_LOGIN).contains(QStringLiteral("2")));
    // loginAll() also succeeds when a device stays unreachable, so the failed attempt is checked
    // by its status text.
    QCOMPARE(tableRows(encoders).last(), QStringLiteral("2 127.0.0.70 127.0.0.70 0 Offline/Timeout"));

    // 3. The recorder by hand: a wrong password, then the right one.
    F::click(managed, "addDevice");
    QVERIFY(editor->isVisible());
    F::type(editor, "name", QStringLiteral("Hall recorder"));
    F::type(editor, "address", QStringLiteral("127.0.0.65"));
    F::type(editor, "password", QStringLiteral("guess"));
    F::click(editor, "getDeviceInfo");
    QVERIFY(F::pumpUntil([&] { return editor->pending() == 0; }));
    QCOMPARE(flowStatusOf(editor), QStringLiteral("Wrong Passwd"));
    // The dialog stays open after the failed test with its other fields kept, so only the password
    // is typed again.
    F::type(editor, "password", QStringLiteral("admin123"));
    F::click(editor, "getDeviceInfo");
    QVERIFY(F::pumpUntil([&] { return editor->pending() == 0; }));
    QCOMPARE(flowStatusOf(editor), QStringLiteral("Get the device message successful!"));
    QCOMPARE(F::text(editor, "serial"), QStringLiteral("SIM-ENC-0002"));
    F::click(editor, "save");
    const int recorder = 3;
    QCOMPARE(storeRows()[recorder].name, QStringLiteral("Hall recorder"));
    QCOMPARE(storeRows()[recorder].videoInNum, 8);
    QCOMPARE(storeRows()[recorder].seqNum, QStringLiteral("SIM-ENC-0002"));
    QVERIFY(F::loginAll());
    QVERIFY(editor->isHidden());
    QCOMPARE(tableRows(encoders).last(), QStringLiteral("3 Hall recorder 127.0.0.65 8 Online"));
    // One test from the edit dialog and two here, the wrong password and the right one, make 3.
    QCOMPARE(commands(LM_DEVICE_LOGIN).count(QStringLiteral("9999")), 3);
    QVERIFY(commands(LM_DEVICE_LOGIN).contains(QStringLiteral("3")));

    // 4. A gate terminal on the gate page.
    QTest::mouseClick(tab->menu()->gateGuardButton(), Qt::LeftButton);
    HasManageDeviceWidget *gates = tab->gatePage();
    F::click(gates, "addDevice");
    AddGateGuard *gateDialog = gates->gateDialog();
    QVERIFY(gateDialog && gateDialog->isVisible());
    F::child<QComboBox>(gateDialog, "localAddress")->setCurrentText(QStringLiteral("127.0.0.1"));
    F::type(gateDialog, "name", QStringLiteral("Turnstile"));
    F::type(gateDialog, "address", QStringLiteral("127.0.0.150"));
    F::type(gateDialog, "password", QStringLiteral("admin123"));
    F::click(gateDialog, "getDeviceInfo");
    // The gate's answer is already in the dialog when the click returns, so unlike the encoder
    // dialog there is no wait.
    QCOMPARE(F::text(gateDialog, "serial"), QStringLiteral("SIM-GATE-0001"));
    F::click(gateDialog, "save");
    const int gate = 4;
    // This 4 is the device class; that it equals the new id is a coincidence.
    QCOMPARE(storeRows()[gate].devclass, 4);
    QCOMPARE(storeRows()[gate].seqNum, QStringLiteral("SIM-GATE-0001"));
    QVERIFY(F::loginAll());
    QVERIFY(gateDialog->isHidden());
    QCOMPARE(tableRows(gates->table()), QStringList{"4 Turnstile 127.0.0.150 - Online"});
    QCOMPARE(encoders->rowCount(), 3);
    // Gate terminals never reach the logic module.
    QVERIFY(!commands(LM_DEVICE_LOGIN).contains(QStringLiteral("4")));

    // 5. The recorder goes with its data, the silent device without.
    QTest::mouseClick(tab->menu()->encoderButton(), Qt::LeftButton);
    QStringList alarmData;
    connect(CDevManager::instance(), &CDevManager::signalDeleteAlarm, this,
            [&](int id, bool data) { alarmData << QStringLiteral("%1 %2").arg(id).arg(data); });
    {
        // Answers the question box for the length of this block and keeps its text. DeleteLinked
        // asks for the data to go too, which the signal reports as "3 1".
        MessageBoxRecorder boxes(ZMessageBox::Yes | ZMessageBox::DeleteLinked);
        flowClickOperation(encoders, recorder, 0);
        QCOMPARE(boxes.texts, QStringList{"delete it,really?"});
    }
    {
        MessageBoxRecorder boxes(ZMessageBox::Yes);
        const QRect box = encoders->checkRect(encoders->rowOfDevice(old));
        // The click lands 5 pixels inside the left edge of the check rectangle, not in its centre.
        QTest::mouseClick(encoders->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 5, box.center().y()));
        F::click(managed, "delDevice");
        QCOMPARE(boxes.texts, QStringList{"Delete Selected Devices?"});
    }
    QCOMPARE(alarmData, (QStringList{"3 1", "2 0"}));
    QCOMPARE(storeRows().keys(), (QList<int>{dome, gate}));
    QCOMPARE(tableRows(encoders), QStringList{"1 127.0.0.64 127.0.0.64 4 Online"});
    QStringList logouts = commands(LM_DEVICE_LOGOUT);
    // The logouts of the connection tests are dropped, which leaves the deletions in order. Device
    // 2 gets a logout as well, although it never came online.
    logouts.removeAll(QStringLiteral("9999"));
    QCOMPARE(logouts, (QStringList{"3", "2"}));
    QVERIFY(F::pumpUntil([] { return !LogicMdlTest::loggedInIds().contains(QStringLiteral("3")); }));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
TAVREX_TEST_MAIN(tst_DevicesFlow)
#include "tst_devicesflow.moc"
