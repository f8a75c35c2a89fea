/*
 * Swaps one panel between the device tree and the saved plan-view list, and turns clicks in the
 * tree into signals carrying group, device and way numbers. m_viewMode, 0 for the tree and 1 for
 * the list, guards the swap, so a repeated click on the same radio button changes nothing. Tree
 * events pass through only for nodes of the video channel type. The context menu first asks,
 * through selectChannel, which stream is playing, then enables its actions, and runChoice carries
 * out the pick. That question needs a receiver that answers during the emit.
 */
#include "RealVideoWidget.h"

#include "CCommon.h"
#include "CSearchTree.h"
#include "DeviceDBInfo.h"
#include "GlobalDataCenter.h"
#include "LinkPtzWidget.h"
#include "RemoteConfig.h"
#include "SearchButton.h"
#include "ViewWidget.h"
#include "ZMessageBox.h"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kVideoChannel = 1;
// Passed to SwitchStream to query the PTZ-link partner of a channel; the answer comes back through
// the pointer argument.
constexpr int kAskPartner = 1;
const char kMenuIcon[] = ":/contextMenu/switch";
}

RealVideoWidget::RealVideoWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_choiceRow(new QHBoxLayout)
    , m_viewButton(new QRadioButton(tr("view"), this))
    , m_pointButton(new QRadioButton(tr("point"), this))
    , m_searchLine(new QLineEdit(this))
    , m_searchButton(new SearchButton(m_searchLine))
    , m_tree(new CSearchTree(this))
    , m_viewList(new ViewWidget(this))
    , m_font(QStringLiteral("Arial"))
    , m_menu(new QMenu(this))
    , m_streamAction(new QAction(QIcon(QLatin1String(kMenuIcon)), tr("Play by Sub Stream"), this))
    , m_configAction(new QAction(QIcon(QLatin1String(kMenuIcon)), tr("Remote Config"), this))
{
    setAcceptDrops(true);
    m_font.setPixelSize(12);

    // setChecked does not emit clicked, so showDeviceTree does not run here. The state still
    // agrees, because m_viewMode starts at 0 and the tree is the widget put into the layout below.
    m_pointButton->setChecked(true);
    m_viewButton->setFont(m_font);
    m_pointButton->setFont(m_font);
    m_choiceRow->addWidget(m_pointButton);
    m_choiceRow->addWidget(m_viewButton);

    m_searchLine->setFont(m_font);
    m_searchLine->setFixedHeight(26);
    m_searchLine->setPlaceholderText(tr("search"));
    m_searchLine->setObjectName(QStringLiteral("search_lineEdit_view"));
    m_searchLine->setStyleSheet(QStringLiteral(
        "QLineEdit#search_lineEdit_view{border-style:solid;border-width:1px;border-color:lightgray;}"));
    m_searchLine->setAlignment(Qt::AlignLeft);
    m_searchLine->setCursorPosition(0);
    // Neither the search line nor the plan-view list is in the layout yet; showView adds them when
    // the list is first wanted.
    m_searchLine->hide();
    m_searchButton->hide();

    // The live pages are built hidden at start-up: the items wait for the
    // page's first showing.
    m_tree->setBuildWhenShown(true);
    m_tree->setDragEnabled(true);
    m_viewList->hide();

    m_layout->addLayout(m_choiceRow);
    m_layout->addWidget(m_tree);

    m_menu->setMinimumWidth(120);
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:white;border:none;}"
        "QMenu::item:selected{background-color:rgba(100,100,100,150);}"
        "QMenu::icon:checked{background-color:#d5e0ea;}"));
    m_menu->addAction(m_configAction);
    m_menu->addAction(m_streamAction);
    // The setting is read once, here. With it off, m_ptzLinkAction stays null, and later code has
    // to allow for that.
    if (GlobalDataCenter::instance()->isPtzLinkEnabled()) {
        m_ptzLinkAction = new QAction(QIcon(QLatin1String(kMenuIcon)), tr("PTZ Link"), this);
        m_menu->addAction(m_ptzLinkAction);
    }

    connect(m_viewButton, &QRadioButton::clicked, this, &RealVideoWidget::showView);
    connect(m_pointButton, &QRadioButton::clicked, this, &RealVideoWidget::showDeviceTree);
    connect(m_viewList, &ViewWidget::planviewDoubleClicked, this, &RealVideoWidget::planviewDoubleClicked);
    connect(m_viewList, &ViewWidget::currentSelectPlanviewId, this, &RealVideoWidget::currentSelectPlanviewId);
    connect(m_searchButton, &SearchButton::searchButtonClicked, this, &RealVideoWidget::viewSearchSlot);
    connect(m_tree, &CSearchTree::signalItemSeleted, this, &RealVideoWidget::slotTreeItemSeleted);
    connect(m_tree, &CSearchTree::signalContextMenuReq, this, &RealVideoWidget::slotTreeContextMenu);
    connect(m_tree, &CSearchTree::signalLeftDoubleClick, this, &RealVideoWidget::slotTreeItemDBClicked);
    // The grid fills the map before the tree goes on.
    connect(m_tree, &CSearchTree::signalGetPlayState, this, &RealVideoWidget::signalGetPlayState,
            Qt::DirectConnection);
}

