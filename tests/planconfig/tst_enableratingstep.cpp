// The level, enable and week-schedule step of the event-plan wizard, driven
// through its controls against the event-plan manager's edit data.

#include "DisarmSetBar.h"
#include "DisarmSetWidget.h"
#include "EnableRatingWidget.h"
#include "EventPlanManage.h"
#include "MessageBoxRecorder.h"
#include "MessageCenter.h"
#include "QuarterRuns.h"
#include "SelectTimeWidget.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The buffer holds seven days of 96 quarter-hours, one byte each, 672 in all. The manager gets a
// bare pointer with no length, so the array has to be a whole week long before the call.
QByteArray editSchedule()
{
    QByteArray out(672, '\0');
    EventPlanManage::instance()->editSchedule(reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

// "day:runs" per day that has armed quarters, e.g. "1:0-3 3:40-50".
QString describe(const QByteArray &week)
{
    // Day d starts at byte d * 96 and is printed counting from 1, so bytes 192 to 287 are day 3.
    // Days with no armed quarter are left out, and an empty week gives an empty string.
    QStringList days;
    for (int d = 0; d < 7; ++d) {
        const QString runs = QuarterRuns::runs(week.mid(d * 96, 96));
        if (!runs.isEmpty())
            days << QStringLiteral("%1:%2").arg(d + 1).arg(runs);
    }
    return days.join(QLatin1Char(' '));
}

// Builds the week that describe() would print. The entry "3:40-50" fills bytes 192 to 287, and
// days without an entry stay zero. Each replacement has to be 96 bytes long as well, or the days
// after it would shift.
QByteArray week(const QStringList &dayRuns)
{
    QByteArray out(672, '\0');
    for (const QString &entry : dayRuns) {
        const int day = entry.section(QLatin1Char(':'), 0, 0).toInt();
        out.replace((day - 1) * 96, 96, QuarterRuns::bytes(entry.section(QLatin1Char(':'), 1)));
    }
    return out;
}

// Saves a plan through the manager's edit data and returns its ID, or -1 if saving fails. The ID
// comes from the copy taken out of the cleared edit data, so that copy is changed and handed back
// instead of a blank plan.
int storeRatedPlan(int level, bool active, const QByteArray &schedule)
{
    EventPlanManage *m = EventPlanManage::instance();
    m->setEditMode(1);
    m->clearEditData();
    EventPlanDBInfo plan;
    m->copyEditPlan(plan);
    setStoreText(plan.Name, QStringLiteral("Night shift"));
    plan.AlarmType = 3;
    plan.Level = level;
    plan.Active = active ? 1 : 0;
    // Copies as many bytes as the plan's array holds, so the schedule passed in must be at least
    // that long; week() returns 672.
    std::memcpy(plan.Time, schedule.constData(), sizeof plan.Time);
    m->setEditPlan(plan);
    return m->saveNewPlan() == 0 ? plan.ID : -1;
}

} // namespace

class tst_EnableRatingStep : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newPlanConfirmedUnchanged();
    void modifiedPlanShowsAndKeepsItsChoices();
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void previousKeepsTheChoicesOnThePage();
    void periodDialogAppliesToTheChosenDays_data();
    void periodDialogAppliesToTheChosenDays();

private:
    // Held from init() to cleanup(), where it is let go only after both singletons have been
    // released.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_EnableRatingStep::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    EventPlanManage::instance()->setEditMode(1);
}

void tst_EnableRatingStep::cleanup()
{
    EventPlanManage::release();
    MessageCenter::release();
    m_dir.reset();
}

// Confirming a page built on cleared edit data stores what it shows: the last of the four levels
// (index 3), not enabled, and a full week.
void tst_EnableRatingStep::newPlanConfirmedUnchanged()
{
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    EnableRatingWidget page;
    QCOMPARE(page.levelBox()->count(), 4);
    QCOMPARE(page.levelBox()->currentText(), QStringLiteral("Notification"));
    QVERIFY(!page.enableBox()->isChecked());

    QSignalSpy finished(&page, &EnableRatingWidget::finish);
    page.confirmButton()->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m->editLevel(), 3);
    QCOMPARE(m->editActive(), false);
    // Compares the raw bytes, because describe() shows only which quarters are armed and not the
    // value they hold.
    QCOMPARE(editSchedule(), QByteArray(672, char(0xAF)));
}

// A stored plan opens with its level, enable state and schedule, and
// confirming without changes stores them as they were.
void tst_EnableRatingStep::modifiedPlanShowsAndKeepsItsChoices()
{
    // Mixes the cases a bar must show: a day with runs at both ends, a run in the middle, a full
    // day and days with nothing. Quarters 0-3 are the first hour and 92-95 the last.
    const QByteArray stored = week({QStringLiteral("1:0-3,92-95"), QStringLiteral("3:40-50"),
                                    QStringLiteral("6:0-95")});
    const int id = storeRatedPlan(1, true, stored);
    QVERIFY(id > 0);

    EventPlanManage *m = EventPlanManage::instance();
    // The plan must be loaded into the edit data before the page is built, since the page already
    // shows its values right after construction.
    m->beginModifyPlan(id);
    EnableRatingWidget page;
    QCOMPARE(page.levelBox()->currentText(), QStringLiteral("Important"));
    QVERIFY(page.enableBox()->isChecked());
    QCOMPARE(QuarterRuns::runs(page.weekEditor()->bar(1)->cells()), QStringLiteral("0-3,92-95"));
    QCOMPARE(QuarterRuns::runs(page.weekEditor()->bar(2)->cells()), QString());
    QCOMPARE(QuarterRuns::runs(page.weekEditor()->bar(6)->cells()), QStringLiteral("0-95"));

    page.confirmButton()->click();
    // Confirming only fills the edit data. The plan is then saved and read back by its ID, so both
    // steps are checked against the stored week.
    QCOMPARE(describe(editSchedule()), describe(stored));
    QCOMPARE(m->saveModifiedPlan(), 0);

    EventPlanDBInfo back;
    back.ID = id;
    QCOMPARE(m->queryPlan(back), 0);
    QCOMPARE(back.Level, 1);
    QCOMPARE(back.Active, 1);
    QCOMPARE(describe(QByteArray(reinterpret_cast<const char *>(back.Time), 672)), describe(stored));
}

