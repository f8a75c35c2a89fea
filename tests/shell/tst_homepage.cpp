// The home page: tiles by layout mode, the statistics periods, the counts
// from the alarm store into the chart, the skins, and the page frame.
#include "BarChart.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "ContentWidget.h"
#include "DistroChartItem.h"
#include "EventDBInfo.h"
#include "GlobalDataCenter.h"
#include "HomeWidget.h"
#include "PushButton.h"
#include "SkinButtonWidget.h"
#include "SkinPhoto.h"
#include "SkinTone.h"
#include "SkinToolButton.h"
#include "SqlEventDatabase.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <qwt_abstract_scale_draw.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// One question put to the alarm counter that makeContent() installs: the type code and the two
// ends of the time span as text. Calls are kept in the order they arrive, so a test can check both
// what was asked and how often.
struct CountCall
{
    int type;
    QString start;
    QString end;
};

// Relative luminance by the WCAG formula, from 0.0 for black to 1.0 for white. The three weights
// add up to 1, and they apply to linear light, so each channel is linearised before it is
// weighted.
double luminance(QRgb rgb)
{
    const auto linear = [](int c) {
        // A channel of 0 to 255 becomes 0 to 1 and is then freed of the sRGB curve, which is a
        // straight line near black and a power curve above it.
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// WCAG contrast ratio, the same whichever colour comes first. Equal colours give 1.0 and black on
// white gives (1 + 0.05) / (0 + 0.05) = 21, which is why the searches for a best contrast below
// start at 1.0.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Where the chart's label axis draws each caption, reached through a member
// pointer.
struct LabelPlacement : QwtScaleDraw
{
    using QwtScaleDraw::labelTransformation;
};

// How far apart two captions drawn at one angle are: the larger of their
// distances along their lines and across them (negative where they overlap).
double apart(const QPolygonF &a, const QPolygonF &b)
{
    // Corners 0 and 1 are the ends of the caption's top edge, because the polygon is mapped from
    // an unturned rectangle whose corners start at top left and go to top right. The edge
    // therefore gives the direction of the text line, slanted or not.
    const QLineF along(a.at(0), a.at(1));
    // A zero-length edge has no direction and would divide by zero, so the horizontal stands in
    // for it.
    const QPointF u = along.length() > 0 ? QPointF(along.dx(), along.dy()) / along.length() : QPointF(1, 0);
    const QPointF n(-u.y(), u.x());
    double best = -1e9;
    // Both shapes are projected on the text direction and on its normal. Two rectangles at the
    // same angle need no other axes to be told apart; at different angles the axes of b would have
    // to be tried as well.
    for (const QPointF &axis : {u, n}) {
        double aLow = 1e9, aHigh = -1e9, bLow = 1e9, bHigh = -1e9;
        for (const QPointF &p : a) {
            const double d = QPointF::dotProduct(p, axis);
            aLow = qMin(aLow, d);
            aHigh = qMax(aHigh, d);
        }
        for (const QPointF &p : b) {
            const double d = QPointF::dotProduct(p, axis);
            bLow = qMin(bLow, d);
            bHigh = qMax(bHigh, d);
        }
        // One of the two differences is the gap when the projections are apart, and both are
        // negative when they overlap. With a at 0..30 and b at 34..60 they are 4 and -60, so the
        // gap is 4; with b starting at 25 they are -5 and -60, so the result is -5.
        best = qMax(best, qMax(bLow - aHigh, aLow - bHigh));
    }
    return best;
}

// Stores the layout mode in the client's configuration file. The QSettings object writes its
// changes out when it goes out of scope, so the value is in the file once this returns. Call it
// before the content widget is made.
void writeLayout(int mode)
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/syslayout"), mode);
}

} // namespace

// Qt Test runs init() and cleanup() around every test function, and around every row where a
// function has a _data partner. Each run so begins with its own working folder and ends with the
// shared singletons released, which keeps skins, settings and alarms of one test out of the next.
class tst_HomePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void periodRange_data();
    void periodRange();
    void tilesByLayoutMode_data();
    void tilesByLayoutMode();
    void tilesAndToolsEmitTheirSignals_data();
    void tilesAndToolsEmitTheirSignals();
    void recountAsksForFiveTypes();
    void negativeCountsAreZero();
    void choosingThePeriodAgainRecounts();
    void timerRecountsEveryFiveMinutes();
    void noRecountWhileRestarting();
    void countsComeFromTheAlarmStore();
    void switchesLookWithTheSkin();
    void homePageForwardsItsSignals();
    void skinsKeepTheToolkitReadable_data();
    void skinsKeepTheToolkitReadable();
    void chartCaptionsStandApart_data();
    void chartCaptionsStandApart();
    void photoSkinKeepsTheChartAndToolkitLegible_data();
    void photoSkinKeepsTheChartAndToolkitLegible();
    void photoSkinShowsThroughTheChartCanvas_data();
    void photoSkinShowsThroughTheChartCanvas();

