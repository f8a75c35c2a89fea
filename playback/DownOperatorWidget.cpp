/*
 * Builds the button strip of a download row and turns its clicks into signals for the page. Start
 * and Pause share one place in a stack, at index 0 and 1, and the stack's current index is what
 * showsPause() reports. A click flips the stack itself before it is announced.
 */
#include "DownOperatorWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QStackedWidget>

DownOperatorWidget::DownOperatorWidget(const TaskDownInfo &task, QWidget *parent)
    : QWidget(parent)
    , m_task(task)
    , m_startPause(new QStackedWidget(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_start = button(QStringLiteral(":/download/start"), tr("Start"));
    m_pause = button(QStringLiteral(":/download/pause"), tr("Pause"));
    m_cancel = button(QStringLiteral(":/download/delete"), tr("Cancel"));
    m_open = button(QStringLiteral(":/download/save"), tr("Open"));

    m_startPause->setFixedSize(18, 16);
    m_startPause->addWidget(m_start);
    m_startPause->addWidget(m_pause);
    // Needs both buttons in the stack already, as index 1 must exist. A task with nState 0 opens
    // on Start, one with 1 or 37 on Pause.
    showPause(m_task.nState >= 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_startPause, 0, Qt::AlignVCenter);
    layout->addWidget(m_cancel, 0, Qt::AlignVCenter);
    layout->addWidget(m_open, 0, Qt::AlignVCenter);

    connect(m_start, &QPushButton::clicked, this, &DownOperatorWidget::onClickedTaskButton);
    connect(m_pause, &QPushButton::clicked, this, &DownOperatorWidget::onClickedTaskButton);
    connect(m_cancel, &QPushButton::clicked, this, &DownOperatorWidget::onClickedCancelButton);
    connect(m_open, &QPushButton::clicked, this, &DownOperatorWidget::onClickedOpenDirButton);
}

PushButton *DownOperatorWidget::button(const QString &picture, const QString &tip)
{
    auto *b = new PushButton(this);
    b->setPicName(picture);
    b->setToolTip(tip);
    b->setMaskEnabled(false);
    return b;
}

void DownOperatorWidget::showPause(bool pause)
{
    m_startPause->setCurrentIndex(pause ? 1 : 0);
}

bool DownOperatorWidget::showsPause() const
{
    return m_startPause->currentIndex() == 1;
}

void DownOperatorWidget::onClickedTaskButton()
{
    // Both buttons come here, so the sender tells them apart. The face changes before the signal
    // goes out, so a directly connected slot that calls showPause() has the last word.
    if (sender() == m_start) {
        showPause(true);
        m_startPause->repaint();
        emit onClickedContinueButton();
    } else {
        showPause(false);
        emit onClickedPauseButton();
    }
}
