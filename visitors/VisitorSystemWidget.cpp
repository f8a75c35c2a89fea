/*
 * Builds the visitor window from a control bar, a stack of two pages and an optional status bar
 * under them. The control bar's signals only change the stack's index; the stack's own change
 * signal then prepares the page that comes up, so a page switched by other code is prepared the
 * same way.
 */
#include "VisitorSystemWidget.h"

#include "LazyPage.h"
#include "VisitorCtrlBar.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterWidget.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

VisitorSystemWidget::VisitorSystemWidget(QWidget *parent)
    : DetachablePage(parent)
{
    setTitleIcon(QStringLiteral(":/toolWidget/yuan_visitor"));
    setTitleText(tr("Visitor"));
    titleLabel()->setGeometry(50, 5, 110, 35);

    m_ctrlBar = new VisitorCtrlBar(this);
    m_stack = new QStackedWidget(this);
    m_stack->setContentsMargins(5, 0, 5, 0);
    // The registration follows the face captures and opens the gate while
    // hidden; the records are only read on the operator's search, so their
    // page is made when first shown. Both are made in the stack, so that the
    // style is resolved once.
    m_register = new VisitorRegisterWidget(m_stack);
    m_record = new LazyPage([](QWidget *parent) { return new VisitorLogingQueryWidget(parent); }, m_stack);
    // The order of these two calls fixes the page numbers: registration is 0 and records are 1.
    // The show slots and changeCurrentTimeSlot rely on them.
    m_stack->addWidget(m_register);
    m_stack->addWidget(m_record);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_ctrlBar);
    m_layout->addWidget(m_stack);
    setFrame(m_layout, QMargins(5, 5, 5, 5), QMargins(5, 45, 5, 5));

    connect(m_stack, &QStackedWidget::currentChanged, this, &VisitorSystemWidget::changeCurrentTimeSlot);
    connect(m_ctrlBar, &VisitorCtrlBar::showRecordInOutPageSignal, this,
            &VisitorSystemWidget::showRecordInOutPageSlot);
    connect(m_ctrlBar, &VisitorCtrlBar::showRegisterInOutPageSignal, this,
            &VisitorSystemWidget::showRegisterInOutPageSlot);
}

VisitorLogingQueryWidget *VisitorSystemWidget::recordPage()
{
    // The cast is unchecked and holds because the factory given to m_record makes just this type;
    // change both together.
    return static_cast<VisitorLogingQueryWidget *>(m_record->content());
}

void VisitorSystemWidget::setStatusBar(QWidget *bar)
{
    // The earlier bar only leaves the layout; it is not deleted here. A null bar leaves the window
    // without one.
    if (m_statusBar)
        m_layout->removeWidget(m_statusBar);
    m_statusBar = bar;
    if (bar) {
        bar->setParent(this);
        m_layout->addWidget(bar);
        // setParent hides a widget, so the bar must be shown again.
        bar->show();
    }
}

void VisitorSystemWidget::showRecordInOutPageSlot()
{
    m_stack->setCurrentIndex(1);
}

void VisitorSystemWidget::showRegisterInOutPageSlot()
{
    m_stack->setCurrentIndex(0);
}

void VisitorSystemWidget::changeCurrentTimeSlot(int index)
{
    // Runs on a change of page only: asking for the records while they are already shown leaves
    // their stop time alone.
    if (index == 1)
        recordPage()->setStopTimeNow();
}

void VisitorSystemWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paintFramedPage(painter, false);
}
