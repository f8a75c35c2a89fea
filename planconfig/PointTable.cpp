#include "PointTable.h"

#include "PlanTables.h"

#include <QHeaderView>

// Sets up the four columns with the shared plan-table helpers and rescales them whenever the
// widget is resized; a width of 600 gives 100, 150, 120 and 120.
PointTable::PointTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(4);
    setHorizontalHeaderLabels({tr("No."), tr("Channel"), tr("Event Type"), tr("Operation")});
    PlanTables::setUpChannelTable(this);
    setStyleSheet(PlanTables::tableStyle(false));
}

void PointTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    setColumnWidth(0, w / 6);
    setColumnWidth(1, w / 4);
    setColumnWidth(2, w / 5);
    setColumnWidth(3, w / 5);
}