private:
    // The client's own style sheet on the application, as the client sets it
    // before its first window.
    static void useClientSheet();
    // A photo an operator might make a skin of, in the working folder.
    static QString writePhoto(const QColor &from, const QColor &to);
    // Chooses the photo as the skin and waits until it is read.
    static void readPhotoSkin(const QString &path);
    std::unique_ptr<ContentWidget> makeContent(QList<CountCall> *calls = nullptr, int answer = 0);

    // Owns the working folder of the running test, from init() until the last step of cleanup().
    std::unique_ptr<TempWorkDir> m_dir;
};

// The working folder has to exist before the theme's default file is installed. If a check here
// fails, Qt Test skips the test function itself.
void tst_HomePage::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(Theme::installDefaultFile());
}

// Runs after failed tests too. The singletons are released first and the folder goes last, so that
// whatever they do on release still finds the folder in place.
void tst_HomePage::cleanup()
{
    SqlEventDatabase::release();
    GlobalDataCenter::release();
    Theme::release();
    CCommon::release();
    m_dir.reset();
}

// A failed check in here leaves this helper but not the test that called it, so callers ask
// QTest::currentTestFailed() afterwards. The sheet applies to the whole application and stays
// until it is set back, which callers do with a scope guard.
void tst_HomePage::useClientSheet()
{
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// The check macros leave a function with a plain return, which does not compile where a value is
// returned. The failure is therefore recorded by hand, and the path is handed back either way.
QString tst_HomePage::writePhoto(const QColor &from, const QColor &to)
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("photo.jpg"));
    if (!SkinPhoto::write(path, from, to))
        QTest::qFail("the photo was not written", __FILE__, __LINE__);
    return path;
}

// QSignalSpy::wait() counts an emission that arrives while it runs the event loop, not an earlier
// one. The helper thus relies on a photo being announced some time after setSkinPath() returns,
// unlike the built-in skins, whose effect switchesLookWithTheSkin() checks right after the call.
void tst_HomePage::readPhotoSkin(const QString &path)
{
    QSignalSpy changed(Theme::instance(), &Theme::changedToDefaultSkin);
    Theme::instance()->setSkinPath(path);
    QVERIFY(changed.wait(60000));
    // The signal's argument tells whether the change led to the default skin, so false means the
    // photo was taken up.
    QCOMPARE(changed.last().at(0).toBool(), false);
}

std::unique_ptr<ContentWidget> tst_HomePage::makeContent(QList<CountCall> *calls, int answer)
{
    auto content = std::make_unique<ContentWidget>();
    content->setAlarmCounter([calls, answer](int type, const QString &start, const QString &end) {
        if (calls)
            calls->append({type, start, end});
        return answer;
    });
    return content;
}

// The moment "now" is a column, so the expected ranges do not depend on the day the test runs. The
// rows sit on the edges where calendar arithmetic goes wrong: both ends of a week, a change of
// year, and the length of a month.
void tst_HomePage::periodRange_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    const QTime noon(12, 30, 5);
    QTest::newRow("today") << int(ContentWidget::Today) << QDateTime(QDate(2024, 5, 15), noon)
                           << "2024-05-15 00:00:00" << "2024-05-15 23:59:59";
    // 15 May 2024 is a Wednesday: two days back is Monday the 13th and four days on is Sunday the
    // 19th.
    QTest::newRow("week from a Wednesday") << int(ContentWidget::Week) << QDateTime(QDate(2024, 5, 15), noon)
                                           << "2024-05-13 00:00:00" << "2024-05-19 23:59:59";
    // The first moment of a Monday already belongs to the week it opens.
    QTest::newRow("week from a Monday") << int(ContentWidget::Week) << QDateTime(QDate(2024, 5, 13), QTime(0, 0))
                                        << "2024-05-13 00:00:00" << "2024-05-19 23:59:59";
    // Sunday closes the week and does not open the next one, even in its last second: the start
    // lies six days back, on the 13th.
    QTest::newRow("week from a Sunday") << int(ContentWidget::Week) << QDateTime(QDate(2024, 5, 19), QTime(23, 59, 59))
                                        << "2024-05-13 00:00:00" << "2024-05-19 23:59:59";
    // 1 January 2025 is a Wednesday, so its week starts two days earlier in the old year.
    QTest::newRow("week across a year") << int(ContentWidget::Week) << QDateTime(QDate(2025, 1, 1), noon)
                                        << "2024-12-30 00:00:00" << "2025-01-05 23:59:59";
    QTest::newRow("leap February") << int(ContentWidget::Month) << QDateTime(QDate(2024, 2, 10), noon)
                                   << "2024-02-01 00:00:00" << "2024-02-29 23:59:59";
    QTest::newRow("plain February") << int(ContentWidget::Month) << QDateTime(QDate(2023, 2, 10), noon)
                                    << "2023-02-01 00:00:00" << "2023-02-28 23:59:59";
    // On the last day of a month the range must still be that of the running month.
    QTest::newRow("March") << int(ContentWidget::Month) << QDateTime(QDate(2024, 3, 31), noon)
                           << "2024-03-01 00:00:00" << "2024-03-31 23:59:59";
}

void tst_HomePage::periodRange()
{
    QFETCH(int, period);
    QFETCH(QDateTime, now);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QPair<QString, QString> range = ContentWidget::periodRange(period, now);
    QCOMPARE(range.first, start);
    QCOMPARE(range.second, end);
}

