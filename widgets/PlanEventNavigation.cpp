/*
 * Shows wizard steps as a column of buttons whose style sheets hold the state: highlight() gives
 * one button the active style and the others the inactive one, and activeStep() finds it again by
 * comparing. There is no separate index to keep in step.
 */
#include "PlanEventNavigation.h"

#include "TabLook.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

PlanEventNavigation::PlanEventNavigation(QWidget *parent)
    : QWidget(parent)
    , m_activeStyle(activeStyle())
    , m_inactiveStyle(inactiveStyle())
{
    const QString texts[3] = {tr("Alarm Sources"), tr("Alarm Link"), tr("Schedule&Ratings")};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        m_steps[i] = new QPushButton(buttonText(texts[i]), this);
        m_steps[i]->setFixedHeight(40);
        layout->addWidget(m_steps[i]);
    }
    layout->addStretch();
    // The column grows to its widest step text.
    int width = kWidth;
    for (int i = 0; i < 3; ++i) {
        // Polishing applies the style's font first, so the measured width is the one shown. The
        // raw text is measured, without the doubled "&". A text 130 wide makes the column 150
        // instead of 144.
        m_steps[i]->ensurePolished();
        width = qMax(width, m_steps[i]->fontMetrics().horizontalAdvance(texts[i]) + kTextMargin);
    }
    setFixedWidth(width);
    setStepOne();
}

QString PlanEventNavigation::activeStyle()
{
    return QStringLiteral("QPushButton{%1}").arg(TabLook::chosenSide());
}

QString PlanEventNavigation::inactiveStyle()
{
    return QStringLiteral("QPushButton{%1}").arg(TabLook::otherSide());
}

// A step outside 0 to 2 leaves every caption inactive; hideSteps() uses -1 for this.
void PlanEventNavigation::highlight(int step)
{
    for (int i = 0; i < 3; ++i)
        m_steps[i]->setStyleSheet(i == step ? m_activeStyle : m_inactiveStyle);
}

void PlanEventNavigation::setStepOne()
{
    highlight(0);
}

void PlanEventNavigation::setStepTwo()
{
    highlight(1);
}

void PlanEventNavigation::setStepThree()
{
    highlight(2);
}

int PlanEventNavigation::activeStep() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_steps[i]->styleSheet() == m_activeStyle)
            return i;
    }
    return -1;
}

void PlanEventNavigation::hideSteps()
{
    highlight(-1);
    for (QPushButton *step : m_steps)
        step->hide();
}

// The column keeps the width set in the constructor, and the highlight does not move.
void PlanEventNavigation::setStepText(int step, const QString &text)
{
    if (step < 0 || step > 2)
        return;
    m_steps[step]->setText(buttonText(text));
    m_steps[step]->show();
}

void PlanEventNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#f1f8fb")));
    painter.setPen(QColor(218, 226, 231));
    // A one-pixel line on the right edge separates the column from the page beside it.
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
