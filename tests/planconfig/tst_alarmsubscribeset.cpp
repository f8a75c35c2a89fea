// The subscription dialog: the rows of alarm types and weekly times it opens
// with, how rows are added and removed, and what "Save" writes for one
// channel, its group or its device.

#include "AlarmParameterList.h"
#include "AlarmSubscribeSet.h"
#include "CCommon.h"
#include "CoreText.h"
#include "EventCenterWidget.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "MessageBoxRecorder.h"
#include "QuarterRuns.h"
#include "SelectTimeWidget.h"
#include "SingleParameter.h"
#include "SqlEventDatabase.h"
#include "SubscribeFixture.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QtTest>

using namespace SubscribeFixture;

namespace {

// Writes each row as "number category/type", with " locked" added when the category cannot be
// changed, for example "1 General/Out Alarm locked".
QStringList shownRows(const AlarmParameterList *list)
{
    QStringList out;
    for (const SingleParameter *row : list->rows())
        out << row->number() + QLatin1Char(' ') + row->categoryBox()->currentText() + QLatin1Char('/')
                   + row->typeBox()->currentText() + (row->categoryBox()->isEnabled() ? QString() : QStringLiteral(" locked"));
    return out;
}

AlarmParameterDBInfo parameter(int type, const QByteArray &schedule)
{
    AlarmParameterDBInfo p;
    p.alarmType = type;
    p.schedule = schedule;
    return p;
}

// Arms quarters 32 to 47 of the first day, which is 08:00 to 12:00, and leaves the other six days
// empty. The replacement is as long as the part it replaces, so the week stays at 672 bytes.
QByteArray mondayMorning()
{
    QByteArray week(672, '\0');
    week.replace(0, 96, QuarterRuns::bytes(QStringLiteral("32-47")));
    return week;
}

// Stores a subscription with the given parameters, past the dialog. They are keyed by alarm type,
// so a later one of the same type replaces an earlier one. A failing QVERIFY leaves this helper
// but not the calling test.
void subscribe(int group, int device, int way, int type, const QList<AlarmParameterDBInfo> &params, int state = 1)
{
    AlarmSubscribeDBInfo info;
    info.deviceId = device;
    info.way = way;
    info.type = type;
    info.state = state;
    for (const AlarmParameterDBInfo &p : params)
        info.parameters.insert(p.alarmType, p);
    QVERIFY(AlarmSubscribeManage::instance()->saveSubscribe(group, info));
}

} // namespace

// The tests open the dialog for one channel, work on its rows through the real buttons and boxes,
// and read the result back with held() and stored(). Unlike in the page's tests, the store starts
// without any subscription.
class tst_AlarmSubscribeSet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newSubscriptionOpensWithOneRow_data();
    void newSubscriptionOpensWithOneRow();
    void storedParametersOpenInCodeOrder_data();
    void storedParametersOpenInCodeOrder();
    void categoryChoiceRebuildsTypes();
    void sameTypeTwiceKeepsTheLowerRow();
    void listGrowsAndShrinksWithRows();
    void rowIdsNameOneRowAfterRemovals();
    void deleteOnTheOnlyRowResetsIt();
    void timeEditorPresetAndResult();
    void saveByScope_data();
    void saveByScope();
    void intelligentCategoryLetsItsAlarmsIn();
    void cancelAndCloseStoreNothing();
    void pleaseSelectIsNotSaved_data();
    void pleaseSelectIsNotSaved();
    void failedSaveIsReported();
    void groupSaveIsAllOrNothing();

private:
    DevicesFixture m_fixture;
};

// Login and installation come before any dialog, since a save needs the right and the wider scopes
// need the groups' channels. The intelligent categories are on, and a test that wants them off
// switches them itself.
void tst_AlarmSubscribeSet::init()
{
    m_fixture.start();
    // Subscriptions are plan configuration (0x400).
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
    addInstallation();
    setSmart(true);
}

void tst_AlarmSubscribeSet::cleanup()
{
    // Closed dialogs and removed rows go with the next event-loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The managers are released while the fixture is still running, so that the next test builds
    // them afresh on its own installation.
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    GlobalDataCenter::release();
    m_fixture.stop();
}