// A row lists the tiles that are shown, and all others must be hidden. Modes 0, 1 and 2 share the
// six tiles of mode 0; mode 1 adds visitors and profile, mode 2 adds the two face tiles and the
// gate guard.
void tst_HomePage::tilesByLayoutMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("shown");
    using C = ContentWidget;
    QTest::newRow("mode 0") << 0
                            << QList<int>{C::LiveTile, C::EventCenterTile, C::PlaybackTile, C::EventHandleTile,
                                          C::PlanConfigTile, C::ResourceTile};
    QTest::newRow("mode 1") << 1
                            << QList<int>{C::LiveTile, C::EventCenterTile, C::PlaybackTile, C::EventHandleTile,
                                          C::VisitorTile, C::PlanConfigTile, C::ResourceTile, C::ProfileTile};
    QTest::newRow("mode 2") << 2
                            << QList<int>{C::LiveTile, C::EventCenterTile, C::FaceMatchTile, C::PlaybackTile,
                                          C::EventHandleTile, C::FaceSearchTile, C::GateGuardTile, C::PlanConfigTile,
                                          C::ResourceTile};
    // A mode the page does not know shows no tile at all, yet layoutMode() still reports the
    // number as it was stored.
    QTest::newRow("unknown mode") << 7 << QList<int>{};
}

void tst_HomePage::tilesByLayoutMode()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, shown);
    // The mode reaches the widget through the configuration file alone, so it has to be written
    // before the widget is made.
    writeLayout(mode);
    auto content = makeContent();
    QCOMPARE(content->layoutMode(), mode);
    // The page is not shown in this test, so isVisible() would be false for every tile. isHidden()
    // tells a tile's own state whatever its parent does. The loop counts on the tile values
    // running from 0 up to TileCount without gaps.
    for (int i = 0; i < ContentWidget::TileCount; ++i)
        QVERIFY2(content->tile(ContentWidget::Tile(i))->isHidden() == !shown.contains(i), qPrintable(QString::number(i)));
    // The texts must be there in every mode, also on a tile the mode hides, such as the visitor
    // tile in mode 0.
    QCOMPARE(content->tile(ContentWidget::LiveTile)->title(), QStringLiteral("Realtime Video"));
    QCOMPARE(content->tile(ContentWidget::VisitorTile)->description(), QStringLiteral("Access Management"));
}

// The signals are given as SIGNAL() strings so that one test body can watch a different signal in
// each row. A tile row leaves the tool text empty; a toolkit row has -1 for the tile and is found
// by its text.
void tst_HomePage::tilesAndToolsEmitTheirSignals_data()
{
    QTest::addColumn<int>("tile");      // -1: a toolkit entry
    QTest::addColumn<QString>("tool");  // the toolkit entry's text
    QTest::addColumn<QByteArray>("signal");
    using C = ContentWidget;
    QTest::newRow("live") << int(C::LiveTile) << QString() << QByteArray(SIGNAL(showRealMonitorDlg()));
    QTest::newRow("event centre") << int(C::EventCenterTile) << QString() << QByteArray(SIGNAL(showEventCenterDlg()));
    QTest::newRow("playback") << int(C::PlaybackTile) << QString() << QByteArray(SIGNAL(showRecordPlaybackDlg()));
    QTest::newRow("event handling") << int(C::EventHandleTile) << QString() << QByteArray(SIGNAL(showEventDealwithDlg()));
    QTest::newRow("plan config") << int(C::PlanConfigTile) << QString() << QByteArray(SIGNAL(showPlanningConfigDlg()));
    QTest::newRow("resources") << int(C::ResourceTile) << QString() << QByteArray(SIGNAL(showResourseConfigDlg()));
    QTest::newRow("face match") << int(C::FaceMatchTile) << QString() << QByteArray(SIGNAL(showRealtimeFaceVerifyDialog()));
    QTest::newRow("face search") << int(C::FaceSearchTile) << QString() << QByteArray(SIGNAL(showSearchFaceVerifyDialog()));
    QTest::newRow("gate guard") << int(C::GateGuardTile) << QString() << QByteArray(SIGNAL(showGateGuardDialog()));
    QTest::newRow("visitors") << int(C::VisitorTile) << QString() << QByteArray(SIGNAL(showVistorDlg()));
    QTest::newRow("profile") << int(C::ProfileTile) << QString() << QByteArray(SIGNAL(showProfileDlg()));
    QTest::newRow("users") << -1 << "User Config" << QByteArray(SIGNAL(showUserManageDlg()));
    QTest::newRow("basic") << -1 << "Basic Config" << QByteArray(SIGNAL(showBasicSetupDlg()));
    QTest::newRow("sub-stations") << -1 << "Sub-station Config" << QByteArray(SIGNAL(showSlaveSetup()));
    QTest::newRow("version") << -1 << "Version Info" << QByteArray(SIGNAL(showVersionSetupDlg()));
}

