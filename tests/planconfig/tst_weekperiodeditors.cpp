// The week schedule editors: a day bar armed and disarmed with the mouse,
// never more than four armed runs a day, and the period dialog turning typed
// times into quarter-hours for the chosen weekdays.

#include "BarMouse.h"
#include "DisarmSetBar.h"
#include "DisarmSetBarBack.h"
#include "MessageBoxRecorder.h"
#include "QuarterRuns.h"
#include "SelectTimeWidget.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

namespace {

// Width of one quarter-hour in pixels. The mouse positions are computed with it, so they hit the
// intended cell only while the bar really uses this width.
constexpr int kCell = 4;

// A widget takes its size only once shown.
void sizeBar(DisarmSetBarBack &bar)
{
    // 96 cells of 4 pixels and 2 more make 386. A failed QCOMPARE returns from this helper only,
    // so the calling test runs on, already marked as failed.
    bar.resize(96 * kCell + 2, 25);
    bar.show();
    QCOMPARE(bar.cellWidth(), kCell);
}

QPoint cellAt(const DisarmSetBarBack &bar, int q)
{
    return BarMouse::at(&bar, q, kCell);
}

} // namespace

// Quarter-hours are numbered 0 to 95 from midnight, so 32 is 08:00. QuarterRuns turns a day into
// text and back: "0-39,41-95" is a day armed except for quarter 40, and an empty text is a day
// fully disarmed.
class tst_WeekPeriodEditors : public QObject
{
    Q_OBJECT
private slots:
    void newBarIsArmedAllDay();
    void barWidthFollowsWholeCells();
    void click_data();
    void click();
    void dragPaintsUpToTheCellBeforeThePointer_data();
    void dragPaintsUpToTheCellBeforeThePointer();
    void leavingTheBarEndsTheDrag();
    void rowKeepsItsCopyAndAsksForItsDay();
    void loadDayIntoDialog_data();
    void loadDayIntoDialog();
    void periodsToQuarters_data();
    void periodsToQuarters();
    void dayFlags_data();
    void dayFlags();
    void endBeforeStartKeepsDialogOpen();
    void allDayArmsEveryQuarter();
};

void tst_WeekPeriodEditors::newBarIsArmedAllDay()
{
    DisarmSetBar row;
    QCOMPARE(QuarterRuns::runs(row.cells()), QStringLiteral("0-95"));
    // The row and the bar inside it each hold the day, so both are checked; they have to start out
    // equal.
    QCOMPARE(QuarterRuns::runs(row.bar()->cells()), QStringLiteral("0-95"));
}

void tst_WeekPeriodEditors::barWidthFollowsWholeCells()
{
    DisarmSetBarBack bar;
    bar.show();
    // 500 pixels give each of the 96 cells 5 whole pixels, and the bar shrinks to 96 * 5 + 2 = 482
    // instead of leaving a gap. 50 pixels would give less than one per cell, so the cell stays at
    // 1 and the bar grows to 98.
    bar.resize(500, 25);
    QCOMPARE(bar.cellWidth(), 5);
    QCOMPARE(bar.width(), 96 * 5 + 2);
    bar.resize(50, 25);
    QCOMPARE(bar.cellWidth(), 1);
    QCOMPARE(bar.width(), 98);
}

// A click toggles one quarter-hour; one that would make a fifth armed run is
// refused with a message and leaves the day as it was.
void tst_WeekPeriodEditors::click_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    QTest::newRow("split a run") << "0-95" << 40 << "0-39,41-95" << false;
    QTest::newRow("arm a lone quarter") << "" << 7 << "7" << false;
    QTest::newRow("disarm an end") << "10-20" << 20 << "10-19" << false;
    // Arming the single gap at 10 lowers the number of runs from two to one.
    QTest::newRow("join two runs") << "0-9,11-20" << 10 << "0-20" << false;
    // Disarming 65 would split 60-69 into 60-64 and 66-69, making five runs. Disarming can thus
    // break the limit just as arming can.
    QTest::newRow("fifth run by splitting") << "0-9,20-29,40-49,60-69" << 65 << "0-9,20-29,40-49,60-69" << true;
    QTest::newRow("fifth run by arming") << "0-9,20-29,40-49,60-69" << 80 << "0-9,20-29,40-49,60-69" << true;
    QTest::newRow("fourth run allowed") << "0-9,20-29,40-49" << 80 << "0-9,20-29,40-49,80" << false;
    QTest::newRow("last quarter") << "0-95" << 95 << "0-94" << false;
}

