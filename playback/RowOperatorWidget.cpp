/*
 * Builds three checkable picture buttons in one row and passes each click on as a signal of the
 * widget, through the connection type the subclass chooses.
 */
#include "RowOperatorWidget.h"

#include "PushButton.h"

#include <QHBoxLayout>

RowOperatorWidget::RowOperatorWidget(Qt::ConnectionType type, QWidget *parent)
    : QWidget(parent)
{
    m_play = button(QStringLiteral(":/download/start"), tr("Play"));
    m_open = button(QStringLiteral(":/download/save"), tr("Open"));
    m_clear = button(QStringLiteral(":/download/clear"), tr("Cancel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_play);
    layout->addWidget(m_open);
    layout->addWidget(m_clear);
    // With Qt::QueuedConnection the signal leaves from the event loop, after the button has
    // finished its own click handling; with Qt::DirectConnection it is emitted inside that
    // handling.
    connect(m_play, &QPushButton::clicked, this, &RowOperatorWidget::onClickedPlayButton, type);
    connect(m_open, &QPushButton::clicked, this, &RowOperatorWidget::onClickedOpenDirButton, type);
    connect(m_clear, &QPushButton::clicked, this, &RowOperatorWidget::onClickedClearButton, type);
}

PushButton *RowOperatorWidget::button(const QString &picture, const QString &tip)
{
    auto *b = new PushButton(this);
    b->setPicName(picture);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setChecked(false);
    b->setMaskEnabled(false);
    return b;
}