void tst_HomePage::tilesAndToolsEmitTheirSignals()
{
    QFETCH(int, tile);
    QFETCH(QString, tool);
    QFETCH(QByteArray, signal);
    // Neither a layout mode nor a shown window is needed: QTest delivers the click straight to the
    // picture button, so tiles that the current mode hides are covered as well.
    auto content = makeContent();
    QSignalSpy spy(content.get(), signal.constData());
    // A SIGNAL() string is looked up at run time. A misspelt one makes the spy invalid, and
    // without this check it would look like a click that had no effect.
    QVERIFY(spy.isValid());
    if (tile >= 0) {
        QTest::mouseClick(content->tile(ContentWidget::Tile(tile))->pictureButton(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, 10));
        QCOMPARE(spy.count(), 1);
        return;
    }
    // The entries are told apart by their visible text, so this works on the untranslated texts,
    // with no translator installed.
    SkinToolButton *entry = nullptr;
    for (SkinToolButton *candidate : content->findChildren<SkinToolButton *>()) {
        if (candidate->text() == tool)
            entry = candidate;
    }
    QVERIFY(entry);
    QTest::mouseClick(entry->pictureButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A tile's signal must be out by the time the click returns, whereas a toolkit entry may emit
    // later from the event loop, so this comparison is repeated for a while.
    QTRY_COMPARE(spy.count(), 1);
}

void tst_HomePage::recountAsksForFiveTypes()
{
    QList<CountCall> calls;
    auto content = makeContent(&calls, 6);
    content->periodBox()->setCurrentIndex(ContentWidget::Month);
    // Setting the index from code does not emit the combo box's textActivated, so the five calls
    // counted below all come from this one slot. It takes the period from the box, whose index 2
    // lines up with ContentWidget::Month.
    content->onSlotTimerEvent();
    QCOMPARE(calls.size(), 5);
    // This is the order of the questions, not of the bars, which run 2, 4, 3, 5, 300. With one
    // answer for all types the values checked here cannot show a mix-up between bars;
    // countsComeFromTheAlarmStore() can.
    const QList<int> types{3, 2, 4, 5, 300};
    const QPair<QString, QString> month = ContentWidget::periodRange(ContentWidget::Month, QDateTime::currentDateTime());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(calls.at(i).type, types.at(i));
        QCOMPARE(calls.at(i).start, month.first);
        QCOMPARE(calls.at(i).end, month.second);
    }
    QCOMPARE(content->chart()->chartItem()->values(), QVector<double>(5, 6.0));
}

void tst_HomePage::negativeCountsAreZero()
{
    auto content = makeContent(nullptr, -1);
    // The slot is called with a range of its own, past the period box. A counter answering -1 must
    // leave empty bars and not draw them below the axis.
    content->onSlotShowHistogram(QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("2024-01-01 23:59:59"));
    QCOMPARE(content->chart()->chartItem()->values(), QVector<double>(5, 0.0));
    // With every bar at zero the value axis still gets a usable range, up to 100.
    QCOMPARE(content->chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 100.0);
}

void tst_HomePage::choosingThePeriodAgainRecounts()
{
    QList<CountCall> calls;
    auto content = makeContent(&calls);
    QCOMPARE(content->periodBox()->currentIndex(), 0);
    QCOMPARE(content->periodBox()->count(), 3);
    // textActivated is what the box emits when the user picks an entry, even the one already
    // selected, where currentIndexChanged would stay silent. Two picks of "Today" ask for five
    // types each, hence ten calls.
    emit content->periodBox()->textActivated(QStringLiteral("Today"));
    emit content->periodBox()->textActivated(QStringLiteral("Today"));
    QCOMPARE(calls.size(), 10);
    const QPair<QString, QString> today = ContentWidget::periodRange(ContentWidget::Today, QDateTime::currentDateTime());
    QCOMPARE(calls.last().start, today.first);
}

void tst_HomePage::timerRecountsEveryFiveMinutes()
{
    QList<CountCall> calls;
    auto content = makeContent(&calls);
    QCOMPARE(content->refreshTimer()->interval(), 300000);
    QVERIFY(content->refreshTimer()->isActive());
    // QTimer::timeout is a private signal that other classes cannot emit, so it is invoked by name
    // instead of waiting 300000 ms. The direct connection runs it before the call returns, and the
    // calls can be counted at once.
    QVERIFY(QMetaObject::invokeMethod(content->refreshTimer(), "timeout", Qt::DirectConnection));
    QCOMPARE(calls.size(), 5);
}

void tst_HomePage::noRecountWhileRestarting()
{
    QList<CountCall> calls;
    auto content = makeContent(&calls);
    // The flag lives in the CCommon singleton. Should the check before the reset fail, cleanup()
    // still releases the singleton, so the flag does not reach the next test.
    CCommon::instance()->SetAppRebooting(true);
    content->onSlotTimerEvent();
    QCOMPARE(calls.size(), 0);
    CCommon::instance()->SetAppRebooting(false);
    // The recount missed while restarting is dropped and not made up for: five calls afterwards,
    // not ten.
    content->onSlotTimerEvent();
    QCOMPARE(calls.size(), 5);
}

