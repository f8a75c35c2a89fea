/*
 * Plays an operator's steps on the calendar pop-up and checks the single date-time it emits on OK,
 * along with its language, look, placement and hiding. A test with a _data twin runs once per row
 * of the table the twin fills. QtTest calls init and cleanup around every run, so rows start from
 * a new work directory and no clock override. Language and today's date reach the pop-up through
 * the settings file and CoreClock, so tests that change them do so before constructing it.
 */
#include "CoreClock.h"
#include "GlobalDataCenter.h"
#include "HCalendarWidget.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

namespace {
QPushButton *calendarButton(const HCalendarWidget &popup, const QString &text)
{
    for (QPushButton *button : popup.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Freezes the clock at local noon, far enough from either midnight that a shift of an hour or two
// stays on the wanted day. The lambda keeps its own copy of the seconds because it outlives this
// call.
void setToday(const QDate &date)
{
    const qint64 secs = QDateTime(date, QTime(12, 0)).toSecsSinceEpoch();
    CoreClock::setOverride([secs] { return secs; });
}

// The QSettings object is local, so its destructor writes the value out before this returns and a
// pop-up built next can read it.
void writeLanguage(int lang)
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/syslang"), lang);
}
} // namespace

class tst_Calendar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshPopupGivesSelectedDateAtNoon();
    void operatorScripts_data();
    void operatorScripts();
    void languageChoosesTheLocale_data();
    void languageChoosesTheLocale();
    void leavingHidesExceptOntoTheMonthButton();
    void placementAndLook();
    void showsSixWeeksAndWholeDayNames_data();
    void showsSixWeeksAndWholeDayNames();

private:
    // Owned by init and cleanup; null outside a run. A pointer lets each run have a directory of
    // its own.
    TempWorkDir *m_dir = nullptr;
};

void tst_Calendar::init()
{
    m_dir = new TempWorkDir;
    writeLanguage(0);
}

// QtTest calls this after a failed check too, so a frozen clock cannot leak into the next run.
void tst_Calendar::cleanup()
{
    CoreClock::clearOverride();
    delete m_dir;
    m_dir = nullptr;
}

// With no setDateTime call, the expected time is 12:00. The date is compared with the calendar's
// own selection and not with a fixed day, so the result does not depend on when the test runs.
void tst_Calendar::freshPopupGivesSelectedDateAtNoon()
{
    HCalendarWidget popup;
    popup.show();
    QSignalSpy chosen(&popup, &HCalendarWidget::clicked);
    QTest::mouseClick(calendarButton(popup, "Ok"), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toDateTime(), QDateTime(popup.calendar()->selectedDate(), QTime(12, 0)));
    QVERIFY(!popup.isVisible());
}

// Each script is what an operator does between openings; the last step is OK.
// Steps: "open <date-time>", "click <date>", "time <hh:mm:ss>", "page <yyyy-MM>", "cancel", "ok".
void tst_Calendar::operatorScripts_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QDateTime>("emitted");

    const QDate may17(2024, 5, 17);
    const QDate jan31(2024, 1, 31);
    auto at = [](const char *text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); };

    QTest::newRow("opened and OK at once")
        << may17 << QStringList{"open 2024-05-10T08:30:00", "ok"} << at("2024-05-10T08:30:00");
    QTest::newRow("a day clicked, then the time changed")
        << may17 << QStringList{"open 2024-05-10T08:30:00", "click 2024-05-03", "time 09:15:00", "ok"}
        << at("2024-05-03T09:15:00");
    // No day is clicked, so the page gives year and month and today gives the day: July 2024 with
    // the 17th is 17 July. The 10 May selection drops out, but its time, 08:30, stays.
    QTest::newRow("browsed to another month")
        << may17 << QStringList{"open 2024-05-10T08:30:00", "page 2024-07", "ok"} << at("2024-07-17T08:30:00");
    // Today's 31st does not exist in February, so the day falls back to the month's last: 29 in
    // the leap year 2024.
    QTest::newRow("browsed to a month without today's day")
        << jan31 << QStringList{"open 2024-01-10T08:00:00", "page 2024-02", "ok"} << at("2024-02-29T08:00:00");
    QTest::newRow("browsed to a 30-day month")
        << jan31 << QStringList{"open 2024-01-10T08:00:00", "page 2024-04", "ok"} << at("2024-04-30T08:00:00");
    QTest::newRow("a day clicked after browsing wins")
        << may17 << QStringList{"open 2024-05-10T08:30:00", "page 2024-07", "click 2024-07-02", "ok"}
        << at("2024-07-02T08:30:00");
    QTest::newRow("cancel forgets the pick")
        << may17
        << QStringList{"open 2024-05-10T08:30:00", "click 2024-05-03", "cancel", "open 2024-05-10T08:30:00", "ok"}
        << at("2024-05-10T08:30:00");
    // Opening on 20 August turns the page as well. Counted as browsing, it would give 17 August
    // from today's day.
    QTest::newRow("opening on another month is not a pick")
        << may17 << QStringList{"open 2024-05-10T08:30:00", "open 2024-08-20T07:00:00", "ok"}
        << at("2024-08-20T07:00:00");
}

