/*
 * Joins a video grid to a tool column whose panels are built late, and relays calls and signals
 * between them and the page frame. The grid works from construction on, so its latest playing
 * report and a channel for the PTZ panel are kept until there is a panel to take them. Building
 * happens in two stages, first the tabs with the device panel, then the PTZ panel inside its own
 * tab. Each stage connects its panel to the grid and then hands over what was kept.
 */
#include "MonitorWidget.h"

#include "LazyPage.h"
#include "LiveViewLog.h"
#include "PtzOperateWidget.h"
#include "RealTimeMonitor.h"
#include "RealVideoWidget.h"
#include "RightToolWidget.h"
#include "TabWidget.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

namespace {
const QSize kTabButton(104, 30);
}

MonitorWidget::MonitorWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_monitor(new RealTimeMonitor(m_splitter))
    , m_toolColumn(new RightToolWidget(m_splitter))
    , m_toolLayout(new QHBoxLayout(m_toolColumn))
    , m_tools(new LazyPage([this](QWidget *parent) { return buildPanels(parent); }, m_toolColumn))
{
    setAcceptDrops(true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_splitter->setContentsMargins(0, 0, 0, 0);
    m_splitter->setHandleWidth(5);
    m_splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_splitter->addWidget(m_monitor);
    m_splitter->addWidget(m_toolColumn);
    // The division between grid and tools is fixed.
    for (int i = 0; i < m_splitter->count(); ++i)
        m_splitter->handle(i)->setEnabled(false);

    m_toolColumn->setFixedWidth(kToolWidth);
    m_toolColumn->setContentsMargins(0, 0, 0, 0);
    m_toolLayout->setContentsMargins(0, 0, 0, 0);
    m_toolLayout->addWidget(m_tools);
    m_layout->addWidget(m_splitter);

    connect(m_monitor, &RealTimeMonitor::pollingSignal, this, &MonitorWidget::pollingSignal);
    // Until the panels exist, keep what they would have been told last.
    connect(m_monitor, &RealTimeMonitor::isPlayingMsg, this, [this](const PLAYDATA &data) {
        // Once the tabs exist the device panel is connected to this signal itself, so the kept
        // copy is no longer updated.
        if (!m_tabs)
            m_lastPlaying = data;
    });
    // Tests the PTZ panel and not the tabs, because that panel can still be missing long after the
    // tabs are built.
    connect(m_monitor, &RealTimeMonitor::presetPointMsg, this, [this](int channelId) {
        if (!m_ptzPanel)
            m_lastPresetChannel = channelId;
    });
    // The panel steers the channel opened last while the selected window is
    // empty; until it exists, that channel is the one it will follow.
    connect(m_monitor, &RealTimeMonitor::liveChannelOpened, this, [this](int channelId) {
        if (!m_ptzPanel && m_lastPresetChannel.value_or(0) <= 0)
            m_lastPresetChannel = channelId;
    });
}

// Runs as the build callback of m_tools and fills m_tabs, m_devicePanel and m_ptzTab on the way;
// the accessors below rely on these being set once it has run.
QWidget *MonitorWidget::buildPanels(QWidget *parent)
{
    m_tabs = new TabWidget(parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    m_tabs->setFont(font);
    // Made in the tabs' stack, so that adding them moves (and styles) none
    // again; the PTZ tab is made the first time it is shown.
    m_devicePanel = new RealVideoWidget(m_tabs->pageParent());
    m_ptzTab = new LazyPage([this](QWidget *parent) { return buildPtzPanel(parent); }, m_tabs->pageParent());
    m_tabs->addTab(m_devicePanel, tr("Video"), kTabButton);
    m_tabs->addTab(m_ptzTab, tr("PTZ"), kTabButton);
    // A negative index means no page has been set yet; setPageIndex then reaches the panel
    // directly when one is.
    if (m_pageIndex >= 0)
        m_devicePanel->setPageIndex(m_pageIndex);

    connect(m_monitor, &RealTimeMonitor::isPlayingMsg, m_devicePanel, &RealVideoWidget::slotWasWndPlay);
    connect(m_devicePanel, &RealVideoWidget::currentSelectPlanviewId, this,
            &MonitorWidget::setCurrentSelectPlanviewIdSlot);
    connect(m_devicePanel, &RealVideoWidget::planviewDoubleClicked, this, &MonitorWidget::planviewDoubleClicked);
    connect(m_devicePanel, &RealVideoWidget::play, m_monitor, &RealTimeMonitor::play);
    // The grid answers through the reference and the pointer before the sender goes on.
    connect(m_devicePanel, &RealVideoWidget::signalGetPlayState, m_monitor, &RealTimeMonitor::signalGetPlayState,
            Qt::DirectConnection);
    connect(m_devicePanel, &RealVideoWidget::selectChannel, m_monitor, &RealTimeMonitor::selectChannel,
            Qt::DirectConnection);
    connect(m_devicePanel, &RealVideoWidget::rightKeyPlay, m_monitor, &RealTimeMonitor::rightKeyPlay);

    // Replayed after the connections above, so anything the panel emits in response already
    // reaches the grid.
    if (m_lastPlaying)
        m_devicePanel->slotWasWndPlay(*m_lastPlaying);
    return m_tabs;
}

// Second stage, run by m_ptzTab; setting m_ptzPanel also ends the keeping of channel ids in the
// constructor's handlers.
QWidget *MonitorWidget::buildPtzPanel(QWidget *parent)
{
    m_ptzPanel = new PtzOperateWidget(parent);
    if (m_pageIndex >= 0)
        m_ptzPanel->setPageIndex(m_pageIndex);
    connect(m_monitor, &RealTimeMonitor::presetPointMsg, m_ptzPanel, &PtzOperateWidget::presetPointMsg);
    connect(m_monitor, &RealTimeMonitor::liveChannelOpened, m_ptzPanel, &PtzOperateWidget::followOpenedChannel);
    connect(m_ptzPanel, &PtzOperateWidget::showPTZ, m_monitor, &RealTimeMonitor::showPTZ);
    // Emitted on the panel itself, so the kept channel reaches only this panel's listeners and not
    // everything connected to the grid's signal of the same name. The id may also come from a
    // channel opening, which was kept in the same field.
    if (m_lastPresetChannel)
        emit m_ptzPanel->presetPointMsg(*m_lastPresetChannel);
    return m_ptzPanel;
}

// The content must be requested before the pointer is read, since m_devicePanel is null until
// buildPanels has run.
RealVideoWidget *MonitorWidget::devicePanel()
{
    m_tools->content();
    return m_devicePanel;
}

// The order matters: m_ptzTab is itself created by the first call, so asking it for content
// earlier would go through a null pointer.
PtzOperateWidget *MonitorWidget::ptzPanel()
{
    m_tools->content();
    m_ptzTab->content();
    return m_ptzPanel;
}

// Can be false while panelsBuilt() is true, as the tabs come first; unlike ptzPanel(), asking
// builds nothing.
bool MonitorWidget::ptzPanelBuilt() const
{
    return m_ptzPanel != nullptr;
}

TabWidget *MonitorWidget::tabWidget()
{
    m_tools->content();
    return m_tabs;
}

bool MonitorWidget::panelsBuilt() const
{
    return m_tools->isBuilt();
}

// The index is stored as well as passed on, so a panel built later starts with it; with only the
// tabs built, the device panel gets it now and the PTZ panel when it is made.
void MonitorWidget::setPageIndex(int index)
{
    m_pageIndex = index;
    if (m_devicePanel)
        m_devicePanel->setPageIndex(index);
    if (m_ptzPanel)
        m_ptzPanel->setPageIndex(index);
}

MonitorWidget::~MonitorWidget() = default;

void MonitorWidget::dropTextAtPos(const QString &text, const QPoint &globalPos)
{
    m_monitor->dropTextAtPos(text, globalPos.x(), globalPos.y());
}

void MonitorWidget::setSelectedWnd(int window)
{
    m_monitor->setSelectedWnd(window);
}

void MonitorWidget::setScreenNum(int count)
{
    m_monitor->setScreenNum(count);
}

void MonitorWidget::applyAspectMode()
{
    m_monitor->applyAspectMode();
}

void MonitorWidget::setCurrentSelectPlanviewIdSlot(int id)
{
    qCDebug(lcLiveView) << "MonitorWidget::setCurrentSelectPlanviewIdSlot----" << id;
    m_monitor->setCurrentSelectPlanviewId(id);
}

// The plan view is set before polling is requested, so the grid already holds the new id when it
// handles the request.
void MonitorWidget::onSlotDoubleClickedRunPlanviewFunc(int id)
{
    qCDebug(lcLiveView) << "MonitorWidget::onSlotDoubleClickedRunPlanviewFunc----" << id;
    m_monitor->setCurrentSelectPlanviewId(id);
    m_monitor->onSlotDealwithPollingSignalFunc(true);
}