void tst_HomePage::countsComeFromTheAlarmStore()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString lastYear = QDate::currentDate().addYears(-1).toString(QStringLiteral("yyyy-MM-dd"));
    struct Row
    {
        int type;
        QString time;
    };
    // Two alarms of type 2, one of type 3 and one of type 5 fall on today. Types 50 and 200 are
    // both counted under the last bar, there is none of type 4, and last year's alarm lies outside
    // the period. That gives 2, 0, 1, 1, 2 in bar order.
    const QList<Row> rows{{2, today + " 08:00:00"}, {2, today + " 09:00:00"}, {3, today + " 10:00:00"},
                          {5, today + " 11:00:00"}, {50, today + " 12:00:00"}, {200, today + " 12:30:00"},
                          {2, lastYear + " 08:00:00"}};
    SqlEventDatabase *store = SqlEventDatabase::instance();
    QVERIFY(store->isOpen());
    int chan = 0;
    for (const Row &row : rows) {
        EventDBInfo alarm;
        alarm.init();
        alarm.alarmtype = row.type;
        alarm.alarmlevel = 4;
        alarm.dev = 1;
        alarm.chan = ++chan;
        // qstrncpy ends the text with a zero byte even when it has to cut it to the size of the
        // array.
        qstrncpy(alarm.alarmtime, row.time.toLatin1().constData(), sizeof(alarm.alarmtime));
        store->insertAlarm(alarm);
        // insertAlarm() writes the new row's id back into the record, and a positive id shows that
        // the alarm was stored.
        QVERIFY2(alarm.id > 0, qPrintable(row.time));
    }

    ContentWidget content;
    const DistroChartItem *item = content.chart()->chartItem();
    // Bars: lost (2), block (4), motion (3), alarm (5), intelligent (300).
    QCOMPARE(item->values(), QVector<double>({2, 0, 1, 1, 2}));
    // The tallest bar is 2, and the axis ends at 10 rather than hugging it.
    QCOMPARE(content.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 10.0);
}

void tst_HomePage::switchesLookWithTheSkin()
{
    auto content = makeContent();
    const QList<QSplitter *> splitters = content->findChildren<QSplitter *>();
    QCOMPARE(splitters.size(), 2);
    SkinButtonWidget *live = content->tile(ContentWidget::LiveTile);
    SkinButtonWidget *events = content->tile(ContentWidget::EventCenterTile);

    QCOMPARE(live->picName(), QStringLiteral(":/toolWidget/monitor"));
    QCOMPARE(events->picName(), QStringLiteral(":/toolWidget/center"));
    for (QSplitter *splitter : splitters)
        QCOMPARE(splitter->handleWidth(), 5);

    // No event loop runs between this call and the checks, so a built-in skin has to take effect
    // before setSkinPath() returns.
    Theme::instance()->setSkinPath(QStringLiteral(":/skin/skin_2"));
    QCOMPARE(live->picName(), QStringLiteral(":/skin_toolWidget/monitor"));
    // Not just the folder changes here but the picture's name too, from "center" to "evtcenter",
    // so the path for a skin cannot be made by swapping the prefix alone.
    QCOMPARE(events->picName(), QStringLiteral(":/skin_toolWidget/evtcenter"));
    for (QSplitter *splitter : splitters)
        QCOMPARE(splitter->handleWidth(), 1);
    QVERIFY(content->periodBox()->styleSheet().contains(QLatin1String(":/common/down")));

    // The way back is tested as well: a tile or splitter that took on the skin's look must take
    // the default one again.
    Theme::instance()->setSkinPath(Theme::defaultSkinPath());
    QCOMPARE(live->picName(), QStringLiteral(":/toolWidget/monitor"));
    for (QSplitter *splitter : splitters)
        QCOMPARE(splitter->handleWidth(), 5);
}

void tst_HomePage::homePageForwardsItsSignals()
{
    HomeWidget home;
    QCOMPARE(home.content()->objectName(), QStringLiteral("content_widget"));
    QVERIFY(home.findChild<QWidget *>(QStringLiteral("center_widget")));
    home.content()->setAlarmCounter([](int, const QString &, const QString &) { return 0; });

    // The spies sit on the page, while the signals are emitted by its inner widgets, so a count of
    // 1 shows that the page passes the signal on exactly once.
    QSignalSpy live(&home, &HomeWidget::showRealMonitorDlg);
    QSignalSpy version(&home, &HomeWidget::showVersionSetupDlg);
    QSignalSpy alarm(&home, &HomeWidget::onClickedAlarm);
    QSignalSpy total(&home, &HomeWidget::onClickedTotal);
    QSignalSpy popup(&home, &HomeWidget::onClickedShutPopup);
    emit home.content()->showRealMonitorDlg();
    emit home.content()->showVersionSetupDlg();
    emit home.statusBar()->onClickedAlarm();
    emit home.statusBar()->onClickedTotal();
    emit home.statusBar()->onClickedShutPopup();
    QCOMPARE(live.count(), 1);
    QCOMPARE(version.count(), 1);
    QCOMPARE(alarm.count(), 1);
    QCOMPARE(total.count(), 1);
    // The page has a signal of the same name as the status bar's, but the bar's emission must not
    // come out of it.
    QCOMPARE(popup.count(), 0);
}

// On the darker skin pictures the toolkit's grey texts vanished: every text
// of the toolkit panel reaches a contrast of 4.5:1 against what is behind it,
// on every skin, as the main window paints it.
void tst_HomePage::skinsKeepTheToolkitReadable_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("built-in") << Theme::defaultSkinPath();
    for (int i = 1; i <= 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("skin %1").arg(i))) << QStringLiteral(":/skin/skin_%1").arg(i);
}