void tst_WeekPeriodEditors::click()
{
    QFETCH(QString, before);
    QFETCH(int, quarter);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    MessageBoxRecorder boxes;
    DisarmSetBarBack bar;
    sizeBar(bar);
    bar.setCells(QuarterRuns::cells(before));
    QSignalSpy released(&bar, &DisarmSetBarBack::signalMouseRealse);

    // Press and release land on the same cell with no move between them, which makes this a click
    // and not a drag.
    BarMouse::press(&bar, cellAt(bar, quarter));
    BarMouse::release(&bar, cellAt(bar, quarter));

    QCOMPARE(QuarterRuns::runs(bar.cells()), after);
    QCOMPARE(boxes.texts, refused ? QStringList{QStringLiteral("It has reached the threshold!")} : QStringList());
    // The release is reported once even when the click was refused, so a listener cannot take the
    // signal as proof that the day changed.
    QCOMPARE(released.count(), 1);
}

// A drag paints every cell after the pressed one up to, not including, the
// cell under the pointer, in the mode the press chose; to the left nothing.
void tst_WeekPeriodEditors::dragPaintsUpToTheCellBeforeThePointer_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QString>("after");

    // The press arms 10 itself, and the move to 15 adds 11 to 14. Cell 15 stays as it was until
    // the pointer moves on.
    QTest::newRow("arm 10 to 15") << "" << 10 << QList<int>{15} << "10-14";
    QTest::newRow("arm further right") << "" << 10 << QList<int>{15, 20} << "10-19";
    // Cell 30 was armed, so the press disarms it and the whole drag disarms too. Cell 34 under the
    // pointer stays armed.
    QTest::newRow("disarm a stretch") << "0-95" << 30 << QList<int>{34} << "0-29,34-95";
    QTest::newRow("left of the press") << "" << 50 << QList<int>{40} << "50";
    // With the pointer on cell 95 that cell is still left out. Only a position beyond it, written
    // as 96, paints the last quarter.
    QTest::newRow("past the last quarter") << "" << 90 << QList<int>{95, 96} << "90-95";
}

void tst_WeekPeriodEditors::dragPaintsUpToTheCellBeforeThePointer()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(QList<int>, moves);
    QFETCH(QString, after);

    MessageBoxRecorder boxes;
    DisarmSetBarBack bar;
    sizeBar(bar);
    bar.setCells(QuarterRuns::cells(before));
    BarMouse::press(&bar, cellAt(bar, from));
    for (int q : moves) {
        // The right edge itself still counts as inside the bar.
        const QPoint pos = q >= 96 ? QPoint(bar.width(), bar.height() / 2) : cellAt(bar, q);
        BarMouse::move(&bar, pos);
    }
    // Compared before the release, so the painting has to happen during the moves and not when the
    // button goes up.
    QCOMPARE(QuarterRuns::runs(bar.cells()), after);
    BarMouse::release(&bar, cellAt(bar, moves.last()));
    QVERIFY(boxes.texts.isEmpty());
}

void tst_WeekPeriodEditors::leavingTheBarEndsTheDrag()
{
    DisarmSetBarBack bar;
    sizeBar(bar);
    bar.setCells(QuarterRuns::cells(QString()));
    BarMouse::press(&bar, cellAt(bar, 10));
    BarMouse::move(&bar, cellAt(bar, 12));
    // A y of -1 is just above the bar and ends the drag, so cell 12 is not painted as it would be
    // by a move to 13 inside the bar. Coming back at cell 30 must not resume painting either,
    // although no release was sent.
    BarMouse::move(&bar, QPoint(cellAt(bar, 13).x(), -1));
    BarMouse::move(&bar, cellAt(bar, 30));
    QCOMPARE(QuarterRuns::runs(bar.cells()), QStringLiteral("10-11"));
}

