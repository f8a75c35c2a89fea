#include "ResourceManege.h"

#include "DeviceManage.h"
#include "Encoder.h"
#include "GroupManage.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "PushButton.h"
#include "ResourcePages.h"
#include "TabWidget.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString maxPicture()
{
    Theme *theme = Theme::instance();
    return theme && !theme->isDefaultSkin() ? QStringLiteral(":/skin_sysButton/max")
                                            : QStringLiteral(":/sysButton/max");
}

QString restorePicture()
{
    Theme *theme = Theme::instance();
    return theme && !theme->isDefaultSkin() ? QStringLiteral(":/skin_sysButton/restore")
                                            : QStringLiteral(":/sysButton/restore");
}

} // namespace

ResourceManege::ResourceManege(QWidget *parent)
    : DropShadowWidget(parent)
    , m_logo(new QLabel(this))
    , m_title(new QLabel(tr("Resource Management"), this))
    , m_closeButton(new PushButton(this))
    , m_maxButton(new PushButton(this))
    , m_returnButton(new PushButton(this))
    , m_tabs(new TabWidget(this, false))
    , m_devices(new DeviceManage)
    , m_groups(new GroupManage)
    , m_tvWalls(ResourcePages::makeTvWallPage(nullptr))
    , m_faceLibraries(ResourcePages::makeFaceLibraryPage(nullptr))
    , m_gatePersons(ResourcePages::makeGatePage(nullptr))
    , m_layout(new QVBoxLayout(this))
{
    setMinimumSize(352, 288);
    setWindowFlags(windowFlags() | Qt::SubWindow | Qt::FramelessWindowHint);

    m_logo->setFixedSize(30, 30);
    m_logo->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-source")).scaled(30, 30));
    m_logo->move(5, 5);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setFixedSize(150, 35);
    m_title->move(50, 5);
    m_closeButton->setPicName(QStringLiteral(":/sysButton/close"));
    m_closeButton->setToolTip(tr("Close"));
    m_maxButton->setToolTip(tr("Max"));
    m_returnButton->setToolTip(tr("Return"));
    m_closeButton->setObjectName(QStringLiteral("close"));
    m_maxButton->setObjectName(QStringLiteral("max"));
    m_returnButton->setObjectName(QStringLiteral("return"));
    Theme *theme = Theme::instance();
    onSlotChangedSkin(!theme || theme->isDefaultSkin());

    m_tabs->addTab(m_devices, tr("Device Manage"));
    m_tabs->addTab(m_groups, tr("Group Manage"));
    m_tabs->addTab(m_tvWalls, tr("TV Wall"));
    m_tabs->addTab(m_faceLibraries, tr("FaceLibrary Manage"));
    m_tabs->addTab(m_gatePersons, tr("Gate Manage"));
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tabs);

    connect(m_closeButton, &QPushButton::clicked, this, &ResourceManege::closeClicked);
    connect(m_maxButton, &QPushButton::clicked, this, &ResourceManege::maxClicked);
    connect(m_returnButton, &QPushButton::clicked, this, &ResourceManege::returnToParentSlot);
    if (theme)
        connect(theme, &Theme::changedToDefaultSkin, this, &ResourceManege::onSlotChangedSkin);
    connect(m_tabs, &TabWidget::currentChanged, this, &ResourceManege::onSlotChangedTabWidget);
    layoutTitleBar();
}

ResourceManege::~ResourceManege() = default;

void ResourceManege::setDetached()
{
    m_detached = true;
    layoutTitleBar();
}

void ResourceManege::setDocked()
{
    m_detached = false;
    layoutTitleBar();
}

void ResourceManege::layoutTitleBar()
{
    const QList<QWidget *> bar{m_returnButton, m_maxButton, m_closeButton, m_logo, m_title};
    if (!m_detached) {
        m_layout->setContentsMargins(5, 5, 5, 5);
        for (QWidget *w : bar)
            w->hide();
        return;
    }
    m_layout->setContentsMargins(5, 45, 5, 5);
    int x = width();
    for (PushButton *button : {m_closeButton, m_maxButton, m_returnButton}) {
        x -= button->width();
        button->move(x, 0);
    }
    for (QWidget *w : bar) {
        w->show();
        w->raise();
    }
}

void ResourceManege::resetPages()
{
    m_devices->resetPages();
    ResourcePages::resetFaceLibraryPage(m_faceLibraries);
}

void ResourceManege::selectAllOnlineDevices(bool checked)
{
    m_devices->encoderPage()->onlineDevices()->table()->setAllChecked(checked);
}

void ResourceManege::endFullScreen()
{
    m_fullScreen = false;
    m_maxButton->setPicName(maxPicture());
    m_maxButton->setToolTip(tr("Max"));
    m_maxButton->resetState();
}

void ResourceManege::maxClicked()
{
    if (m_fullScreen) {
        endFullScreen();
        showNormal();
        return;
    }
    m_maxButton->setPicName(restorePicture());
    m_maxButton->setToolTip(tr("Restore"));
    m_maxButton->resetState();
    showFullScreen();
    m_fullScreen = true;
}

void ResourceManege::closeClicked()
{
    endFullScreen();
    emit closeWindow();
}

void ResourceManege::returnToParentSlot()
{
    endFullScreen();
    emit returnToWidget();
}

void ResourceManege::onSlotChangedSkin(bool isDefault)
{
    m_returnButton->setPicName(isDefault ? QStringLiteral(":/sysButton/returntowidget")
                                         : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_maxButton->setPicName(isDefault ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    layoutTitleBar();
}

void ResourceManege::onSlotChangedTabWidget(int index)
{
    if (index != TvWallTab)
        return;
    ResourcePages::requestDecoderInfo(0);
}

void ResourceManege::mouseMoveEvent(QMouseEvent *event)
{
    if (m_detached && !m_fullScreen)
        DropShadowWidget::mouseMoveEvent(event);
}

void ResourceManege::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#dde0e0")));
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    if (!m_detached)
        return;
    Theme *theme = Theme::instance();
    if (!theme || theme->isDefaultSkin()) {
        const QColor colour = theme ? theme->themeColor() : QColor(Qt::darkBlue);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawRect(0, 0, width() - 1, 40);
        painter.fillRect(0, 40, width(), 5, QColor(QStringLiteral("#dde0e0")));
        return;
    }
    const QPixmap skin = theme->skinPixmap(true);
    if (!skin.isNull())
        painter.drawPixmap(rect(), skin);
}

void ResourceManege::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    layoutTitleBar();
}
