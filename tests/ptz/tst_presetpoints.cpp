// The preset box of the PTZ panel: set, go to and delete presets through its
// buttons, with the core's cache, the preset store, the operation log and the
// stand-in camera's stored positions.

#include "PtzFixture.h"

#include "CoreClock.h"
#include "CruisePathDBInfo.h"
#include "IrRegularButton.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzOperateWidget.h"
#include "StoreText.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

QStringList listed(const PresetPointWidget *box)
{
    QStringList out;
    for (int i = 0; i < box->presetList()->count(); ++i)
        out << QStringLiteral("%1=%2").arg(box->presetList()->itemText(i)).arg(box->presetList()->itemData(i).toInt());
    return out;
}

QStringList cached(int way)
{
    QList<PresetPointDBInfo> presets;
    CCommon::instance()->GetPresetPoints(presets, PtzCamera, way);
    QStringList out;
    for (const PresetPointDBInfo &p : presets)
        out << QStringLiteral("%1=%2").arg(p.name).arg(p.presetPointId);
    return out;
}

QStringList stored(int way)
{
    QList<PresetPointDBInfo> presets;
    PresetPointDatabase store;
    store.openDatabase();
    store.getPresetPoints(presets, PtzCamera, way);
    store.closeDatabase();
    QStringList out;
    for (const PresetPointDBInfo &p : presets)
        out << QStringLiteral("%1=%2").arg(p.name).arg(p.presetPointId);
    return out;
}

QList<LogDBInfo> ptzLogRows()
{
    LogDBInfo filter;
    filter.type = SqlLogDatabase::LogPtzControl;
    LogDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectLogs(filter, rows, count);
    QList<LogDBInfo> out;
    for (int i = 0; i < count; ++i)
        out << rows[i];
    SqlLogDatabase::releaseRecords(rows, count);
    return out;
}

void setPreset(PresetPointWidget *box, const QString &name)
{
    box->presetList()->setEditText(name);
    QTest::mouseClick(box->setButton(), Qt::LeftButton);
}

// The text bytes cut on a UTF-8 character boundary to at most max.
QByteArray cutUtf8(const QString &text, int max)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= max)
        return bytes;
    int len = max;
    while (len > 0 && (static_cast<unsigned char>(bytes.at(len)) & 0xC0) == 0x80)
        --len;
    return bytes.left(len);
}

} // namespace

class tst_PresetPoints : public QObject
{
    Q_OBJECT
private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void setGoToAndDelete();
    void numbersCountOverAllCameras();
    void refusedInputs_data();
    void refusedInputs();
    void setWithoutAFollowedCameraIsRefused();
    void goToNeedsAPlayingChannelAndTheEntrysName();
    void presetsOfRoutesAreNotDeleted();
    void longNamesAreCutAtCharacters();

private:
    PtzFixture f;
};

// A preset set on one place of the camera brings it back there from anywhere;
// the set is logged, and a delete forgets the preset everywhere without a
// command to the camera.
void tst_PresetPoints::setGoToAndDelete()
{
    const qint64 now = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)).toSecsSinceEpoch();
    CoreClock::setOverride([now] { return now; });
    const auto restore = qScopeGuard([] { CoreClock::clearOverride(); });

    const int handle = f.play(1);
    QVERIFY(handle);
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PresetPointWidget *box = panel.presetBox();
    QTest::keyClicks(box->presetList()->lineEdit(), QStringLiteral("Gate"));
    QTest::mouseClick(box->setButton(), Qt::LeftButton);

    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_PRESET), QStringList{QStringLiteral("22/0/1/0")});
    QCOMPARE(QByteArray(PtzFixture::sent(LM_PTZ_PRESET).first().szText2), QByteArray("Gate"));
    QCOMPARE(listed(box), QStringList{QStringLiteral("Gate=1")});
    QCOMPARE(box->presetList()->currentIndex(), 0);
    QCOMPARE(cached(1), QStringList{QStringLiteral("Gate=1")});
    QCOMPARE(stored(1), QStringList{QStringLiteral("Gate=1")});
    const QList<LogDBInfo> log = ptzLogRows();
    QCOMPARE(log.size(), 1);
    QCOMPARE(storeText(log.first().user), QStringLiteral("operator"));
    QCOMPARE(storeText(log.first().alarmtime), QStringLiteral("2026-03-14 09:26:53"));
    QCOMPARE(storeText(log.first().log), QStringLiteral("user operator add new preSet point(Gate)!"));
    QCOMPARE(log.first().devid, 0);
    QCOMPARE(log.first().chanid, 0);
    QTRY_COMPARE(LogicMdlTest::pictureLines(handle).size(), 1);
    const LogicMdlTest::PtzPosition gate = LogicMdlTest::ptzPosition(QStringLiteral("12"), 0);

    // Turned away with the pad, then sent back.
    auto *up = panel.pad()->findChild<IrRegularButton *>(QStringLiteral("ptz_up"));
    PtzFixture::press(up);
    QTRY_VERIFY(LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).tilt > gate.tilt + 5);
    PtzFixture::release(up);
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(box->goToButton(), Qt::LeftButton);
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_PRESET), QStringList{QStringLiteral("21/0/1/0")});
    QTRY_COMPARE(LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).tilt, gate.tilt);
    QCOMPARE(LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).pan, gate.pan);
    QTRY_VERIFY(LogicMdlTest::pictureLines(handle).contains(QStringLiteral("Preset 1")));

    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(box->deleteButton(), Qt::LeftButton);
    QVERIFY(listed(box).isEmpty());
    QVERIFY(cached(1).isEmpty());
    QVERIFY(stored(1).isEmpty());
    QVERIFY(PtzFixture::sent(LM_PTZ_PRESET).isEmpty());
}

