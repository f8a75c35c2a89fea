/*
 * Sets up a read-only table whose rows are selected whole and one at a time, turns a type index
 * into one of three query signals, and shares out the column widths again at each resize.
 */
#include "LocalTableWidget.h"

#include <QHeaderView>
#include <QResizeEvent>

LocalTableWidget::LocalTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("Index"), tr("time"), tr("Type"), tr("Channel"), tr("Name"), tr("Size(KB)")});
    verticalHeader()->setVisible(false);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void LocalTableWidget::onClickedButton()
{
    viewport()->update();
}

void LocalTableWidget::onSelectTypeButton(int index)
{
    // Values other than 1 and 2, negative ones included, ask for all videos.
    if (index == 1)
        emit signalQueryRecordVideo();
    else if (index == 2)
        emit signalQueryDownloadVideo();
    else
        emit signalQueryChannelAllVideo();
}

void LocalTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int width = event->size().width();
    // The shares add up to 100, but each division rounds down: 605 pixels give 60, four times 121
    // and 60, and the stretched last column takes the pixel left over.
    const int shares[ColumnCount] = {10, 20, 20, 20, 20, 10};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, width * shares[c] / 100);
}