// A video channel starts with nothing chosen. An alarm input has a single possible type, so its
// row comes filled in and locked.
void tst_AlarmSubscribeSet::newSubscriptionOpensWithOneRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("row");
    QTest::newRow("video channel") << 1 << "1 Please select/Please select";
    QTest::newRow("alarm input") << 2 << "1 General/Out Alarm locked";
}

void tst_AlarmSubscribeSet::newSubscriptionOpensWithOneRow()
{
    QFETCH(int, type);
    QFETCH(QString, row);

    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(4, node(Lobby, Camera, 1, type));
    const AlarmParameterList *list = dialog->parameterList();
    QCOMPARE(shownRows(list), QStringList{row});
    // A new row is armed for the whole week until a time is set.
    QCOMPARE(list->rows().first()->schedule(), QByteArray(672, char(0xAF)));
    // The dialog is never shown here, so isVisible() would be false for every child; isVisibleTo()
    // asks whether the button would show along with the dialog.
    QVERIFY(list->rows().first()->addButton()->isVisibleTo(dialog));
    QVERIFY(list->rows().first()->setButton()->isEnabled());
    dialog->close();
}

// Stored parameters open sorted by code. A stored intelligent type still shows
// (and is kept on saving) when the intelligent categories are not offered.
void tst_AlarmSubscribeSet::storedParametersOpenInCodeOrder_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("intelligent offered") << true
        << QStringList{"1 General/All", "2 General/Motion Detect", "3 Human Face/Face Unknown"};
    QTest::newRow("intelligent not offered") << false
        << QStringList{"1 General/All", "2 General/Motion Detect", "3 Human Face/Face Unknown"};
}

void tst_AlarmSubscribeSet::storedParametersOpenInCodeOrder()
{
    QFETCH(bool, smart);
    QFETCH(QStringList, rows);

    setSmart(smart);
    // The parameters are handed over as 3, 1, 151 and must open as 1, 3, 151. The three schedules
    // differ as well, so a row that got another type's times would be noticed.
    subscribe(Lobby, Camera, 1, 1, {parameter(3, mondayMorning()), parameter(1, QByteArray(672, char(0xAF))),
                                    parameter(151, QByteArray(672, '\0'))});
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    QCOMPARE(shownRows(dialog->parameterList()), rows);
    QCOMPARE(dialog->parameterList()->rows().at(1)->schedule(), mondayMorning());
    // With the intelligent categories offered, the box holds "Please select" and seven categories.
    // Without them it is down to 3 entries, and "Human Face" is still among them because the
    // stored type 151 needs it.
    QCOMPARE(dialog->parameterList()->rows().last()->categoryBox()->count(), smart ? 8 : 3);

    dialog->save();
    // Saving without a change must lose nothing: type 151 survives even when its category is not
    // offered, and so does a type whose week is empty.
    QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.keys(), (QList<int>{1, 3, 151}));
    QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.value(3).schedule, mondayMorning());
}

// The type box depends on the category box and is refilled with each choice. Its items carry the
// alarm code as data, which is what the lists below compare.
void tst_AlarmSubscribeSet::categoryChoiceRebuildsTypes()
{
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    SingleParameter *row = dialog->parameterList()->rows().first();
    QStringList categories;
    for (int i = 0; i < row->categoryBox()->count(); ++i)
        categories << row->categoryBox()->itemText(i);
    QCOMPARE(categories, (QStringList{"Please select", "General", "Human Face", "ATM detect", "Mako detect",
                                      "QRM detect", "LVT detect", "VQD detect"}));

    auto types = [row]() {
        QList<int> codes;
        for (int i = 0; i < row->typeBox()->count(); ++i)
            codes << row->typeBox()->itemData(i).toInt();
        return codes;
    };
    row->categoryBox()->setCurrentIndex(1);
    // Positions do not follow the codes: type 3 sits at position 3 behind type 4. Tests that want
    // a given type therefore look it up with findData().
    QCOMPARE(types(), (QList<int>{1, 2, 4, 3}));
    QCOMPARE(row->typeBox()->itemText(0), QStringLiteral("All"));
    row->categoryBox()->setCurrentIndex(3);
    QCOMPARE(types(), (QList<int>{50, 51, 52, 60, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63}));
    row->categoryBox()->setCurrentIndex(7);
    QCOMPARE(types(), (QList<int>{200, 201, 202, 203, 204, 205}));
    // The third entry of 200 to 205 is 202, so alarmType() gives the item's code and not its
    // position.
    row->typeBox()->setCurrentIndex(2);
    QCOMPARE(row->alarmType(), 202);
    dialog->close();
}

