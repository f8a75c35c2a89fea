#include "GateGuardWidget.h"

#include "DetachTitleBar.h"
#include "GateGuardQuery.h"
#include "GateGuardRealtime.h"
#include "GateRights.h"
#include "PushButton.h"
#include "TabWidget.h"
#include "Theme.h"

#include <QPainter>
#include <QVBoxLayout>

GateGuardWidget::GateGuardWidget(QWidget *parent)
    : DropShadowWidget(parent)
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    m_titleBar = new DetachTitleBar(this, QStringLiteral(":/toolWidget/yuan_gateguard"), tr("Gate Guard"), 150,
                                    {tr("Close"), tr("Max"), tr("Restore"), tr("Return")});

    m_realtime = new GateGuardRealtime(this);
    m_query = new GateGuardQuery(this);
    m_tabs = new TabWidget(this);
    m_tabs->addTab(m_realtime, tr("GateGuard Realtime"));
    m_tabs->addTab(m_query, tr("GateGuard Query"));
    m_tabs->setEnabled(GateRights::granted());

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tabs);

    connect(closeButton(), &QPushButton::clicked, this, &GateGuardWidget::closeClicked);
    connect(maxButton(), &QPushButton::clicked, this, &GateGuardWidget::minAndMaxClicked);
    connect(returnButton(), &QPushButton::clicked, this, &GateGuardWidget::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &GateGuardWidget::changedSkinSlot);
}

GateGuardWidget::~GateGuardWidget() = default;

bool GateGuardWidget::isDragout() const
{
    return m_titleBar->isDetached();
}

bool GateGuardWidget::isFullScreenMode() const
{
    return m_titleBar->isFullScreen();
}

PushButton *GateGuardWidget::closeButton() const
{
    return m_titleBar->closeButton();
}

PushButton *GateGuardWidget::maxButton() const
{
    return m_titleBar->maxButton();
}

PushButton *GateGuardWidget::returnButton() const
{
    return m_titleBar->returnButton();
}

void GateGuardWidget::setDragout(bool dragout)
{
    m_titleBar->setDetached(dragout);
    m_layout->setContentsMargins(5, m_titleBar->topMargin(), 5, 5);
    update();
}

void GateGuardWidget::minAndMaxClicked()
{
    m_titleBar->toggleFullScreen();
}

void GateGuardWidget::closeClicked()
{
    m_titleBar->leaveFullScreen();
    emit closeWindow();
}

void GateGuardWidget::returnToParentSlot()
{
    m_titleBar->leaveFullScreen();
    emit returnToWidget();
}

void GateGuardWidget::changedSkinSlot(bool bDefault)
{
    m_titleBar->applySkin(bDefault);
}

void GateGuardWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (isDragout() && !isFullScreenMode())
        DropShadowWidget::mouseMoveEvent(event);
}

void GateGuardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_titleBar->paint(painter);
}

void GateGuardWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    m_titleBar->place();
}

// The right is the logged-in user's, which can change while the program runs.
void GateGuardWidget::showEvent(QShowEvent *event)
{
    m_tabs->setEnabled(GateRights::granted());
    DropShadowWidget::showEvent(event);
}
