/*
 * Joins a guest page and a black list page under a two-tab title, inside a page that can be docked
 * or detached. A tab change goes straight to the stack as an index, and paintEvent() adds the
 * title band only while the page is detached.
 */
#include "ProFileWidget.h"

#include "BlackGuestWindow.h"
#include "GuestInfoWindow.h"
#include "Theme.h"
#include "ZTabTitle.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

ProFileWidget::ProFileWidget(QWidget *parent)
    : DetachablePage(parent)
    , m_tabTitle(new ZTabTitle(this))
    , m_stack(new QStackedWidget(this))
    , m_blackPage(new BlackGuestWindow(m_stack))
    , m_guestPage(new GuestInfoWindow(m_stack))
{
    setTitleIcon(QStringLiteral(":/toolWidget/yuan_profile"));
    setTitleText(tr("Profile"));
    titleLabel()->setGeometry(50, 5, 110, 35);
    // The stack order has to match the tab order: index 0 is "Guest" and 1 is "Black". Swapping
    // one alone would open the wrong page.
    m_stack->addWidget(m_guestPage);
    m_stack->addWidget(m_blackPage);
    m_stack->setCurrentIndex(0);
    m_tabTitle->setTabCount(2);
    m_tabTitle->setTabText(0, tr("Guest"));
    m_tabTitle->setTabText(1, tr("Black"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_tabTitle);
    layout->addWidget(m_stack);
    setFrame(layout, QMargins(5, 5, 5, 5), QMargins(5, 45, 5, 5));
    connect(m_tabTitle, &ZTabTitle::signalCurrentTabChange, m_stack, &QStackedWidget::setCurrentIndex);
}

ProFileWidget::~ProFileWidget() = default;

void ProFileWidget::paintEvent(QPaintEvent *)
{
    const QColor gray(0xdd, 0xe0, 0xe0);
    QPainter painter(this);
    painter.fillRect(rect(), gray);
    painter.setPen(Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Leaves a grey border of 5 pixels, whose outermost pixel is the white outline.
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    if (!isDragout())
        return;
    paintTitleBand(painter);
    if (Theme::instance()->isDefaultSkin())
        painter.fillRect(QRect(0, 40, width(), 5), gray);
}