// Both rows get type 3, but the upper one keeps the full week and the lower one gets a single
// morning. The store has room for one entry per type, and the schedule that remains shows which
// row won.
void tst_AlarmSubscribeSet::sameTypeTwiceKeepsTheLowerRow()
{
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    AlarmParameterList *list = dialog->parameterList();
    list->rows().first()->addButton()->click();
    QCOMPARE(list->rows().size(), 2);
    for (SingleParameter *row : list->rows()) {
        row->categoryBox()->setCurrentIndex(1);
        row->typeBox()->setCurrentIndex(row->typeBox()->findData(3));
    }
    list->rows().at(1)->setSchedule(mondayMorning());
    dialog->save();
    const AlarmSubscribeDBInfo saved = stored(Lobby, Camera, 1, 1);
    QCOMPARE(saved.parameters.keys(), QList<int>{3});
    QCOMPARE(saved.parameters.value(3).schedule, mondayMorning());
    QCOMPARE(saved.state, 1);
}

// The list needs 40 pixels a row and is at least 500 high. Twelve rows need 480 and fit; 13 need
// 520 and 14 need 560.
void tst_AlarmSubscribeSet::listGrowsAndShrinksWithRows()
{
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    AlarmParameterList *list = dialog->parameterList();
    QCOMPARE(list->height(), 500);
    // The add button is taken from the last row each time, because it is hidden on the rows above.
    while (list->rows().size() < 12)
        list->rows().last()->addButton()->click();
    QCOMPARE(list->height(), 500);
    list->rows().last()->addButton()->click();
    QCOMPARE(list->rows().size(), 13);
    QCOMPARE(list->height(), 520);
    list->rows().last()->addButton()->click();
    QCOMPARE(list->height(), 560);
    list->rows().at(3)->deleteButton()->click();
    QCOMPARE(list->height(), 560);   // 13 rows still need 520 of them
    // Back at 12 rows, the height returns to 500 in one step. Until then it kept the 560 of 14
    // rows, so shrinking is not the exact reverse of growing.
    list->rows().at(3)->deleteButton()->click();
    QCOMPARE(list->rows().size(), 12);
    QCOMPARE(list->height(), 500);
    dialog->close();
}

// Ids are never reused while their row exists, so a button always removes its
// own row.
void tst_AlarmSubscribeSet::rowIdsNameOneRowAfterRemovals()
{
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    AlarmParameterList *list = dialog->parameterList();
    list->rows().last()->addButton()->click();
    list->rows().last()->addButton()->click();
    // The bytes 1 and 3 are no real schedule values; they mark the first and third row so that the
    // survivors can be recognised at the end.
    list->rows().at(0)->setSchedule(QByteArray(672, char(1)));
    list->rows().at(2)->setSchedule(QByteArray(672, char(3)));
    // This is the order in which an id taken from the row count would clash: with ids 0, 1 and 2,
    // removing the middle row leaves two, and a new row numbered 2 would share its id with the
    // last one. Its delete button could then remove the wrong row.
    list->rows().at(1)->deleteButton()->click();
    list->rows().last()->addButton()->click();
    QCOMPARE(list->rows().size(), 3);
    SingleParameter *added = list->rows().last();
    // The add button moves to the new last row. isHidden() reads the button's own flag, so it
    // works although the dialog is not shown.
    QVERIFY(!added->addButton()->isHidden());
    QVERIFY(list->rows().at(1)->addButton()->isHidden());
    added->deleteButton()->click();
    QCOMPARE(list->rows().size(), 2);
    QCOMPARE(list->rows().at(0)->schedule(), QByteArray(672, char(1)));
    QCOMPARE(list->rows().at(1)->schedule(), QByteArray(672, char(3)));
    // The shown number follows the position: the row that started as 3 now reads "2", independent
    // of its id.
    QCOMPARE(list->rows().at(1)->number(), QStringLiteral("2"));
    dialog->close();
}

