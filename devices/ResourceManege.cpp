/*
 * Assembles the five-tab resource window and paints its background. The device page exists from
 * the start, while the other four sit behind makers, so code reaching into one must first check
 * that it is built. Resets and ticking requests are passed down to the pages, and a switch to the
 * TV wall tab triggers a decoder request. Painting depends on whether the window is dragged out,
 * when it also draws a title bar or a skin.
 */
#include "ResourceManege.h"

#include "DeviceManage.h"
#include "Encoder.h"
#include "GroupManage.h"
#include "LazyPage.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "ResourcePages.h"
#include "TabWidget.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ResourceManege::ResourceManege(QWidget *parent)
    : DetachablePage(parent)
    , m_tabs(new TabWidget(this, false))
    , m_devices(new DeviceManage(m_tabs->pageParent()))
    // The tabs behind the first are made when first chosen: the window opens
    // on the device tab, and the group tree, the TV walls, the face libraries
    // and the gate persons cost nothing until the operator asks for them.
    , m_groups(new LazyPage([](QWidget *parent) { return new GroupManage(parent); }, m_tabs->pageParent()))
    , m_tvWalls(new LazyPage(&ResourcePages::makeTvWallPage, m_tabs->pageParent()))
    , m_faceLibraries(new LazyPage(&ResourcePages::makeFaceLibraryPage, m_tabs->pageParent()))
    , m_gatePersons(new LazyPage(&ResourcePages::makeGatePage, m_tabs->pageParent()))
    , m_layout(new QVBoxLayout(this))
{
    setTitleIcon(QStringLiteral(":/toolWidget/yuan-source"));
    setTitleText(tr("Resource Management"));
    titleLabel()->setFixedSize(150, 35);
    titleLabel()->move(50, 5);
    setClosesItself(false);

    // The order of these calls must match the Tab enum, since the change slot compares the tab's
    // index with TvWallTab, 2.
    m_tabs->addTab(m_devices, tr("Device Manage"));
    m_tabs->addTab(m_groups, tr("Group Manage"));
    m_tabs->addTab(m_tvWalls, tr("TV Wall"));
    m_tabs->addTab(m_faceLibraries, tr("FaceLibrary Manage"));
    m_tabs->addTab(m_gatePersons, tr("Gate Manage"));
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tabs);

    // Connected after the tabs are added, so adding them cannot reach the slot.
    connect(m_tabs, &TabWidget::currentChanged, this, &ResourceManege::onSlotChangedTabWidget);
    // The second top margin, 45, matches the 40-pixel bar and 5-pixel strip that paintEvent draws
    // when dragged out.
    setFrame(m_layout, QMargins(5, 5, 5, 5), QMargins(5, 45, 5, 5));
}

ResourceManege::~ResourceManege() = default;

void ResourceManege::setDetached()
{
    enterDragoutMode();
}

void ResourceManege::setDocked()
{
    leaveDragoutMode();
}

void ResourceManege::resetPages()
{
    m_devices->resetPages();
    // A face-library page not made yet has nothing to forget.
    if (m_faceLibraries->isBuilt())
        ResourcePages::resetFaceLibraryPage(m_faceLibraries->content());
}

void ResourceManege::selectAllOnlineDevices(bool checked)
{
    m_devices->encoderPage()->onlineDevices()->table()->setAllChecked(checked);
}

void ResourceManege::maxClicked()
{
    minAndMaxClicked();
}

void ResourceManege::onSlotChangedTabWidget(int index)
{
    if (index != TvWallTab)
        return;
    // Asked again at each switch to this tab, not just the first.
    ResourcePages::requestDecoderInfo(0);
}

void ResourceManege::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#dde0e0")));
    // The inset leaves a 5-pixel grey frame.
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    if (!isDragout())
        return;
    Theme *theme = Theme::instance();
    if (!theme || theme->isDefaultSkin()) {
        const QColor colour = theme ? theme->themeColor() : QColor(Qt::darkBlue);
        painter.setPen(colour);
        painter.setBrush(colour);
        // The pen's outline adds a pixel to each dimension: hence width() - 1, and the strip
        // painted next covers the extra row 40.
        painter.drawRect(0, 0, width() - 1, 40);
        painter.fillRect(0, 40, width(), 5, QColor(QStringLiteral("#dde0e0")));
        return;
    }
    const QPixmap skin = theme->skinPixmap(true);
    // The skin is scaled to the whole window; a null one leaves the plain background.
    if (!skin.isNull())
        painter.drawPixmap(rect(), skin);
}
