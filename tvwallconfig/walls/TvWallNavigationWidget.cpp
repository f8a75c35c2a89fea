/*
 * Keeps the step column in line with the step page and turns the page's button indexes into wizard
 * events. The handler asks TvWallSteps which step it shows and marks it, or saves the layout and
 * signals finish, or signals cancel.
 */
#include "TvWallNavigationWidget.h"

#include "PlanEventNavigation.h"
#include "TvWallRichScreen.h"
#include "TvWallSteps.h"

#include <QHBoxLayout>
#include <QPainter>

TvWallNavigationWidget::TvWallNavigationWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_stepColumn(new PlanEventNavigation(this))
    , m_steps(new TvWallSteps(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_stepColumn);
    m_layout->addWidget(m_steps, 1);

    m_stepColumn->hideSteps();
    m_stepColumn->setStepText(0, tr("decoding bind"));
    m_stepColumn->setStepText(1, tr("tvwall combine"));
    m_stepColumn->setStepOne();

    connect(m_steps, &TvWallSteps::signalclicked, this, &TvWallNavigationWidget::onSlotStepClicked);
}

bool TvWallNavigationWidget::isLayoutChanged() const
{
    return m_steps->editor()->isChanged();
}

// The column follows m_steps->step(), not the button: index 1 marks the second step only if the
// page is on it, and otherwise leaves the column as it was.
void TvWallNavigationWidget::onSlotStepClicked(int btindex)
{
    switch (btindex) {
    case 0:
        if (m_steps->step() == 1)
            m_stepColumn->setStepOne();
        else
            m_stepColumn->setStepTwo();
        break;
    case 1:
        if (m_steps->step() == 2)
            m_stepColumn->setStepTwo();
        break;
    case 2:
        // The layout must be in the store before signalFinish, as a receiver may close the wizard.
        m_steps->editor()->saveLayout();
        emit signalFinish();
        break;
    case 3:
        emit signalCancel();
        break;
    default:
        break;
    }
}

void TvWallNavigationWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(242, 246, 252));
    painter.setPen(QColor(218, 226, 231));
    painter.drawLine(width() - 1, 0, width() - 1, height());
}