// The list never becomes empty. Deleting the only row puts it back to the state of a new one, with
// nothing chosen and the whole week armed, so the stored type and its times both disappear from
// the row.
void tst_AlarmSubscribeSet::deleteOnTheOnlyRowResetsIt()
{
    subscribe(Lobby, Camera, 1, 1, {parameter(4, mondayMorning())});
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    AlarmParameterList *list = dialog->parameterList();
    QCOMPARE(shownRows(list), QStringList{"1 General/Video Block"});
    list->rows().first()->deleteButton()->click();
    QCOMPARE(shownRows(list), QStringList{"1 Please select/Please select"});
    QCOMPARE(list->rows().first()->schedule(), QByteArray(672, char(0xAF)));

    // On the first of several rows the button removes it.
    list->rows().first()->addButton()->click();
    // Category 2 is "Human Face", and choosing it selects that category's "All". The text tells
    // the second row from the reset first one, and once the first is gone it moves up to number 1.
    list->rows().last()->categoryBox()->setCurrentIndex(2);
    list->rows().first()->deleteButton()->click();
    QCOMPARE(shownRows(list), QStringList{"1 Human Face/All"});
    dialog->close();
}

void tst_AlarmSubscribeSet::timeEditorPresetAndResult()
{
    subscribe(Lobby, Camera, 1, 1, {parameter(2, QByteArray(672, '\0'))});
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    SingleParameter *row = dialog->parameterList()->rows().first();

    // An empty schedule opens the editor without a preset.
    row->setButton()->click();
    // The QPointer turns null when the closed editor is destroyed, which both closings below wait
    // for.
    QPointer<SelectTimeWidget> editor = row->timeEditor();
    QVERIFY(editor && editor->isVisible());
    for (int i = 0; i < 7; ++i)
        QVERIFY(!editor->dayBox(i)->isChecked());
    QVERIFY(!editor->allDayBox()->isChecked());
    editor->cancelButton()->click();
    QTRY_VERIFY(!editor);

    // The first armed day presets the periods, every armed day its box.
    QByteArray week(672, '\0');
    // Day d starts at byte d * 96, so these lines arm quarters 4 to 7 on day 1 and 40 to 50 on day
    // 4.
    week.replace(96, 96, QuarterRuns::bytes(QStringLiteral("4-7")));
    week.replace(4 * 96, 96, QuarterRuns::bytes(QStringLiteral("40-50")));
    row->setSchedule(week);
    row->setButton()->click();
    editor = row->timeEditor();
    // Quarters 4 to 7 run from 01:00 to 02:00, the end being the start of quarter 8. Day 4 is
    // armed with other times, which the editor does not show.
    QCOMPARE(editor->startField(0)->time(), QTime(1, 0));
    QCOMPARE(editor->endField(0)->time(), QTime(2, 0));
    QVERIFY(editor->dayBox(1)->isChecked());
    QVERIFY(editor->dayBox(4)->isChecked());
    QVERIFY(!editor->dayBox(0)->isChecked());

    // Only the flagged days end with the editor's pattern; every other day empties.
    editor->dayBox(1)->click();
    editor->dayBox(6)->click();
    editor->okButton()->click();
    QTRY_VERIFY(!editor);
    QByteArray expected(672, '\0');
    // Day 4 loses its own 40 to 50 and takes the editor's pattern like day 6, because one pattern
    // is written to all flagged days.
    expected.replace(4 * 96, 96, QuarterRuns::bytes(QStringLiteral("4-7")));
    expected.replace(6 * 96, 96, QuarterRuns::bytes(QStringLiteral("4-7")));
    QCOMPARE(row->schedule(), expected);
    dialog->close();
}

