/*
 * Builds the home page from three titled panels and keeps its alarm chart and colours up to date.
 * The constructor lays everything out for one layout mode, then applies the skin and makes the
 * first count before it starts the timer. The timer and the period box share one path: the chosen
 * period becomes a pair of times, the counter is asked once per alarm type, and the chart gets the
 * resulting map. A change of skin runs through one slot that restyles panels, tiles, tools, chart
 * and period box together. Clicks on tiles and tools leave the page as signals.
 */
#include "ContentWidget.h"

#include "BarChart.h"
#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "SkinButtonWidget.h"
#include "SkinToolButton.h"
#include "SkinTone.h"
#include "SqlEventDatabase.h"
#include "Theme.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The object name of a tile and its picture under the built-in skin and under a picture skin.
struct TilePictures
{
    const char *objectName;
    const char *defaultSkin;
    const char *customSkin;
};

// Indexed by ContentWidget::Tile, so the rows must stay in the order of that enum. A tile added to
// the enum without a row here would leave null strings for its name and pictures.
const TilePictures kTilePictures[ContentWidget::TileCount] = {
    {"tile_live", ":/toolWidget/monitor", ":/skin_toolWidget/monitor"},
    {"tile_eventcenter", ":/toolWidget/center", ":/skin_toolWidget/evtcenter"},
    {"tile_playback", ":/toolWidget/playback", ":/skin_toolWidget/playback"},
    {"tile_eventhandle", ":/toolWidget/eventpro", ":/skin_toolWidget/evtdeal"},
    {"tile_planconfig", ":/toolWidget/ressetup", ":/skin_toolWidget/ressetup"},
    {"tile_resource", ":/toolWidget/resource", ":/skin_toolWidget/resource"},
    {"tile_facematch", ":/toolWidget/visitor", ":/skin_toolWidget/visitor"},
    {"tile_facesearch", ":/toolWidget/verify", ":/skin_toolWidget/verify"},
    {"tile_gateguard", ":/toolWidget/gateguard", ":/skin_toolWidget/gateguard"},
    {"tile_visitor", ":/toolWidget/visitor", ":/skin_toolWidget/visitor"},
    {"tile_profile", ":/toolWidget/profile", ":/skin_toolWidget/profile"},
};

// One place in the tile grid, written as tile, row, column, row span, column span. {LiveTile, 0,
// 1, 1, 2} puts the live tile in row 0 across columns 1 and 2.
struct Cell
{
    int tile; // -1: the separator
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

// The cells of one layout mode and the stretch of its rows and columns, counted from 0. An empty
// stretch list leaves the grid's own values alone.
struct GridMode
{
    QVector<Cell> cells;
    QVector<int> rowStretch;
    QVector<int> columnStretch;
};

// In mode 0 the column stretches 1, 2, 1, 2, 1 belong to columns 0 to 4; column 0 holds no tile
// and acts as a left margin. In modes 1 and 2 the separator spans columns 0 to 6 in a row of its
// own, above the configuration tiles. An unknown mode gives an empty grid, and the page then shows
// no tile at all.
GridMode gridForMode(int mode)
{
    using T = ContentWidget;
    switch (mode) {
    case 0:
        return {{{T::LiveTile, 0, 1, 1, 2}, {T::EventCenterTile, 0, 3, 1, 2}, {T::PlaybackTile, 1, 1, 1, 2},
                 {T::EventHandleTile, 1, 3, 1, 2}, {T::PlanConfigTile, 2, 1, 1, 2}, {T::ResourceTile, 2, 3, 1, 2}},
                {},
                {1, 2, 1, 2, 1}};
    case 1:
        return {{{T::LiveTile, 0, 1, 1, 1}, {T::EventCenterTile, 0, 3, 1, 1}, {T::PlaybackTile, 0, 5, 1, 1},
                 {T::EventHandleTile, 1, 1, 1, 1}, {T::VisitorTile, 1, 3, 1, 4}, {-1, 2, 0, 1, 7},
                 {T::PlanConfigTile, 3, 1, 1, 1}, {T::ResourceTile, 3, 3, 1, 1}, {T::ProfileTile, 3, 5, 1, 1}},
                {2, 2, 1, 2},
                {1, 5, 1, 5, 1, 5, 1}};
    case 2:
        return {{{T::LiveTile, 0, 1, 1, 1}, {T::EventCenterTile, 0, 3, 1, 1}, {T::FaceMatchTile, 0, 5, 1, 1},
                 {T::PlaybackTile, 1, 1, 1, 1}, {T::EventHandleTile, 1, 3, 1, 1}, {T::FaceSearchTile, 1, 5, 1, 1},
                 {T::GateGuardTile, 2, 1, 1, 1}, {-1, 3, 0, 1, 7}, {T::PlanConfigTile, 4, 1, 1, 1},
                 {T::ResourceTile, 4, 3, 1, 1}},
                {2, 2, 2, 1, 2},
                {1, 12, 2, 12, 2, 12, 2}};
    default:
        return {};
    }
}

// The counter used unless setAlarmCounter gives another. It asks for the store at each call and so
// keeps no pointer to it.
int countAlarmsInStore(int type, const QString &start, const QString &end)
{
    return SqlEventDatabase::instance()->countAlarmsByType(type, start, end);
}

// Each type listed here costs one call of the counter per refresh and gives one entry in the
// chart's map. QMap sorts by key, so the order here sets only the order of the calls.
const int kAlarmTypes[] = {3, 2, 4, 5, 300};

} // namespace