void tst_HomePage::skinsKeepTheToolkitReadable()
{
    QFETCH(QString, skin);
    // The skin is set before the page is made, so this tests the look the page is built with and
    // not a change of skin.
    Theme::instance()->setSkinPath(skin);
    const bool picture = !Theme::instance()->isDefaultSkin();
    HomeWidget home;
    home.content()->setAlarmCounter([](int, const QString &, const QString &) { return 0; });
    home.resize(1024, 678);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));

    // The main window's look behind the page: its skin picture over the
    // whole window (the page starts below the title bar), or its plain colour.
    const QPoint pageAt(0, 90);
    // The image covers the page plus the 90 pixels of title bar above it: 678 + 90 = 768 high. The
    // skin picture is stretched over that whole height, so leaving the bar out would put the wrong
    // part of it behind the toolkit.
    const QSize window = home.size() + QSize(0, pageAt.y());
    const auto render = [&] {
        QImage image(window, QImage::Format_RGB32);
        QPainter painter(&image);
        if (picture)
            painter.drawPixmap(image.rect(), Theme::instance()->skinPixmap(false));
        else
            image.fill(home.palette().color(QPalette::Window));
        // DrawChildren without DrawWindowBackground keeps the page's own background from covering
        // the skin painted just before.
        home.render(&painter, pageAt, QRegion(), QWidget::DrawChildren);
        return image;
    };

    QList<QLabel *> texts;
    for (SkinToolButton *tool : home.content()->findChildren<SkinToolButton *>())
        texts << tool->textLabel();
    QWidget *title = home.content()->findChild<QWidget *>(QStringLiteral("toolkitTitle"));
    QVERIFY(title);
    texts << title->findChild<QLabel *>();
    // The labels of four entries and the title. The count also keeps the loop below from passing
    // because it found nothing to check.
    QCOMPARE(texts.size(), 5);

    const QImage withText = render();
    // Each label is blanked in turn and the page drawn again, which shows what really lies behind
    // its text. Pixels the text does not touch give 1.0, and the best pixel is a full stroke, as
    // smoothed edges come out weaker. The text is put back before the next label is tried.
    for (QLabel *label : qAsConst(texts)) {
        const QString text = label->text();
        label->setText(QString());
        const QImage without = render();
        label->setText(text);
        // Label coordinates are taken relative to the page and then moved down by the title bar,
        // to match the image.
        const QRect area(label->mapTo(&home, QPoint()) + pageAt, label->size());
        double best = 1.0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = qMax(best, contrast(withText.pixel(x, y), without.pixel(x, y)));
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("\"%1\": %2:1").arg(text).arg(best, 0, 'f', 2)));
    }
}

// The captions under the chart's bars, as the chart lays them out in the
// page at each window size: "Block", "Motion" and "Alarm" touched each other
// in the statistics panel of a 1024-pixel window.
void tst_HomePage::chartCaptionsStandApart_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QSize>("pageSize");
    // The page is the window less its title bar.
    const QSize sizes[] = {{1024, 678}, {1920, 990}};
    const struct
    {
        const char *name;
        const char *file;
    } languages[] = {{"English", "tavrex_en"}, {"Chinese", "tavrex_zh_CN"}};
    for (const auto &language : languages) {
        for (const QSize &size : sizes)
            QTest::addRow("%s, %d wide", language.name, size.width()) << QString::fromLatin1(language.file) << size;
    }
}

void tst_HomePage::chartCaptionsStandApart()
{
    QFETCH(QString, translation);
    QFETCH(QSize, pageSize);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    // Installed before the page is made, so that its texts are translated as they are created.
    QCoreApplication::installTranslator(&translator);
    // A failed check returns early, so the removal is left to a guard. Locals are destroyed in
    // reverse order: the page goes first, then the translator is taken out of the application,
    // then it is destroyed.
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    HomeWidget home;
    home.content()->setAlarmCounter([](int, const QString &, const QString &) { return 0; });
    home.resize(pageSize);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));

    const BarChart *chart = home.content()->chart();
    const QwtScaleWidget *axis = chart->axisWidget(QwtPlot::xBottom);
    const QwtScaleDraw *draw = axis->scaleDraw();
    // labelTransformation() is protected in QwtScaleDraw. The using declaration opens it, but the
    // pointer's type still names QwtScaleDraw, so it can be called on the chart's own scale draw
    // without a cast.
    const auto transformation = &LabelPlacement::labelTransformation;
    QList<QPolygonF> captions;
    QStringList texts;
    for (double value : chart->axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick)) {
        const QwtText text = draw->label(value);
        // Major ticks without a caption have no extent to compare and are left out; the five that
        // remain are the bars'.
        if (text.isEmpty())
            continue;
        texts << text.text();
        const QSizeF size = text.textSize(axis->font());
        // The transformation moves and turns the caption to its place at the tick. The mapped
        // outline is kept as a polygon because the bounding boxes of slanted captions may overlap
        // while the texts themselves stand clear.
        const QTransform placed = (draw->*transformation)(draw->labelPosition(value), size);
        captions << placed.map(QPolygonF(QRectF(QPointF(), size)));
    }
    QCOMPARE(texts.size(), 5);
    const auto describe = [&](int i) {
        const QRectF r = captions.at(i).boundingRect();
        return QStringLiteral("\"%1\" at %2,%3 %4x%5").arg(texts.at(i)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Half a character's width between neighbours at the least, measured
    // across the captions' lines or along them, whichever parts them.
    const double gap = axis->fontMetrics().averageCharWidth() / 2;
    // Captions are stored in tick order, so comparing each with the one before it covers all
    // neighbours.
    for (int i = 1; i < captions.size(); ++i)
        QVERIFY2(apart(captions.at(i - 1), captions.at(i)) >= gap,
                 qPrintable(QStringLiteral("%1 touches %2").arg(describe(i - 1), describe(i))));
}

// A skin an operator makes from a photo of his own (title bar, skin,
// custom): on a dark 4000 x 3000 photo the chart's captions and axis numbers
// stayed black (1.3:1) and the toolkit's pictures dark grey on dark. Read
// from the page as the main window paints it, the photo behind: each text
// drawn reaches 4.5:1 against what is behind it, each toolkit picture 3:1.
void tst_HomePage::photoSkinKeepsTheChartAndToolkitLegible_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::newRow("dark photo") << QColor(12, 16, 22) << QColor(58, 66, 74);
    QTest::newRow("light photo") << QColor(214, 220, 206) << QColor(250, 246, 236);
}