RealVideoWidget::~RealVideoWidget() = default;

void RealVideoWidget::setPageIndex(int page)
{
    Q_UNUSED(page)
    m_tree->setShowType(DeviceTreeShow::GroupsWithVideo);
}

void RealVideoWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

// Nothing dragged can be dropped on the panel.
void RealVideoWidget::dragEnterEvent(QDragEnterEvent *)
{
}

// removeWidget only takes a widget out of the layout, it does not hide it, so each switch also
// needs the hide and show calls.
void RealVideoWidget::showView()
{
    if (m_viewMode == 1)
        return;
    m_viewMode = 1;
    m_layout->removeWidget(m_tree);
    m_layout->addWidget(m_searchLine);
    // Keeps the list from being entered in the layout twice.
    if (m_layout->indexOf(m_viewList) < 0)
        m_layout->addWidget(m_viewList);
    m_tree->hide();
    m_viewList->show();
    m_searchLine->show();
    m_searchButton->show();
    CCommon::instance()->SetCurrentLivePage(1);
}

void RealVideoWidget::showDeviceTree()
{
    if (m_viewMode == 0)
        return;
    m_viewMode = 0;
    m_layout->removeWidget(m_viewList);
    m_layout->removeWidget(m_searchLine);
    if (m_layout->indexOf(m_tree) < 0)
        m_layout->addWidget(m_tree);
    m_tree->show();
    m_viewList->hide();
    m_searchLine->hide();
    m_searchButton->hide();
    CCommon::instance()->SetCurrentLivePage(0);
    // Leaving the list drops its selection, and listeners are told with id 0 that no plan view is
    // current.
    m_viewList->clearSelection();
    emit currentSelectPlanviewId(0);
}

// search is true to run a search and false to end one, which empties the line and applies filter
// mode 0 in place of mode 1.
void RealVideoWidget::viewSearchSlot(bool search)
{
    if (!search) {
        m_searchLine->clear();
        m_searchButton->showSearchIcon();
        m_viewList->setFilter(0, QString());
        m_viewList->applyFilter(0, QString());
        return;
    }
    const QString key = m_searchLine->text();
    // These two words count as no key, just like an empty line. The button's search state is taken
    // back before the message, so it does not claim a search that never ran.
    if (key.isEmpty() || key == QLatin1String("Search") || key == QStringLiteral("搜索")) {
        m_searchButton->setSearchState(false);
        ZMessageBox::showMessage(tr("The key can't be NULL!"), ZMessageBox::Ok);
        return;
    }
    m_searchButton->showReturnIcon();
    m_viewList->setFilter(1, key);
    m_viewList->applyFilter(1, key);
}