// Several members are made without a parent here and get one in the body, through setParent,
// setLayout or a splitter's addWidget, which then owns them. The counter is set here because the
// body already counts once.
ContentWidget::ContentWidget(QWidget *parent)
    : QWidget(parent)
    , m_topLine(new QWidget(this))
    , m_bottomLine(new QWidget(this))
    , m_mainSplitter(new QSplitter(Qt::Horizontal, this))
    , m_rightSplitter(new QSplitter(Qt::Vertical))
    , m_tileGrid(new QGridLayout)
    , m_separatorHost(new QWidget)
    , m_separator(new QWidget(m_separatorHost))
    , m_periodBox(new QComboBox)
    , m_chart(nullptr)
    , m_userTool(new SkinToolButton)
    , m_basicTool(new SkinToolButton)
    , m_slaveTool(new SkinToolButton)
    , m_versionTool(new SkinToolButton)
    , m_timer(new QTimer(this))
    , m_counter(countAlarmsInStore)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);

    auto *page = new QVBoxLayout(this);
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    m_topLine->setFixedHeight(1);
    m_bottomLine->setFixedHeight(1);
    page->addWidget(m_topLine);
    page->addWidget(m_mainSplitter);
    page->addWidget(m_bottomLine);

    // Business: the tiles.
    auto *businessBody = new QWidget;
    businessBody->setLayout(m_tileGrid);
    for (int i = 0; i < TileCount; ++i) {
        m_tiles[i] = new SkinButtonWidget(businessBody);
        m_tiles[i]->setObjectName(QLatin1String(kTilePictures[i].objectName));
    }
    // The line spans the grid by its policy. A least width of 1000 made the
    // grid wider than a 1220-pixel window leaves it, which squeezed the tiles
    // below their titles.
    m_separator->setFixedHeight(1);
    m_separator->setStyleSheet(QStringLiteral("background-color:#dce4eb;"));
    m_separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *separatorRow = new QHBoxLayout(m_separatorHost);
    separatorRow->setContentsMargins(0, 0, 0, 0);
    separatorRow->addWidget(m_separator);
    m_separatorHost->setParent(businessBody);

    // Statistics: the period and the chart.
    auto *statisticsBody = new QWidget;
    auto *statistics = new QVBoxLayout(statisticsBody);
    m_periodBox->setParent(statisticsBody);
    m_periodBox->setEditable(false);
    m_periodBox->setFixedSize(90, 24);
    // The index in this box is passed to periodRange as the period, so the entries must follow the
    // order of the Period enum.
    m_periodBox->addItems({tr("Today"), tr("Week"), tr("Month")});
    m_periodBox->installEventFilter(this);
    m_chart = new BarChart(statisticsBody);
    statistics->addWidget(m_periodBox, 0, Qt::AlignRight);
    statistics->addWidget(m_chart);
    statistics->addStretch();

    // Toolkit: four small buttons.
    auto *toolkitBody = new QWidget;
    auto *toolkit = new QVBoxLayout(toolkitBody);
    toolkit->setSpacing(1);
    toolkit->setContentsMargins(30, 20, 0, 20);
    m_userTool->setPicName(QStringLiteral(":/toolWidget/user"));
    m_basicTool->setPicName(QStringLiteral(":/toolWidget/set"));
    m_slaveTool->setPicName(QStringLiteral(":/slave/slave_s"));
    m_versionTool->setPicName(QStringLiteral(":/toolWidget/version_notice"));
    m_userTool->setObjectName(QStringLiteral("tool_user"));
    m_basicTool->setObjectName(QStringLiteral("tool_basic"));
    m_slaveTool->setObjectName(QStringLiteral("tool_slave"));
    m_versionTool->setObjectName(QStringLiteral("tool_version"));
    for (SkinToolButton *tool : {m_userTool, m_basicTool, m_slaveTool, m_versionTool}) {
        tool->setParent(toolkitBody);
        toolkit->addWidget(tool, 0, Qt::AlignLeft);
    }

    // createPanel fills m_titleBars, which holds no valid pointers before this. The bars and
    // bodies must both be set before onSlotInitSkin runs, as it walks through all of them.
    QWidget *business = createPanel(tr("Business"), businessBody, 1, &m_titleBars[0]);
    QWidget *statisticsPanel = createPanel(tr("Statistics"), statisticsBody, 0, &m_titleBars[1]);
    QWidget *toolkitPanel = createPanel(tr("Toolkit"), toolkitBody, 0, &m_titleBars[2]);
    m_bodies[0] = businessBody;
    m_bodies[1] = statisticsBody;
    m_bodies[2] = toolkitBody;
    // The names are needed for more than look-up: the shade for dark skins is addressed to each
    // bar and body by its object name.
    static const char *const panelNames[3] = {"business", "statistics", "toolkit"};
    for (int i = 0; i < 3; ++i) {
        m_titleBars[i]->setObjectName(QLatin1String(panelNames[i]) + QStringLiteral("Title"));
        m_bodies[i]->setObjectName(QLatin1String(panelNames[i]) + QStringLiteral("Body"));
    }
    statisticsPanel->setFixedWidth(248);
    toolkitPanel->setFixedWidth(248);
    toolkitPanel->setFixedHeight(300);

    m_mainSplitter->addWidget(business);
    m_mainSplitter->addWidget(m_rightSplitter);
    m_rightSplitter->addWidget(statisticsPanel);
    m_rightSplitter->addWidget(toolkitPanel);
    m_mainSplitter->setStretchFactor(0, 70);
    m_mainSplitter->setStretchFactor(1, 30);
    m_rightSplitter->setStretchFactor(0, 40);
    m_rightSplitter->setStretchFactor(1, 60);
    // Disabled handles cannot be dragged, so the panels keep the proportions set here.
    for (QSplitter *splitter : {m_mainSplitter, m_rightSplitter}) {
        for (int i = 0; i < splitter->count(); ++i)
            splitter->handle(i)->setEnabled(false);
    }

    m_timer->setInterval(kRefreshMs);

    // The mode is read and the tiles are placed only here, so another mode shows when the page is
    // next built.
    GlobalDataCenter::instance()->getSysLayout(m_layoutMode);
    placeTiles();
    translateLanguage();

    connect(m_tiles[LiveTile], &SkinButtonWidget::clicked, this, &ContentWidget::showRealMonitorDlg);
    connect(m_tiles[EventCenterTile], &SkinButtonWidget::clicked, this, &ContentWidget::showEventCenterDlg);
    connect(m_tiles[PlaybackTile], &SkinButtonWidget::clicked, this, &ContentWidget::showRecordPlaybackDlg);
    connect(m_tiles[EventHandleTile], &SkinButtonWidget::clicked, this, &ContentWidget::showEventDealwithDlg);
    connect(m_tiles[PlanConfigTile], &SkinButtonWidget::clicked, this, &ContentWidget::showPlanningConfigDlg);
    connect(m_tiles[ResourceTile], &SkinButtonWidget::clicked, this, &ContentWidget::showResourseConfigDlg);
    connect(m_tiles[FaceMatchTile], &SkinButtonWidget::clicked, this, &ContentWidget::showRealtimeFaceVerifyDialog);
    connect(m_tiles[FaceSearchTile], &SkinButtonWidget::clicked, this, &ContentWidget::showSearchFaceVerifyDialog);
    connect(m_tiles[GateGuardTile], &SkinButtonWidget::clicked, this, &ContentWidget::showGateGuardDialog);
    connect(m_tiles[VisitorTile], &SkinButtonWidget::clicked, this, &ContentWidget::showVistorDlg);
    connect(m_tiles[ProfileTile], &SkinButtonWidget::clicked, this, &ContentWidget::showProfileDlg);
    connect(m_userTool, &SkinToolButton::clicked, this, &ContentWidget::showUserManageDlg);
    connect(m_basicTool, &SkinToolButton::clicked, this, &ContentWidget::showBasicSetupDlg);
    connect(m_slaveTool, &SkinToolButton::clicked, this, &ContentWidget::showSlaveSetup);
    connect(m_versionTool, &SkinToolButton::clicked, this, &ContentWidget::showVersionSetupDlg);
    connect(m_timer, &QTimer::timeout, this, &ContentWidget::onSlotTimerEvent);
    // textActivated comes only from a choice made by the user, so setting the index from code does
    // not refresh the chart by itself.
    connect(m_periodBox, &QComboBox::textActivated, this, &ContentWidget::onSlotShowStatistic);
    // onSlotInitSkin has two overloads; the cast picks the one that takes the skin flag.
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, QOverload<bool>::of(&ContentWidget::onSlotInitSkin));

    // Skin and first count come at once, as the timer's first timeout is five minutes away. This
    // count still uses the alarm store, since setAlarmCounter can be called only after
    // construction.
    onSlotInitSkin(Theme::instance()->isDefaultSkin());
    onSlotTimerEvent();
    m_timer->start();
}