// One pop-up and one spy serve the whole script, so a pick left over from an earlier opening would
// show in the final date, and the count of one also proves that cancelling emits nothing.
void tst_Calendar::operatorScripts()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, steps);
    QFETCH(QDateTime, emitted);

    setToday(today);
    HCalendarWidget popup;
    QSignalSpy chosen(&popup, &HCalendarWidget::clicked);
    for (const QString &step : steps) {
        const QString verb = step.section(' ', 0, 0);
        const QString arg = step.section(' ', 1);
        if (verb == "open") {
            popup.setDateTime(QDateTime::fromString(arg, Qt::ISODate));
            popup.show();
        } else if (verb == "click") {
            const QDate date = QDate::fromString(arg, Qt::ISODate);
            // setSelectedDate does not emit clicked, so the signal is sent by hand; the selection
            // goes first so that a slot reading selectedDate sees the new day.
            popup.calendar()->setSelectedDate(date);
            emit popup.calendar()->clicked(date);
        } else if (verb == "time") {
            popup.timeEdit()->setTime(QTime::fromString(arg, QStringLiteral("hh:mm:ss")));
        } else if (verb == "page") {
            const QDate month = QDate::fromString(arg + "-01", Qt::ISODate);
            popup.calendar()->setCurrentPage(month.year(), month.month());
        } else if (verb == "cancel") {
            QTest::mouseClick(calendarButton(popup, "Cancel"), Qt::LeftButton);
            QVERIFY(!popup.isVisible());
        } else {
            // A misspelt verb ends up here and fails, so it cannot pass for a click on Ok.
            QCOMPARE(verb, QStringLiteral("ok"));
            QTest::mouseClick(calendarButton(popup, "Ok"), Qt::LeftButton);
        }
    }
    QCOMPARE(chosen.count(), 1);
    const QDateTime got = chosen.first().first().toDateTime();
    QVERIFY2(got.isValid(), "OK must always give a valid date-time");
    QCOMPARE(got, emitted);
    QVERIFY(!popup.isVisible());
}

void tst_Calendar::languageChoosesTheLocale_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("language");

    QTest::newRow("0 English") << 0 << int(QLocale::English);
    QTest::newRow("1 Chinese") << 1 << int(QLocale::Chinese);
    // QLocale() is the process's default locale, so what this row expects follows the machine's
    // settings.
    QTest::newRow("2 default") << 2 << int(QLocale().language());
}

void tst_Calendar::languageChoosesTheLocale()
{
    QFETCH(int, lang);
    QFETCH(int, language);

    writeLanguage(lang);
    HCalendarWidget popup;
    QCOMPARE(int(popup.calendar()->locale().language()), language);
    if (lang == 0)
        QCOMPARE(popup.calendar()->locale().monthName(3), QStringLiteral("March"));
}

void tst_Calendar::leavingHidesExceptOntoTheMonthButton()
{
    const QPoint previous = QCursor::pos();
    // The test moves the real pointer; the guard puts it back even when a failed check returns
    // early.
    auto restore = qScopeGuard([previous] { QCursor::setPos(previous); });

    HCalendarWidget popup;
    popup.move(100, 100);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    auto *monthButton = popup.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(monthButton);

    // A Leave event carries no position, so the pointer has to be in place before the event is
    // sent.
    QCursor::setPos(monthButton->mapToGlobal(monthButton->rect().center()));
    QEvent leaveOnto(QEvent::Leave);
    QApplication::sendEvent(&popup, &leaveOnto);
    QVERIFY(popup.isVisible());

    QCursor::setPos(popup.mapToGlobal(QPoint(popup.width() + 50, 10)));
    QEvent leaveOut(QEvent::Leave);
    QApplication::sendEvent(&popup, &leaveOut);
    QVERIFY(!popup.isVisible());
}

void tst_Calendar::placementAndLook()
{
    HCalendarWidget popup;
    // At least 288 x 220, and no resizing by hand.
    QVERIFY(popup.width() >= 288 && popup.height() >= 220);
    QCOMPARE(popup.minimumSize(), popup.maximumSize());
    QCOMPARE(popup.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    QCOMPARE(popup.windowModality(), Qt::ApplicationModal);
    QCOMPARE(popup.timeEdit()->displayFormat(), QStringLiteral("hh:mm:ss"));
    QCOMPARE(popup.timeEdit()->time(), QTime(12, 0));
    QCOMPARE(popup.calendar()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QCOMPARE(calendarButton(popup, "Ok")->width(), 80);

    popup.moveBeside(QPoint(900, 300));
    // The pop-up's right edge lands 20 pixels left of the given point: a width of 300 would put it
    // at x = 580.
    QCOMPARE(popup.pos(), QPoint(900 - popup.width() - 20, 300));
}

// The pop-up was too small for its calendar: the sixth week was cut off and
// the day names were shortened to "M..." and "W...".
void tst_Calendar::showsSixWeeksAndWholeDayNames_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Chinese") << 1;
}

void tst_Calendar::showsSixWeeksAndWholeDayNames()
{
    QFETCH(int, language);
    writeLanguage(language);
    HCalendarWidget popup;
    // March 2024 starts on a Friday and runs into a sixth week.
    popup.setDateTime(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    auto *view = popup.calendar()->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    const QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 7); // the day names, then six weeks
    // Cells may carry a font of their own; without one they are measured in the view's font.
    const auto fontOf = [view](const QModelIndex &index) {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : view->font();
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        const int bottom = view->rowViewportPosition(row) + view->rowHeight(row);
        QVERIFY2(bottom <= view->viewport()->height(), qPrintable(QStringLiteral("row %1 is cut").arg(row)));
        QVERIFY(view->rowHeight(row) >= QFontMetrics(fontOf(model->index(row, 0))).height());
    }
    // The cell draws its text inside a small margin on either side.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex header = model->index(0, column);
        const QString name = header.data().toString();
        QVERIFY(!name.isEmpty());
        // Compares the unshortened name's width with the column less both margins: a 48-pixel
        // column with margins of 6 leaves 42 for the text.
        QVERIFY2(QFontMetrics(fontOf(header)).horizontalAdvance(name) <= view->columnWidth(column) - margins,
                 qPrintable(name));
    }
}

TAVREX_TEST_MAIN(tst_Calendar)
#include "tst_calendar.moc"