// Sets neither hWnd nor nWndIndex: the request names a channel and a stream, and the receiver has
// to choose the window.
PLAYDATA RealVideoWidget::requestFor(const TreeNodeData &node, int streamType) const
{
    PLAYDATA data;
    data.nStreamType = streamType;
    data.nWayNum = node.nWayNum;
    data.nDevId = node.nDevId;
    data.nGroupId = node.nGroupId;
    return data;
}

void RealVideoWidget::slotTreeItemSeleted(TreeNodeData stData)
{
    if (stData.nType != kVideoChannel)
        return;
    // The null pointer says that no stream type is wanted back; slotTreeContextMenu passes a real
    // one.
    emit selectChannel(stData.nGroupId, stData.nDevId, stData.nWayNum, nullptr);
}

void RealVideoWidget::slotTreeItemDBClicked(TreeNodeData stData)
{
    if (stData.nType != kVideoChannel)
        return;
    // The stream type comes from the global play profile, not from the node.
    int profile = 0;
    GlobalDataCenter::instance()->getPlayProfile(profile);
    emit play(requestFor(stData, profile));
}

void RealVideoWidget::slotWasWndPlay(PLAYDATA data)
{
    m_tree->setCurrentChannel(data.nGroupId, data.nDevId, data.nWayNum, kVideoChannel);
}

void RealVideoWidget::slotTreeContextMenu(TreeNodeData stData)
{
    if (stData.nType != kVideoChannel)
        return;
    // The actions outlive each menu, so they are disabled first; otherwise one would stay enabled
    // from the channel clicked before.
    m_streamAction->setEnabled(false);
    m_configAction->setEnabled(false);

    int playing = -1;
    // playing is a local variable, so the receiver must be connected directly. A queued one would
    // answer after the test below and write through a dead pointer.
    emit selectChannel(stData.nGroupId, stData.nDevId, stData.nWayNum, &playing);
    int askedStream = 0;
    if (playing >= 0) {
        m_streamAction->setEnabled(true);
        // Asks for the opposite stream: 0 playing gives 1, and 1 playing gives 0. The action's
        // text is chosen by the same test, so both must change together.
        askedStream = playing == 0 ? 1 : 0;
        m_streamAction->setText(playing == 0 ? tr("Change to Sub Stream") : tr("Change to Main Stream"));
    }

    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    // Remote configuration is offered only for a device that is found and whose loginState is 1.
    if (devices && devices->GetDevice(stData.nDevId, &dev) && dev.loginState == 1)
        m_configAction->setEnabled(true);

    int partner = -1;
    if (m_ptzLinkAction) {
        m_ptzLinkAction->setEnabled(false);
        if (CCommon::instance()->SwitchStream(stData.nDevId, stData.nWayNum, kAskPartner, &partner) >= 0
            && partner >= 0)
            m_ptzLinkAction->setEnabled(true);
    }

    // exec blocks until the menu closes and returns null when it is dismissed. stData was passed
    // by value, so it still describes the clicked node even if the tree changed meanwhile.
    runChoice(m_menu->exec(QCursor::pos()), stData, askedStream, partner);
}

void RealVideoWidget::runChoice(QAction *chosen, const TreeNodeData &node, int askedStream, int partner)
{
    // Needed for more than a dismissed menu: without the PTZ link m_ptzLinkAction is null too, and
    // a null choice would match it below and open the dialog.
    if (!chosen)
        return;
    if (chosen == m_streamAction) {
        emit rightKeyPlay(requestFor(node, askedStream));
        return;
    }
    if (chosen == m_configAction) {
        DeviceDBInfo dev;
        CDevManager *devices = CDevManager::instance();
        // The record is read again, because the device may have gone or changed while the menu was
        // open.
        if (!devices || !devices->GetDevice(node.nDevId, &dev))
            return;
        if (dev.webFlag != 0)
            RemoteConfig::openWebPage(dev);
        else
            RemoteConfig::runConfigLibrary(dev, this);
        return;
    }
    if (chosen == m_ptzLinkAction) {
        auto *dialog = new LinkPtzWidget;
        dialog->show();
        // partner is 0-based and -1 when there is none, so partner 0 is handed over as 1.
        dialog->start(node.nDevId, node.nWayNum, partner + 1);
    }
}