// Any answer but No cancels the wizard.
void tst_EnableRatingStep::cancelAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("Yes") << int(ZMessageBox::Yes) << true;
    QTest::newRow("No") << int(ZMessageBox::No) << false;
    // Ok is not among the buttons offered, so this row covers an answer that is neither Yes nor
    // No.
    QTest::newRow("closed otherwise") << int(ZMessageBox::Ok) << true;
}

void tst_EnableRatingStep::cancelAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, cancelled);

    MessageBoxRecorder boxes(answer);
    EnableRatingWidget page;
    QSignalSpy cancel(&page, &EnableRatingWidget::cancel);
    page.cancelButton()->click();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Are you sure to cancel?")});
    QCOMPARE(boxes.buttons.first(), int(ZMessageBox::Yes | ZMessageBox::No));
    QCOMPARE(cancel.count(), cancelled ? 1 : 0);
}

// Going back signals the wizard but leaves the edit data alone; the choices live in the page's
// controls, survive hiding and showing, and are written on confirm.
void tst_EnableRatingStep::previousKeepsTheChoicesOnThePage()
{
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    EnableRatingWidget page;
    page.levelBox()->setCurrentIndex(0);
    page.enableBox()->click();
    // Sets the whole of day 4, so only quarters 10-20 stay armed there while the other six days
    // keep their full run.
    page.weekEditor()->bar(4)->setCells(QuarterRuns::bytes(QStringLiteral("10-20")));

    QSignalSpy back(&page, &EnableRatingWidget::preStep);
    page.previousButton()->click();
    QCOMPARE(back.count(), 1);
    QCOMPARE(m->editLevel(), -1);   // nothing written yet
    page.hide();
    page.show();

    page.confirmButton()->click();
    QCOMPARE(m->editLevel(), 0);
    QCOMPARE(m->editActive(), true);
    QCOMPARE(describe(editSchedule()),
             QStringLiteral("1:0-95 2:0-95 3:0-95 4:10-20 5:0-95 6:0-95 7:0-95"));
}

void tst_EnableRatingStep::periodDialogAppliesToTheChosenDays_data()
{
    QTest::addColumn<bool>("allWeek");
    QTest::addColumn<QString>("after");
    // 8:00 is quarter 32 and 12:00 is quarter 48, where the period ends, so the last armed quarter
    // is 47.
    QTest::newRow("the bar's day") << false << "1:0-95 2:0-95 3:32-47 4:0-95 5:0-95 6:0-95 7:0-95";
    QTest::newRow("all week") << true << "1:32-47 2:32-47 3:32-47 4:32-47 5:32-47 6:32-47 7:32-47";
}

void tst_EnableRatingStep::periodDialogAppliesToTheChosenDays()
{
    QFETCH(bool, allWeek);
    QFETCH(QString, after);

    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    EnableRatingWidget page;
    DisarmSetWidget *editor = page.weekEditor();
    // Narrows day 1 on its bar only, so that the next check can tell the bars' state from the
    // default full week.
    editor->bar(1)->setCells(QuarterRuns::bytes(QStringLiteral("0-3")));

    editor->bar(3)->settingsButton()->click();
    // Opening the dialog writes the bars' schedule into the edit data first.
    QCOMPARE(describe(editSchedule()), QStringLiteral("1:0-3 2:0-95 3:0-95 4:0-95 5:0-95 6:0-95 7:0-95"));
    // The guarded pointer turns null when the dialog is destroyed, which the wait after OK relies
    // on.
    QPointer<SelectTimeWidget> dialog = editor->periodDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Day boxes count from 0 and bars from 1, so box 2 belongs to the day of bar 3.
    QVERIFY(dialog->dayBox(2)->isChecked());
    QVERIFY(dialog->allDayBox()->isChecked());

    dialog->allDayBox()->click();
    dialog->startField(0)->setTime(QTime(8, 0));
    dialog->endField(0)->setTime(QTime(12, 0));
    if (allWeek)
        dialog->allWeekBox()->click();
    dialog->okButton()->click();
    QTRY_VERIFY(!dialog);

    page.confirmButton()->click();
    QString expected = after;
    // With only day 3 chosen, day 1 keeps the run set on its bar earlier; with all week chosen,
    // the dialog's period replaces it.
    if (!allWeek)
        expected.replace(QStringLiteral("1:0-95"), QStringLiteral("1:0-3"));
    QCOMPARE(describe(editSchedule()), expected);
}

TAVREX_TEST_MAIN(tst_EnableRatingStep)
#include "tst_enableratingstep.moc"
