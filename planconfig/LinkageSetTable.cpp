/*
 * Sets up four columns and shares out the width again on every resize.
 */
#include "LinkageSetTable.h"

#include "PlanTables.h"

#include <QHeaderView>

LinkageSetTable::LinkageSetTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(4);
    setHorizontalHeaderLabels({tr("LinkChannel"), tr("Live"), tr("Record"), tr("Operation")});
    // The header items exist only once the labels are set.
    for (int c : {1, 2})
        horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlanTables::setUpChannelTable(this);
    setStyleSheet(PlanTables::tableStyle(true));
}

void LinkageSetTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // A width of 500 gives 150, 100 and 100, leaving about 150 for the last column.
    setColumnWidth(0, int(w * 0.3));
    setColumnWidth(1, int(w * 0.2));
    setColumnWidth(2, int(w * 0.2));
}