ContentWidget::~ContentWidget() = default;

// Puts a title bar above body in a new panel and takes body over as its child. The panel is
// returned without a parent, so the caller must place it in one. titleBar is written without a
// check and must not be null.
QWidget *ContentWidget::createPanel(const QString &title, QWidget *body, int spacing, QWidget **titleBar)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    auto *bar = new QWidget(panel);
    // The bar takes only its height from this picture. A picture that fails to load has height 0,
    // which would hide the title.
    bar->setFixedHeight(QPixmap(QStringLiteral(":/background/content_title_bg")).height());
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 0, 0);
    auto *label = new QLabel(title, bar);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(14);
    font.setWeight(50);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:rgb(80,88,93)"));
    row->addWidget(label, 0, Qt::AlignLeft);

    column->addWidget(bar);
    body->setParent(panel);
    column->addWidget(body);
    *titleBar = bar;
    return panel;
}

// All tiles are children of the business body whether the mode uses them or not. Hiding them first
// keeps the unused ones from showing at the body's corner, outside the grid.
void ContentWidget::placeTiles()
{
    for (SkinButtonWidget *tile : m_tiles)
        tile->hide();
    m_separatorHost->hide();

    const GridMode grid = gridForMode(m_layoutMode);
    for (const Cell &cell : grid.cells) {
        QWidget *widget = cell.tile < 0 ? m_separatorHost : m_tiles[cell.tile];
        m_tileGrid->addWidget(widget, cell.row, cell.column, cell.rowSpan, cell.columnSpan, Qt::AlignLeft | Qt::AlignVCenter);
        widget->setVisible(true);
    }
    for (int row = 0; row < grid.rowStretch.size(); ++row)
        m_tileGrid->setRowStretch(row, grid.rowStretch.at(row));
    for (int column = 0; column < grid.columnStretch.size(); ++column)
        m_tileGrid->setColumnStretch(column, grid.columnStretch.at(column));
}