// The scope decides which channels get the same rows with state 1.
void tst_AlarmSubscribeSet::saveByScope_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("held");

    // A scope widens the save within the same kind of input. Lobby's video channels are Camera-1,
    // Camera-2 and Dome-1, and its only alarm input is the camera's first. The device scope
    // crosses groups, so Camera-2 is saved once under Lobby and once under Yard.
    QTest::newRow("this channel") << 0 << int(Lobby) << 1 << "1/11/2/1=1";
    QTest::newRow("same group, video") << 1 << int(Lobby) << 1 << "1/11/1/1=1 1/11/2/1=1 1/12/1/1=1";
    QTest::newRow("same group, alarm inputs") << 1 << int(Lobby) << 2 << "1/11/1/2=1";
    QTest::newRow("same group, other group") << 1 << int(Yard) << 1 << "2/11/2/1=1 2/13/1/1=1";
    QTest::newRow("same device, every group") << 2 << int(Lobby) << 1 << "1/11/1/1=1 1/11/2/1=1 2/11/2/1=1";
}

// Opens the dialog on one channel of the camera, saves with the chosen scope, and checks which
// channels the store then holds and what it holds for the one that was opened.
void tst_AlarmSubscribeSet::saveByScope()
{
    QFETCH(int, scope);
    QFETCH(int, group);
    QFETCH(int, type);
    QFETCH(QString, held);

    auto *dialog = new AlarmSubscribeSet;
    QPointer<AlarmSubscribeSet> alive(dialog);
    // Alarm input 1 is the one the installation has, while the video cases use channel 2, which is
    // in both groups. The id 7 has no meaning to the store; it is expected back in signalSave.
    dialog->setSubscribeData(7, node(group, Camera, type == 2 ? 1 : 2, type));
    SingleParameter *row = dialog->parameterList()->rows().first();
    // The row of an alarm input is locked to its single type, so there is nothing to choose.
    if (type == 1) {
        row->categoryBox()->setCurrentIndex(1);
        row->typeBox()->setCurrentIndex(row->typeBox()->findData(2));
    }
    row->setSchedule(mondayMorning());
    dialog->scopeBox()->setCurrentIndex(scope);
    // The spy has to be connected before the click, because the signal is sent while the click is
    // handled.
    QSignalSpy saved(dialog, &AlarmSubscribeSet::signalSave);
    dialog->show();
    dialog->saveButton()->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toInt(), 7);
    QTRY_VERIFY(!alive);

    QCOMPARE(SubscribeFixture::held(), held);
    // Video rows were set to type 2 above; 5 is the code behind the locked "Out Alarm" row.
    const int code = type == 1 ? 2 : 5;
    const AlarmSubscribeDBInfo one = stored(group, Camera, type == 2 ? 1 : 2, type);
    QCOMPARE(one.parameters.keys(), QList<int>{code});
    QCOMPARE(one.parameters.value(code).schedule, mondayMorning());
}