void tst_WeekPeriodEditors::rowKeepsItsCopyAndAsksForItsDay()
{
    DisarmSetBar row;
    row.setCaption(QStringLiteral("Wed."));
    row.setWeekday(3);
    // One call has to update both the row's own copy and the bar that shows it.
    row.setCells(QuarterRuns::bytes(QStringLiteral("8-15")));
    QCOMPARE(QuarterRuns::runs(row.cells()), QStringLiteral("8-15"));
    QCOMPARE(QuarterRuns::runs(row.bar()->cells()), QStringLiteral("8-15"));

    // A value other than 0xAF is a disarmed quarter-hour.
    QByteArray odd = QuarterRuns::bytes(QStringLiteral("0-1"));
    odd[1] = char(1);
    row.setCells(odd);
    QCOMPARE(QuarterRuns::runs(row.cells()), QStringLiteral("0"));

    DisarmSetBarBack *bar = row.bar();
    row.show();
    // The bar's cells need to be kCell wide for BarMouse::at() to hit quarter 40, and as with
    // sizeBar() that holds only for a shown widget.
    bar->resize(96 * kCell + 2, 25);
    BarMouse::press(bar, BarMouse::at(bar, 40, kCell));
    QCOMPARE(QuarterRuns::runs(row.cells()), QStringLiteral("0"));   // not before the gesture ends
    BarMouse::release(bar, BarMouse::at(bar, 40, kCell));
    // The release is what carries the bar's day over into the row's copy; the earlier quarter 0 is
    // kept beside the new 40.
    QCOMPARE(QuarterRuns::runs(row.cells()), QStringLiteral("0,40"));

    QSignalSpy asked(&row, &DisarmSetBar::signalSetWeek);
    row.settingsButton()->click();
    QCOMPARE(asked.count(), 1);
    // The signal carries the weekday given to setWeekday(), so the receiver knows which day the
    // settings button belongs to.
    QCOMPARE(asked.first().first().toInt(), 3);
}

void tst_WeekPeriodEditors::loadDayIntoDialog_data()
{
    QTest::addColumn<QString>("armed");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QStringList>("periods");

    // A full day is shown by the check box alone, and the four periods stay at 00:00, which is
    // also how an unused period looks.
    QTest::newRow("all day") << "0-95" << true << QStringList{"00:00-00:00", "00:00-00:00", "00:00-00:00", "00:00-00:00"};
    // A run ends at the start of the quarter after its last one: 0-3 ends at 4 * 15 minutes,
    // 01:00. After quarter 95 that would be 24:00, which a QTime cannot hold, so 23:59 is shown.
    QTest::newRow("both ends") << "0-3,92-95" << false << QStringList{"00:00-01:00", "23:00-23:59", "00:00-00:00", "00:00-00:00"};
    QTest::newRow("four runs") << "4-7,10,20-39,50-51" << false
                               << QStringList{"01:00-02:00", "02:30-02:45", "05:00-10:00", "12:30-13:00"};
    QTest::newRow("a fifth run is not shown") << "0,2,4,6,8" << false
                                              << QStringList{"00:00-00:15", "00:30-00:45", "01:00-01:15", "01:30-01:45"};
}