// Fills the hidden tiles too, so it does not depend on the layout mode. The English texts are the
// keys for the translations: a changed letter here loses the translation until the translation
// files follow.
void ContentWidget::translateLanguage()
{
    m_tiles[LiveTile]->setTexts(tr("Realtime Video"), tr("Real-time monitoring"));
    m_tiles[EventCenterTile]->setTexts(tr("Event Center"), tr("Alarm or Event"));
    m_tiles[PlaybackTile]->setTexts(tr("Playback"), tr("Record query,playback"));
    m_tiles[EventHandleTile]->setTexts(tr("Event Handle"), tr("Event handle,event query"));
    m_tiles[PlanConfigTile]->setTexts(tr("Plan Config"), tr("Video plan,alarm plan"));
    m_tiles[ResourceTile]->setTexts(tr("Resource Manage"), tr("Device and group"));
    m_tiles[FaceMatchTile]->setTexts(tr("Face Match"), tr("Real-time face match"));
    m_tiles[FaceSearchTile]->setTexts(tr("Face Match Search"), tr("Face match history query"));
    m_tiles[GateGuardTile]->setTexts(tr("Gate Guard"), tr("Real-time alarm,records"));
    m_tiles[VisitorTile]->setTexts(tr("Vistors Registration"), tr("Access Management"));
    m_tiles[ProfileTile]->setTexts(tr("Profile"), tr("Access Management"));
    m_userTool->setText(tr("User Config"));
    m_basicTool->setText(tr("Basic Config"));
    m_slaveTool->setText(tr("Sub-station Config"));
    m_versionTool->setText(tr("Version Info"));
}