// With the intelligent categories offered, a channel subscribed to "LVT
// detect" lets the module's line-crossing alarms through to the event centre,
// where the statistics count them as intelligent; other types stay out.
void tst_AlarmSubscribeSet::intelligentCategoryLetsItsAlarmsIn()
{
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(1, node(Lobby, Camera, 1, 1));
    SingleParameter *row = dialog->parameterList()->rows().first();
    const int lvt = row->categoryBox()->findText(QStringLiteral("LVT detect"));
    // findText() gives -1 when the text is missing, and positions 0 and 1 are "Please select" and
    // "General", so a result above 1 proves that the category is offered.
    QVERIFY(lvt > 1);
    row->categoryBox()->setCurrentIndex(lvt);
    QCOMPARE(row->typeBox()->currentText(), QStringLiteral("All"));
    QCOMPARE(row->typeBox()->itemText(1), QStringLiteral("LVT Cross Line"));
    dialog->show();
    dialog->saveButton()->click();
    // The choice "All" of this category is stored as the one code 180, not as a list of its types;
    // the alarms sent below carry other codes and must still match it.
    QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.keys(), QList<int>{180});

    SqlEventDatabase::instance();
    EventCenterWidget events;
    // The timer is stopped so that storing happens when the test calls for it and not at some
    // moment in between.
    events.storeTimer()->stop();
    // Read once, so the alarms' time stamp and the day asked for in the counts agree even if
    // midnight passes in between.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // 181 and 183 fall under the subscribed category. 3 is a general type the channel is not
    // subscribed to, and it has to be dropped.
    for (int type : {181, 183, 3}) {
        Kavo_Proto_t rec;
        ClearKavoProto(rec);
        rec.nCode = LM_ALARM_EVENT;
        rec.nArg1 = type;
        writeFieldText(rec.szText1, QString::number(Camera));
        writeFieldText(rec.szText2, now);
        writeFieldText(rec.szData, QDir::current().filePath(QStringLiteral("line.jpg")));
        CCommon::onLogicMdlMessage(&rec, nullptr);
    }
    // The message centre's slot is called by name and directly, so the received alarms are
    // dispatched before the next line runs.
    QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    // Takes the place of the stopped timer's tick. Storing may go on after the call returns, so
    // the counts are read only once isStoring() is false.
    events.onSlotTimerRunning();
    QTRY_VERIFY(!events.isStoring());
    // Two of the three alarms count as intelligent, and the second count proves that type 3 was
    // kept out and not merely counted elsewhere.
    QCOMPARE(SqlEventDatabase::instance()->countAlarmsByType(300, now.left(10), QString()), 2);
    QCOMPARE(SqlEventDatabase::instance()->countAlarmsByType(3, now.left(10), QString()), 0);
    SqlEventDatabase::release();
}

// Each way of closing must send signalCancel exactly once with the id the dialog was given,
// destroy the dialog, and leave the store without a subscription.
void tst_AlarmSubscribeSet::cancelAndCloseStoreNothing()
{
    // Cancel, the title band's close button, and Escape.
    for (int way : {0, 1, 2}) {
        auto *dialog = new AlarmSubscribeSet;
        QPointer<AlarmSubscribeSet> alive(dialog);
        dialog->setSubscribeData(3, node(Lobby, Camera, 1, 1));
        dialog->show();
        // Connected before the dialog is closed, or the signal would be missed.
        QSignalSpy cancelled(dialog, &AlarmSubscribeSet::signalCancel);
        if (way == 0) {
            dialog->cancelButton()->click();
        } else if (way == 2) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
            for (QPushButton *b : buttons) {
                if (b != dialog->saveButton() && b != dialog->cancelButton() && b->parent() == dialog) {
                    b->click();   // the title band's close button
                    // The first match is the one wanted, and clicking it closes the dialog, so the
                    // search ends here.
                    break;
                }
            }
        }
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(cancelled.first().first().toInt(), 3);
        QTRY_VERIFY(!alive);
    }
    QCOMPARE(SubscribeFixture::held(), QString());
}

// The empty text stands for a refused save, because held() gives an empty text when nothing is
// stored. The position of the unset row varies, since one such row anywhere must stop the whole
// save.
void tst_AlarmSubscribeSet::pleaseSelectIsNotSaved_data()
{
    QTest::addColumn<QList<int>>("categories");
    QTest::addColumn<QString>("held");
    const QString refused;
    QTest::newRow("the only row at Please select") << QList<int>{0} << refused;
    QTest::newRow("a second row at Please select") << QList<int>{1, 0} << refused;
    QTest::newRow("a first row at Please select") << QList<int>{0, 1} << refused;
    // Both rows end up at General's "All", code 1, and merge into one stored entry.
    QTest::newRow("every row chosen") << QList<int>{1, 1} << QStringLiteral("1/11/1/1=1");
}

