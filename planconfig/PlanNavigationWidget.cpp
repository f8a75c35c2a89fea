/*
 * Builds the three wizard pages beside the step column and wires their signals to slots that move
 * the wizard forward, back or out. A page change sets the step marker and the stack index
 * together, so that the two agree. Cancel and finish both return to step one first and then pass
 * the event on to the host.
 */
#include "PlanNavigationWidget.h"

#include "EnableRatingWidget.h"
#include "LinkageSetWidget.h"
#include "PlanEventNavigation.h"
#include "PlanEventSelectWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>

PlanNavigationWidget::PlanNavigationWidget(QWidget *parent)
    : QWidget(parent)
    , m_navigation(new PlanEventNavigation(this))
    , m_select(new PlanEventSelectWidget(this))
    , m_linkage(new LinkageSetWidget(this))
    , m_rating(new EnableRatingWidget(this))
    , m_stack(new QStackedWidget(this))
{
    // The order of these calls fixes the page indices: selection 0, linkage 1, rating 2. The turn
    // slots use these numbers, so moving a page here means changing them too.
    m_stack->addWidget(m_select);
    m_stack->addWidget(m_linkage);
    m_stack->addWidget(m_rating);
    m_stack->setCurrentIndex(0);

    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    // The one-pixel margin keeps the child widgets off the outline that paintEvent draws along the
    // edge.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_navigation);
    layout->addWidget(m_stack);
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);

    connect(m_select, &PlanEventSelectWidget::cancel, this, &PlanNavigationWidget::cancelNavigationSlot);
    connect(m_select, &PlanEventSelectWidget::nextStep, this, &PlanNavigationWidget::turnLinkageSetPageSlot);
    connect(m_linkage, &LinkageSetWidget::cancel, this, &PlanNavigationWidget::cancelNavigationSlot);
    connect(m_linkage, &LinkageSetWidget::preStep, this, &PlanNavigationWidget::turnEventSelectPageSlot);
    connect(m_linkage, &LinkageSetWidget::nextStep, this, &PlanNavigationWidget::turnEnableRatingPageSlot);
    connect(m_rating, &EnableRatingWidget::cancel, this, &PlanNavigationWidget::cancelNavigationSlot);
    connect(m_rating, &EnableRatingWidget::preStep, this, &PlanNavigationWidget::turnLinkageSetPageSlot);
    connect(m_rating, &EnableRatingWidget::finish, this, &PlanNavigationWidget::finishNavigationSlot);
}

void PlanNavigationWidget::cancelNavigationSlot()
{
    turnEventSelectPageSlot();
    emit cancelNavigation();
}

void PlanNavigationWidget::turnEventSelectPageSlot()
{
    m_navigation->setStepOne();
    m_stack->setCurrentIndex(0);
}

void PlanNavigationWidget::turnLinkageSetPageSlot()
{
    m_navigation->setStepTwo();
    m_stack->setCurrentIndex(1);
}

void PlanNavigationWidget::turnEnableRatingPageSlot()
{
    m_navigation->setStepThree();
    m_stack->setCurrentIndex(2);
}

void PlanNavigationWidget::finishNavigationSlot()
{
    turnEventSelectPageSlot();
    emit finishNavigation();
}

void PlanNavigationWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#C7D3DF")));
    // An outline reaches one pixel past the rectangle's size, so the rectangle is shrunk first:
    // for a widget 100 wide it is 99 wide, and its right edge falls on column 99, the last visible
    // one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