void ContentWidget::setAlarmCounter(AlarmCounter counter)
{
    // Calling an empty std::function throws, so an empty counter is replaced by the store's and
    // m_counter can be called without a check.
    m_counter = counter ? std::move(counter) : AlarmCounter(countAlarmsInStore);
}

// The end is the last second of the whole period, not now, so the range may reach into the future.
// A value that is neither Week nor Month, such as the -1 of a box without a selection, gives
// today.
QPair<QString, QString> ContentWidget::periodRange(int period, const QDateTime &now)
{
    const QDate today = now.date();
    QDate first = today;
    QDate last = today;
    if (period == Week) {
        // Weeks run from Monday, day 1, to Sunday, day 7. On a Wednesday, day 3, the first day is
        // 1 - 3 = -2 days away, the Monday, and six days on is the Sunday.
        first = today.addDays(1 - today.dayOfWeek());
        last = first.addDays(6);
    } else if (period == Month) {
        first = QDate(today.year(), today.month(), 1);
        last = QDate(today.year(), today.month(), today.daysInMonth());
    }
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {first.toString(format) + QStringLiteral(" 00:00:00"), last.toString(format) + QStringLiteral(" 23:59:59")};
}

void ContentWidget::onSlotShowStatistic(const QString &)
{
    onSlotTimerEvent();
}

// Counts the chosen period again and redraws the chart. The range is worked out from the clock
// each time, so after midnight Today moves to the new day at the next refresh.
void ContentWidget::onSlotTimerEvent()
{
    // existing() may give null, and the count then goes on. While the core reports a reboot the
    // store is not asked, and the chart keeps its last figures.
    const CCommon *common = CCommon::existing();
    if (common && common->IsAppRebooting())
        return;
    const QPair<QString, QString> range = periodRange(m_periodBox->currentIndex(), QDateTime::currentDateTime());
    onSlotShowHistogram(range.first, range.second);
}

// Calls the counter directly, once per type, so the caller waits until all counts are back.
void ContentWidget::onSlotShowHistogram(const QString &tmStart, const QString &tmEnd)
{
    QMap<int, double> counts;
    // A negative result from the counter is shown as 0.
    for (int type : kAlarmTypes)
        counts.insert(type, double(qMax(0, m_counter(type, tmStart, tmEnd))));
    m_chart->onSlotUpdateHistogram(counts);
}

// Applies the built-in skin's look whatever skin the theme has at the moment.
void ContentWidget::onSlotInitSkin()
{
    onSlotInitSkin(true);
}