// Saved with a row at "Please select", the dialog stored alarm type -1,
// which no alarm has, without a word: the channel showed "Subscribe" and
// took no alarm. Such a save is refused with a message, and nothing is stored.
void tst_AlarmSubscribeSet::pleaseSelectIsNotSaved()
{
    QFETCH(QList<int>, categories);
    QFETCH(QString, held);
    MessageBoxRecorder boxes;
    auto *dialog = new AlarmSubscribeSet;
    QPointer<AlarmSubscribeSet> alive(dialog);
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    AlarmParameterList *list = dialog->parameterList();
    // Adds rows until there is one for each category in the data; the dialog itself opens with
    // one.
    while (list->rows().size() < categories.size())
        list->rows().last()->addButton()->click();
    for (int i = 0; i < categories.size(); ++i)
        list->rows().at(i)->categoryBox()->setCurrentIndex(categories.at(i));
    dialog->show();
    QSignalSpy saved(dialog, &AlarmSubscribeSet::signalSave);
    dialog->saveButton()->click();
    QCOMPARE(SubscribeFixture::held(), held);
    // After a refusal the dialog has to stay open with no signalSave sent, and the test closes it
    // so that the final wait for its destruction holds in both branches.
    if (held.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Choose an alarm type in every row: a row left at "
                                                         "\"Please select\" subscribes to no alarm.")});
        QCOMPARE(saved.count(), 0);
        QVERIFY(dialog->isVisible());
        dialog->close();
    } else {
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.keys(), QList<int>{1});
    }
    QTRY_VERIFY(!alive);
}

// A save the store does not take is reported, and the dialog stays open with
// the operator's rows.
void tst_AlarmSubscribeSet::failedSaveIsReported()
{
    // Records the message box, so the failure text can be compared and no box waits for an
    // operator.
    MessageBoxRecorder boxes;
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    dialog->parameterList()->rows().first()->categoryBox()->setCurrentIndex(1);
    dialog->show();
    {
        // SQLite's query_only makes the connection refuse writes while reads still work. The
        // braces end the query object before the save uses the same connection.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("ASS")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));
    }
    dialog->saveButton()->click();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to save the subscription!")});
    QVERIFY(dialog->isVisible());
    // The failed save must not leave its entry in the store's memory either.
    QCOMPARE(SubscribeFixture::held(), QString());
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("ASS")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
    }
    // The same dialog saves once writing is allowed again, which shows that the rows survived the
    // failure and can be retried without entering them anew.
    dialog->saveButton()->click();
    QCOMPARE(SubscribeFixture::held(), QStringLiteral("1/11/1/1=1"));
}

// A save over a whole group is one transaction: one channel the store
// refuses leaves every channel of the group as it was, in the file and in
// the cache, and the dialog open.
void tst_AlarmSubscribeSet::groupSaveIsAllOrNothing()
{
    MessageBoxRecorder boxes;
    auto *dialog = new AlarmSubscribeSet;
    dialog->setSubscribeData(0, node(Lobby, Camera, 1, 1));
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("ASS")));
        // The trigger aborts an insert for Dome alone, device 12. Lobby's two camera channels
        // would be accepted, so if each channel were saved on its own, they would stay behind as a
        // partial result.
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AlarmSubscribe WHEN NEW.PDevice = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(int(Dome))));
    }
    dialog->parameterList()->rows().first()->categoryBox()->setCurrentIndex(1);
    // Scope 1 is the whole group, which brings Dome-1 into a save that was opened for Camera-1.
    dialog->scopeBox()->setCurrentIndex(1);
    dialog->show();
    dialog->saveButton()->click();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to save the subscription!")});
    QVERIFY(dialog->isVisible());
    QCOMPARE(SubscribeFixture::held(), QString());
    // The first check may be answered from the cache. Releasing the manager drops that, so the
    // second one has to load what the database really holds.
    AlarmSubscribeManage::release();
    QCOMPARE(SubscribeFixture::held(), QString());
    dialog->close();
}

// As this file declares a Q_OBJECT class, it includes its own moc output after the class.
TAVREX_TEST_MAIN(tst_AlarmSubscribeSet)
#include "tst_alarmsubscribeset.moc"
