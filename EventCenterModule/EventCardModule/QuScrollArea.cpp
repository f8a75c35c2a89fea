/*
 * Fits its widget to the viewport's width and reports scroll position and viewport height when the
 * bar moves or the area is resized or shown.
 */
#include "QuScrollArea.h"

#include <QScrollBar>

QuScrollArea::QuScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setStyleSheet(QStringLiteral("QScrollArea{ border:none; }"));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &QuScrollArea::Fire_emitSignals);
}

void QuScrollArea::onSlotScrollHeight(int height)
{
    verticalScrollBar()->setMaximum(height);
}

void QuScrollArea::Fire_emitSignals()
{
    emit sig_setY(verticalScrollBar()->value());
    emit sig_setViewportHeight(viewport()->height());
}

void QuScrollArea::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that the values are reported after its own handling.
    QScrollArea::resizeEvent(event);
    Fire_emitSignals();
}

void QuScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    Fire_emitSignals();
}