void ContentWidget::onSlotInitSkin(bool bDefault)
{
    // A picture skin shows through the panels: their texts take the colour
    // that reads on that picture, and on a dark one the panels get a shade
    // behind them, since the pictures run from deep to mid tones.
    const bool dark = !bDefault && SkinTone::isDark(Theme::instance()->skinPixmap(false));
    // An invalid colour stands for the built-in skin: the title and period box code below tests
    // isValid() and falls back to the standard look.
    const QColor text = bDefault ? QColor() : SkinTone::textFor(dark);
    if (bDefault) {
        for (QSplitter *splitter : {m_mainSplitter, m_rightSplitter}) {
            splitter->setHandleWidth(5);
            splitter->setStyleSheet(QStringLiteral("QSplitter::handle{ background:transparent; }"));
        }
        for (QWidget *bar : m_titleBars)
            bar->setStyleSheet(QStringLiteral("background:rgb(236,245,251);border-bottom:1px solid #DCE4EB;"));
        for (QWidget *body : m_bodies)
            body->setStyleSheet(QStringLiteral("background:rgb(255,255,255)"));
        for (QWidget *line : {m_topLine, m_bottomLine}) {
            line->setStyleSheet(QString());
            line->hide();
        }
    } else {
        for (QSplitter *splitter : {m_mainSplitter, m_rightSplitter}) {
            splitter->setHandleWidth(1);
            splitter->setStyleSheet(QStringLiteral("QSplitter::handle{ background-color:#dddddd; }"));
        }
        // The rule names one object, so only the bar or body itself is shaded. Applied to every
        // QWidget, it would also darken each child, laying shade upon shade. The alpha of 90 out
        // of 255 is about 35 percent and matches the chart's canvas shade below.
        const QString shade = dark ? QStringLiteral("QWidget#%1{ background-color:rgba(0,0,0,90); }") : QString();
        for (QWidget *panel : {m_titleBars[0], m_titleBars[1], m_titleBars[2], m_bodies[0], m_bodies[1], m_bodies[2]})
            panel->setStyleSheet(QStringLiteral("QWidget{ background:transparent; }") + shade.arg(panel->objectName()));
        for (QWidget *line : {m_topLine, m_bottomLine}) {
            line->setStyleSheet(QStringLiteral("border:1px solid #dddddd"));
            line->show();
        }
    }
    // The fallback grey is the one createPanel gives a new title; a change to either needs the
    // other, or titles change colour when the skin is applied.
    for (QWidget *bar : m_titleBars) {
        if (auto *title = bar->findChild<QLabel *>())
            title->setStyleSheet(QStringLiteral("color:%1").arg(text.isValid() ? text.name() : QStringLiteral("rgb(80,88,93)")));
    }
    for (int i = 0; i < TileCount; ++i) {
        m_tiles[i]->setPicName(QLatin1String(bDefault ? kTilePictures[i].defaultSkin : kTilePictures[i].customSkin));
        m_tiles[i]->setDescriptionColor(text);
    }
    for (SkinToolButton *tool : {m_userTool, m_basicTool, m_slaveTool, m_versionTool}) {
        tool->setTextColor(text);
        // The toolkit's pictures are grey, drawn for the built-in skin's
        // white: on a dark picture they sit on a plate of the light text's
        // colour.
        tool->setPicturePlate(dark ? SkinTone::lightText() : QColor());
    }
    m_chart->setTextColor(text);
    // The chart's canvas shows its piece of the picture under the panel's
    // shade, as the panel around it does.
    m_chart->setCanvasShade(dark ? QColor(0, 0, 0, 90) : QColor());

    // %1 becomes a colour rule for a picture skin and nothing for the built-in one. The drop-down
    // list has its own light background and black text, so it stays readable whichever text colour
    // the box takes.
    m_periodBox->setStyleSheet(QStringLiteral(
        "QComboBox{ background:transparent;border:1px solid gray;%1 }"
        "QComboBox::down-arrow{ image:url(:/common/down); }"
        "QComboBox::drop-down{ border:none;background:transparent;width:23px; }"
        "QListView{ background-color:rgb(250,250,250);color:black; }")
        .arg(text.isValid() ? QStringLiteral("color:%1;").arg(text.name()) : QString()));
    update();
}

// Returning true drops the mouse moves before the period box sees them; its other events pass. The
// filter sits on the box alone, so moves within its drop-down list are not affected.
bool ContentWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_periodBox && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

void ContentWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // This sets the page's width, which is more than the line's host has; the host clips the rest,
    // and its row layout sets the line's size again when it next runs.
    m_separator->resize(width(), 1);
}