void tst_HomePage::photoSkinKeepsTheChartAndToolkitLegible()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    // The client sets its sheet before it makes its first window, and a
    // custom skin chosen earlier is read before the home page is made.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    useClientSheet();
    const QString path = writePhoto(from, to);
    readPhotoSkin(path);
    // A failed check inside the helpers returned from the helper alone. Without this the test
    // would go on with a skin that was not read.
    if (QTest::currentTestFailed())
        return;

    HomeWidget home;
    home.content()->setAlarmCounter([](int, const QString &, const QString &) { return 3; });
    home.resize(1280, 710);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    // Lets posted layout and style events run before the first picture is taken.
    QCoreApplication::processEvents();

    const QPoint pageAt(0, 90);
    const QSize window = home.size() + QSize(0, pageAt.y());
    const auto render = [&] {
        QImage image(window, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.drawPixmap(image.rect(), Theme::instance()->skinPixmap(false));
        home.render(&painter, pageAt, QRegion(), QWidget::DrawChildren);
        return image;
    };
    // The best contrast of what a widget draws against what lies under it
    // once it is not drawn.
    const auto drawnContrast = [&](const QImage &with, const QImage &without, const QWidget *widget) {
        // Clipped to the image, because QImage::pixel() must not be asked for a point outside it.
        const QRect area = QRect(widget->mapTo(&home, QPoint()) + pageAt, widget->size()) & with.rect();
        double best = 1.0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = qMax(best, contrast(with.pixel(x, y), without.pixel(x, y)));
        return best;
    };

    BarChart *chart = home.content()->chart();
    for (const int axis : {int(QwtPlot::xBottom), int(QwtPlot::yLeft)}) {
        QwtScaleWidget *scale = chart->axisWidget(axis);
        const QImage with = render();
        // Only the labels are switched off. Ticks and everything else stay in both pictures and
        // cancel out, so the contrast found is that of the text alone. The labels come back on
        // before the other axis is measured.
        chart->axisScaleDraw(axis)->enableComponent(QwtAbstractScaleDraw::Labels, false);
        const QImage without = render();
        chart->axisScaleDraw(axis)->enableComponent(QwtAbstractScaleDraw::Labels, true);
        const double ratio = drawnContrast(with, without, scale);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("the chart's %1 reads at %2:1")
                                              .arg(axis == QwtPlot::xBottom ? "captions" : "axis numbers")
                                              .arg(ratio, 0, 'f', 2)));
    }

    const QList<SkinToolButton *> tools = home.content()->findChildren<SkinToolButton *>();
    QCOMPARE(tools.size(), 4);
    for (SkinToolButton *tool : tools) {
        const QImage with = render();
        tool->pictureButton()->hide();
        const QImage without = render();
        tool->pictureButton()->show();
        // A picture is seen by its strokes, not by one pixel nor by its
        // anti-aliased edges: what a quarter of its drawn pixels reach.
        const QRect area = QRect(tool->pictureButton()->mapTo(&home, QPoint()) + pageAt, tool->pictureButton()->size());
        QVector<double> drawn;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Pixels that look the same with and without the picture belong to the background
                // and would pull the ratio down.
                if (with.pixel(x, y) != without.pixel(x, y))
                    drawn << contrast(with.pixel(x, y), without.pixel(x, y));
            }
        }
        // This also makes sure the list is not empty, so the index below is valid.
        QVERIFY2(drawn.size() > 20, qPrintable(tool->text()));
        std::sort(drawn.begin(), drawn.end());
        // The list is sorted upwards, so a quarter of the drawn pixels lie at or above this entry:
        // of 400 pixels it is number 300, with 100 from there to the end.
        const double ratio = drawn.at(drawn.size() * 3 / 4);
        QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("the picture of \"%1\" shows at %2:1")
                                              .arg(tool->text())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