void tst_WeekPeriodEditors::loadDayIntoDialog()
{
    QFETCH(QString, armed);
    QFETCH(bool, allDay);
    QFETCH(QStringList, periods);

    SelectTimeWidget dialog;
    dialog.setCells(QuarterRuns::bytes(armed));
    QCOMPARE(dialog.allDayBox()->isChecked(), allDay);
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        shown << dialog.startField(i)->time().toString(QStringLiteral("hh:mm")) + QLatin1Char('-')
                     + dialog.endField(i)->time().toString(QStringLiteral("hh:mm"));
        // While the day is armed as a whole, the period fields are locked.
        QCOMPARE(dialog.startField(i)->isEnabled(), !allDay);
        QCOMPARE(dialog.endField(i)->objectName(), QStringLiteral("end_time%1").arg(i));
    }
    QCOMPARE(shown, periods);
}

// Typed times become quarter-hours, rounded down; an end in the last quarter
// covers the rest of the day, and periods overlap freely.
void tst_WeekPeriodEditors::periodsToQuarters_data()
{
    QTest::addColumn<QStringList>("periods");
    QTest::addColumn<QString>("armed");

    // 08:00 is quarter 8 * 4 = 32 and 12:00 is quarter 48. The end is not included, so 32 to 47
    // are armed.
    QTest::newRow("morning") << QStringList{"08:00-12:00"} << "32-47";
    // Both times round down to quarter 32, yet the quarter is armed because the typed times
    // differ. Equal times, as in 10:00-10:00 below, arm nothing.
    QTest::newRow("inside one quarter") << QStringList{"08:10-08:20"} << "32";
    // 23:45 is the start of quarter 95, which the usual rule would leave out. 23:45 and 23:59 both
    // give 92-95, so a run to the end of the day survives being loaded and applied again.
    QTest::newRow("until 23:45") << QStringList{"23:00-23:45"} << "92-95";
    QTest::newRow("until 23:59") << QStringList{"23:00-23:59"} << "92-95";
    QTest::newRow("equal times add nothing") << QStringList{"10:00-10:00"} << "";
    // 01:00-03:00 is 4-11 and 02:00-04:00 is 8-15, which merge into 4-15. The empty third entry
    // leaves that period untouched.
    QTest::newRow("overlapping") << QStringList{"01:00-03:00", "02:00-04:00", "", "06:00-06:30"} << "4-15,24-25";
    QTest::newRow("nothing typed") << QStringList{} << "";
}

void tst_WeekPeriodEditors::periodsToQuarters()
{
    QFETCH(QStringList, periods);
    QFETCH(QString, armed);

    SelectTimeWidget dialog;
    dialog.setWeekday(2);
    for (int i = 0; i < periods.size(); ++i) {
        // A skipped period keeps its equal start and end times and therefore adds nothing.
        if (periods[i].isEmpty())
            continue;
        const QStringList ends = periods[i].split(QLatin1Char('-'));
        dialog.startField(i)->setTime(QTime::fromString(ends[0], QStringLiteral("hh:mm")));
        dialog.endField(i)->setTime(QTime::fromString(ends[1], QStringLiteral("hh:mm")));
    }
    QSignalSpy applied(&dialog, &SelectTimeWidget::signalSelectWeekTime);
    QVERIFY(dialog.apply());
    QCOMPARE(applied.count(), 1);
    // The signal's first argument holds the day flags, the second the quarter-hours.
    QCOMPARE(QuarterRuns::runs(applied.first().at(1).toByteArray()), armed);
}

void tst_WeekPeriodEditors::dayFlags_data()
{
    QTest::addColumn<QList<int>>("preset");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QString>("flags");   // one letter per day: x chosen, - not

    QTest::newRow("no day chosen") << QList<int>{} << QList<int>{} << "-------";
    QTest::newRow("the bar's day") << QList<int>{3} << QList<int>{} << "--x----";
    // Presets count weekdays from 1, while clicks use box indexes from 0, so index 2 is the box of
    // weekday 3 and the click unticks it.
    QTest::newRow("day unticked") << QList<int>{3} << QList<int>{2} << "-------";
    QTest::newRow("added days") << QList<int>{1} << QList<int>{5, 6} << "x----xx";
    QTest::newRow("every day given") << QList<int>{1, 2, 3, 4, 5, 6, 7} << QList<int>{} << "xxxxxxx";
    QTest::newRow("all week") << QList<int>{} << QList<int>{-1} << "xxxxxxx";
    // A click of -1 stands for the "all week" box. Switching it on and off again clears every day,
    // including weekday 4 that was chosen before.
    QTest::newRow("all week off again") << QList<int>{4} << QList<int>{-1, -1} << "-------";
}

