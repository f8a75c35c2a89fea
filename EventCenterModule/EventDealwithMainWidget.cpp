#include "EventDealwithMainWidget.h"

#include "DeviceTree.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "PushButton.h"
#include "RightEventTypeWidget.h"
#include "TabWidget.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QColor kBackground(0xdd, 0xe0, 0xe0);
} // namespace

EventDealwithMainWidget::EventDealwithMainWidget(QWidget *parent)
    : DropShadowWidget(parent)
    , m_titleIcon(new QLabel(this))
    , m_title(new QLabel(tr("Event Processing"), this))
    , m_close(new PushButton(this))
    , m_max(new PushButton(this))
    , m_return(new PushButton(this))
    , m_outer(new QVBoxLayout(this))
    , m_stack(new QStackedWidget)
    , m_eventList(new LeftEventListWidget)
    , m_logList(new LeftLogListWidget)
    , m_filter(new RightEventTypeWidget)
{
    setMinimumSize(352, 288);
    m_titleIcon->setFixedSize(30, 30);
    m_titleIcon->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-eventpro")).scaled(30, 30));
    m_titleIcon->move(5, 5);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setFixedSize(110, 35);
    m_title->move(50, 5);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_close->setToolTip(tr("Close"));
    m_max->setToolTip(tr("Max"));
    m_return->setToolTip(tr("Return"));

    m_stack->addWidget(m_eventList);
    m_stack->addWidget(m_logList);
    m_stack->setCurrentIndex(0);
    m_filter->setFixedWidth(200);

    auto *container = new QWidget(this);
    auto *inner = new QVBoxLayout(container);
    inner->setSpacing(0);
    inner->setContentsMargins(3, 3, 3, 3);
    auto *splitter = new QSplitter(Qt::Horizontal, container);
    splitter->setHandleWidth(6);
    splitter->addWidget(m_stack);
    splitter->addWidget(m_filter);
    inner->addWidget(splitter);
    m_outer->setSpacing(0);
    m_outer->addWidget(container);

    onSlotChangedSkin(Theme::instance()->isDefaultSkin());
    applyMode();

    connect(m_max, &QPushButton::clicked, this, &EventDealwithMainWidget::minAndMaxClicked);
    connect(m_close, &QPushButton::clicked, this, &EventDealwithMainWidget::closeClicked);
    connect(m_return, &QPushButton::clicked, this, &EventDealwithMainWidget::returnToParentSlot);
    connect(m_filter, &RightEventTypeWidget::currentChanged, this, &EventDealwithMainWidget::onSlotChangedIndex);
    connect(m_filter, &RightEventTypeWidget::goSearchLog, this, &EventDealwithMainWidget::onSlotGotoSearch);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &EventDealwithMainWidget::onSlotChangedSkin);
}

void EventDealwithMainWidget::setMaxPicture(const QString &picture, const QString &tip)
{
    m_max->setPicName(picture);
    m_max->setToolTip(tip);
    placeTitleButtons();
}

void EventDealwithMainWidget::onSlotChangedSkin(bool isDefault)
{
    m_return->setPicName(isDefault ? QStringLiteral(":/sysButton/returntowidget")
                                   : QStringLiteral(":/skin_sysButton/dragreturn"));
    const QString max = isDefault ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max");
    const QString restore = isDefault ? QStringLiteral(":/sysButton/restore")
                                      : QStringLiteral(":/skin_sysButton/restore");
    m_max->setPicName(m_fullScreen ? restore : max);
    placeTitleButtons();
}

void EventDealwithMainWidget::placeTitleButtons()
{
    const int right = width();
    m_close->move(right - m_close->width(), 0);
    m_max->move(m_close->x() - 1 - m_max->width(), 0);
    m_return->move(m_max->x() - 1 - m_return->width(), 0);
}

void EventDealwithMainWidget::applyMode()
{
    m_outer->setContentsMargins(0, m_windowMode ? 40 : 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(m_close), static_cast<QWidget *>(m_max),
                       static_cast<QWidget *>(m_return), static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_titleIcon)}) {
        w->setVisible(m_windowMode);
        if (m_windowMode)
            w->raise();
    }
    if (m_windowMode)
        placeTitleButtons();
}

void EventDealwithMainWidget::setWindowMode()
{
    m_windowMode = true;
    applyMode();
}

void EventDealwithMainWidget::setEmbeddedMode()
{
    m_windowMode = false;
    applyMode();
}

void EventDealwithMainWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    if (m_windowMode) {
        m_outer->setContentsMargins(0, 40, 0, 0);
        placeTitleButtons();
    }
}

void EventDealwithMainWidget::closeClicked()
{
    m_fullScreen = false;
    setMaxPicture(QStringLiteral(":/sysButton/max"), tr("Max"));
    emit closeWindow();
}

void EventDealwithMainWidget::returnToParentSlot()
{
    m_fullScreen = false;
    setMaxPicture(QStringLiteral(":/sysButton/max"), tr("Max"));
    emit returnToWidget();
}

void EventDealwithMainWidget::minAndMaxClicked()
{
    const bool isDefault = Theme::instance()->isDefaultSkin();
    if (m_fullScreen) {
        setMaxPicture(isDefault ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"), tr("Max"));
        showNormal();
        m_fullScreen = false;
    } else {
        setMaxPicture(isDefault ? QStringLiteral(":/sysButton/restore") : QStringLiteral(":/skin_sysButton/restore"),
                      tr("Restore"));
        showFullScreen();
        m_fullScreen = true;
    }
}

void EventDealwithMainWidget::onSlotChangedIndex(int index)
{
    m_stack->setCurrentIndex(index);
}

void EventDealwithMainWidget::onSlotGotoSearch(SearchEventInfo &cond)
{
    const int tab = m_filter->currentTabIndex();
    if (tab == 0)
        m_eventList->onClickedSearchLog(cond);
    else if (tab == 1)
        m_logList->searchLogs(cond);
    m_stack->setCurrentIndex(tab);
}

void EventDealwithMainWidget::reloadEventList()
{
    m_eventList->reloadEventList();
}

void EventDealwithMainWidget::resetView()
{
    m_eventList->resetList();
    m_logList->resetList();
    m_filter->deviceTree()->setShowType(6);
    m_filter->tabWidget()->setCurrentIndex(0);
    emit m_filter->tabWidget()->currentChanged(0);
}

void EventDealwithMainWidget::gotoHandleEvent(EventDBInfo &info, bool showPop)
{
    m_eventList->gotoHandleEvent(info, showPop);
}

void EventDealwithMainWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    if (!m_windowMode)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(QPen(theme->themeColor(), 1, Qt::SolidLine));
        painter.setBrush(theme->themeColor());
        painter.drawRect(QRect(0, 0, width(), 40).adjusted(0, 0, -1, -1));
        painter.fillRect(QRect(0, 40, width(), 5), kBackground);
    } else {
        painter.drawPixmap(rect(), theme->skinPixmap(true));
    }
}