// The chart's canvas on a photo skin shows its piece of the photo under the
// panel's shade, whenever the skin comes. Starting the client on a photo
// skin, the page is made before the skin is read and shown after: the
// panels' transparent background turned the canvas's fill off while the
// canvas still claimed to paint every pixel, so nothing was drawn there
// (black, or what another page had left). Read from what the window shows,
// hosted in a window that paints the skin as the main window does.
void tst_HomePage::photoSkinShowsThroughTheChartCanvas_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<int>("skinComes");
    // The names are local to this function; the test itself compares with the plain numbers 0, 1
    // and 2, so the order here and the comparisons there have to change together.
    enum { BeforeThePageIsMade, BeforeItIsShown, WhileItIsShown };
    const QColor darkFrom(12, 16, 22), darkTo(58, 66, 74);
    QTest::newRow("dark, read before the page is made") << darkFrom << darkTo << int(BeforeThePageIsMade);
    QTest::newRow("dark, read before it is shown") << darkFrom << darkTo << int(BeforeItIsShown);
    QTest::newRow("dark, chosen while it is shown") << darkFrom << darkTo << int(WhileItIsShown);
    QTest::newRow("light, read before it is shown") << QColor(214, 220, 206) << QColor(250, 246, 236)
                                                    << int(BeforeItIsShown);
}

void tst_HomePage::photoSkinShowsThroughTheChartCanvas()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(int, skinComes);
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    useClientSheet();
    const QString path = writePhoto(from, to);
    const auto readSkin = [&] { readPhotoSkin(path); };

    // Plays the main window: it paints the skin picture over its whole area, and nothing of its
    // own while the default skin is in use.
    struct SkinWindow : QWidget
    {
        void paintEvent(QPaintEvent *) override
        {
            if (Theme::instance()->isDefaultSkin())
                return;
            QPainter painter(this);
            painter.drawPixmap(rect(), Theme::instance()->skinPixmap(false));
        }
    } window;
    Theme::instance()->setMainWindow(&window);
    // Declared after the window, so it runs before the window is destroyed and the theme is not
    // left with a pointer to it.
    const auto noWindow = qScopeGuard([] { Theme::instance()->setMainWindow(nullptr); });
    if (skinComes == 0)
        readSkin();
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: adding it to the layout hands it to the window, which deletes it.
    auto *home = new HomeWidget;
    layout->addWidget(home);
    window.resize(1280, 710);
    // The page exists but has not been shown yet, which is the order of a client started on a
    // photo skin.
    if (skinComes == 1)
        readSkin();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (skinComes == 2)
        readSkin();
    // One question covers the sheet, the photo and the skin, whichever of the three moments the
    // skin was read at.
    if (QTest::currentTestFailed())
        return;

    QWidget *canvas = home->content()->chart()->canvas();
    const bool dark = SkinTone::isDark(Theme::instance()->skinPixmap(false));
    // Kept outside the lambda so that the failure message can quote the first differing pixel of a
    // reading.
    QString verdict;
    // Of a hundred canvas pixels read, how many differ from the photo
    // beneath by more than rounding.
    const auto wrongPixels = [&] {
        QImage photo(window.size(), QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&photo);
            painter.drawPixmap(photo.rect(), Theme::instance()->skinPixmap(false));
            if (dark)
                painter.fillRect(photo.rect(), QColor(0, 0, 0, 90));
        }
        QScreen *screen = window.windowHandle()->screen();
        // Taken from the screen and not with render(), which would paint the page afresh and so
        // hide a canvas that had been left undrawn in the window.
        const QImage shown = screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area(canvas->mapTo(&window, QPoint()), canvas->size());
        int wrong = 0;
        int read = 0;
        // Reads every third pixel in both directions and leaves out the rim of the canvas.
        for (int y = area.top() + 2; y < area.bottom() - 1; y += 3) {
            for (int x = area.left() + 2; x < area.right() - 1; x += 3) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = photo.pixel(x, y);
                ++read;
                if (qAbs(qRed(a) - qRed(b)) > 3 || qAbs(qGreen(a) - qGreen(b)) > 3 || qAbs(qBlue(a) - qBlue(b)) > 3) {
                    if (wrong++ == 0)
                        verdict = QStringLiteral("the canvas shows %1 at (%2, %3) over the photo's %4")
                                      .arg(QColor(a).name(), QString::number(x), QString::number(y), QColor(b).name());
                }
            }
        }
        // Whole percent, so fewer than one wrong pixel in a hundred counts as 0: 5 of 2000 give 0,
        // 20 give 1. A canvas too small to yield more than 1000 readings counts as entirely wrong,
        // so a collapsed chart cannot pass.
        return read > 1000 ? wrong * 100 / read : 100;
    };
    // The screen may lag behind the painting, so the reading is repeated for up to ten seconds
    // until it matches.
    QTRY_VERIFY2_WITH_TIMEOUT(wrongPixels() == 0, qPrintable(verdict), 10000);
}

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
TAVREX_TEST_MAIN(tst_HomePage)
#include "tst_homepage.moc"