void tst_WeekPeriodEditors::dayFlags()
{
    QFETCH(QList<int>, preset);
    QFETCH(QList<int>, clicked);
    QFETCH(QString, flags);

    SelectTimeWidget dialog;
    dialog.setWeekdays(preset);
    for (int index : clicked) {
        if (index < 0)
            dialog.allWeekBox()->click();
        else
            dialog.dayBox(index)->click();
    }
    QSignalSpy applied(&dialog, &SelectTimeWidget::signalSelectWeekTime);
    QVERIFY(dialog.apply());
    const QByteArray days = applied.first().first().toByteArray();
    QCOMPARE(days.size(), 7);
    QString shown;
    for (char c : days) {
        // The cast matters: where char is signed, the byte 0xAF is negative and would never equal
        // the plain int 0xAF. A flag has to be exactly this value or 0.
        QVERIFY(c == char(0xAF) || c == 0);
        shown += c == char(0xAF) ? QLatin1Char('x') : QLatin1Char('-');
    }
    QCOMPARE(shown, flags);
    // While "all week" holds, the day boxes cannot be unticked one by one.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(dialog.dayBox(i)->isEnabled(), !dialog.allWeekBox()->isChecked());
}

void tst_WeekPeriodEditors::endBeforeStartKeepsDialogOpen()
{
    MessageBoxRecorder boxes;
    SelectTimeWidget dialog;
    dialog.setWeekday(1);
    dialog.show();
    dialog.startField(0)->setTime(QTime(8, 0));
    dialog.endField(0)->setTime(QTime(9, 0));
    // Index 2 is the third period, which the message counts from 1. The valid first period must
    // not be applied by itself: one bad period holds back the whole signal.
    dialog.startField(2)->setTime(QTime(12, 0));
    dialog.endField(2)->setTime(QTime(11, 0));
    QSignalSpy applied(&dialog, &SelectTimeWidget::signalSelectWeekTime);
    dialog.okButton()->click();
    QCOMPARE(applied.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Period 3,Begin time must less than end time!")});

    // An end equal to the start is accepted, so this change is enough for the dialog to apply and
    // close.
    dialog.endField(2)->setTime(QTime(12, 0));
    dialog.okButton()->click();
    QCOMPARE(applied.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_WeekPeriodEditors::allDayArmsEveryQuarter()
{
    SelectTimeWidget dialog;
    dialog.setWeekday(6);
    dialog.startField(0)->setTime(QTime(8, 0));
    dialog.endField(0)->setTime(QTime(9, 0));
    dialog.allDayBox()->click();
    QVERIFY(!dialog.startField(0)->isEnabled());
    // Ticking "all day" also sets the typed period back to 00:00; it is not merely greyed out.
    QCOMPARE(dialog.endField(0)->time(), QTime(0, 0));
    QSignalSpy applied(&dialog, &SelectTimeWidget::signalSelectWeekTime);
    QVERIFY(dialog.apply());
    QCOMPARE(QuarterRuns::runs(applied.first().at(1).toByteArray()), QStringLiteral("0-95"));

    // Unticking unlocks the fields but does not bring 08:00-09:00 back, so the second apply()
    // sends an empty day rather than 32-35. last() picks that second signal from the spy.
    dialog.allDayBox()->click();
    QVERIFY(dialog.startField(0)->isEnabled());
    QVERIFY(dialog.apply());
    QCOMPARE(QuarterRuns::runs(applied.last().at(1).toByteArray()), QString());
}

TAVREX_TEST_MAIN(tst_WeekPeriodEditors)
#include "tst_weekperiodeditors.moc"