// Numbers are unique over every camera: the largest in the cache plus one, so
// deleting the largest lets the next preset take its number again.
void tst_PresetPoints::numbersCountOverAllCameras()
{
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        setPreset(panel.presetBox(), name);
    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    setPreset(panel.presetBox(), QStringLiteral("A"));
    QCOMPARE(cached(1), (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")}));
    QCOMPARE(cached(2), QStringList{QStringLiteral("A=4")});

    QTest::mouseClick(panel.presetBox()->deleteButton(), Qt::LeftButton);
    setPreset(panel.presetBox(), QStringLiteral("D"));
    QCOMPARE(stored(2), QStringList{QStringLiteral("D=4")});

    // Another page's panel shows what this one set, once it follows the channel.
    PtzOperateWidget other;
    other.presetPointMsgSlot(PtzFixture::channelKey(1));
    QCOMPARE(listed(other.presetBox()), (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2"),
                                                     QStringLiteral("C=3")}));
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_PRESET),
             (QStringList{QStringLiteral("22/0/1/0"), QStringLiteral("22/0/2/0"), QStringLiteral("22/0/3/0"),
                          QStringLiteral("22/1/4/0"), QStringLiteral("22/1/4/0")}));
}

void tst_PresetPoints::refusedInputs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("set without a name") << "set" << "" << "The prepoint is empty!";
    QTest::newRow("go to without a name") << "go" << "" << "The prepoint is empty!";
    QTest::newRow("delete without a name") << "delete" << "" << "The prepoint can't be empty, please input again!";
    QTest::newRow("set a name the channel has") << "set" << "Gate" << "The prepoint name is repeat, please input again!";
}

// Refused inputs say why and change nothing: no command, no entry, no row.
void tst_PresetPoints::refusedInputs()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, message);

    QVERIFY(f.play(1));
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PresetPointWidget *box = panel.presetBox();
    setPreset(box, QStringLiteral("Gate"));
    LogicMdlTest::clearCommandLog();
    box->presetList()->setEditText(text);

    MessageBoxRecorder answers;
    QPushButton *button = action == QLatin1String("set") ? box->setButton()
                          : action == QLatin1String("go") ? box->goToButton()
                                                           : box->deleteButton();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{message});
    QCOMPARE(answers.buttons, QList<int>{ZMessageBox::Ok});
    QCOMPARE(answers.titles, QStringList{QString()});
    QVERIFY(PtzFixture::sent(LM_PTZ_PRESET).isEmpty());
    QCOMPARE(listed(box), QStringList{QStringLiteral("Gate=1")});
    QCOMPARE(stored(1), QStringList{QStringLiteral("Gate=1")});
    QCOMPARE(ptzLogRows().size(), 1);
}

// With no camera followed (no window selected, or the selection gone) a
// preset would belong to no channel: it is refused, nothing is stored or sent.
void tst_PresetPoints::setWithoutAFollowedCameraIsRefused()
{
    QVERIFY(f.play(1));
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    panel.presetPointMsgSlot(0);
    PresetPointWidget *box = panel.presetBox();
    LogicMdlTest::clearCommandLog();
    MessageBoxRecorder answers;
    setPreset(box, QStringLiteral("Door"));
    QCOMPARE(answers.texts, QStringList{QStringLiteral("no ptz selected!")});
    QVERIFY(PtzFixture::sent(LM_PTZ_PRESET).isEmpty());
    QCOMPARE(CCommon::instance()->GetMaxPresetPointId(), 0);
    QCOMPARE(box->presetList()->count(), 0);
    PresetPointDatabase store;
    store.openDatabase();
    QList<PresetPointDBInfo> presets;
    store.getPresetPoints(presets, 0, 0);
    store.closeDatabase();
    QVERIFY(presets.isEmpty());
    QVERIFY(ptzLogRows().isEmpty());
}

// Go to sends only for a playing channel and only while the text still names
// the selected entry's preset; setting needs neither.
void tst_PresetPoints::goToNeedsAPlayingChannelAndTheEntrysName()
{
    const int handle = f.play(1);
    QVERIFY(handle);
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PresetPointWidget *box = panel.presetBox();
    setPreset(box, QStringLiteral("Gate"));
    LogicMdlTest::clearCommandLog();

    MessageBoxRecorder answers;
    box->presetList()->setEditText(QStringLiteral("Gate 2"));
    QTest::mouseClick(box->goToButton(), Qt::LeftButton);
    QVERIFY(PtzFixture::sent(LM_PTZ_PRESET).isEmpty());

    box->presetList()->setCurrentIndex(0);
    QVERIFY(f.stopPlay(handle, 1));
    QTest::mouseClick(box->goToButton(), Qt::LeftButton);
    QVERIFY(PtzFixture::sent(LM_PTZ_PRESET).isEmpty());
    setPreset(box, QStringLiteral("Yard"));
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_PRESET), QStringList{QStringLiteral("22/0/2/0")});
    QVERIFY(answers.texts.isEmpty());
}

// A preset that a cruise point visits stays, even when its route is not on
// show; while the route on show cruises no preset of the channel goes.
void tst_PresetPoints::presetsOfRoutesAreNotDeleted()
{
    QVERIFY(f.play(1));
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PresetPointWidget *box = panel.presetBox();
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        setPreset(box, name);
    {
        // Path 2 visits preset C (3) with its point number 1.
        PresetPointDatabase store;
        store.openDatabase();
        CruisePathDBInfo route;
        route.pathId = 1;
        route.name = QStringLiteral("2");
        route.myDevice = PtzCamera;
        route.waynum = 1;
        route.channelId = PtzFixture::channelKey(1);
        store.addCruisePath(route);
        PRESETPOINTBIND point;
        point.presetPointId = 1;
        point.name = QStringLiteral("C");
        point.myDevice = PtzCamera;
        point.waynum = 1;
        point.myPath = 1;
        point.myTime = 5;
        point.myPresetPointId = 3;
        store.addPresetPointBind(point);
        store.closeDatabase();
    }

    MessageBoxRecorder answers;
    box->presetList()->setCurrentIndex(box->presetList()->findData(3));
    QTest::mouseClick(box->deleteButton(), Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("The preset point has been used and can not be deleted.")});
    QVERIFY(cached(1).contains(QStringLiteral("C=3")));
    QVERIFY(stored(1).contains(QStringLiteral("C=3")));

    // Preset 1 is not visited, though a point has the number 1 of its own.
    box->presetList()->setCurrentIndex(box->presetList()->findData(1));
    QTest::mouseClick(box->deleteButton(), Qt::LeftButton);
    QCOMPARE(listed(box), (QStringList{QStringLiteral("B=2"), QStringLiteral("C=3"), QStringLiteral("D=4")}));

    panel.cruiseBox()->pathSelector()->setCurrentIndex(1);
    QTest::mouseClick(panel.cruiseBox()->startButton(), Qt::LeftButton);
    QCOMPARE(panel.cruiseBox()->runningMark(PtzFixture::channelKey(1), 2), 1);
    box->presetList()->setCurrentIndex(box->presetList()->findData(4));
    QTest::mouseClick(box->deleteButton(), Qt::LeftButton);
    QCOMPARE(answers.texts.last(), QStringLiteral("The path2 is cruising!"));
    QVERIFY(stored(1).contains(QStringLiteral("D=4")));
}

// A long name in a multi-byte script reaches the camera cut at a character
// within its 255 bytes, and the log row within its 511.
void tst_PresetPoints::longNamesAreCutAtCharacters()
{
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    const QString name(300, QChar(0x95e8));
    setPreset(panel.presetBox(), name);

    const QByteArray sentName(PtzFixture::sent(LM_PTZ_PRESET).first().szText2);
    QCOMPARE(sentName, QString(85, QChar(0x95e8)).toUtf8());
    QCOMPARE(cached(1), QStringList{name + QStringLiteral("=1")});
    const QByteArray logged = storeText(ptzLogRows().first().log).toUtf8();
    QCOMPARE(logged, cutUtf8(QStringLiteral("user operator add new preSet point(%1)!").arg(name), 511));
    QVERIFY(logged.size() > 500);
}

TAVREX_TEST_MAIN(tst_PresetPoints)
#include "tst_presetpoints.moc"
