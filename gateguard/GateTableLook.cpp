#include "GateTableLook.h"

#include "ColumnWidths.h"
#include "TreeStyle.h"
#include "ZHeaderView.h"

#include <QScrollBar>
#include <QTableWidget>

namespace GateTableLook {

void apply(QTableWidget *table, const QStringList &headers)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    table->setFont(font);
    table->setColumnCount(headers.size());
    auto *header = new ZHeaderView(Qt::Horizontal, table);
    table->setHorizontalHeader(header);
    table->setHorizontalHeaderLabels(headers);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setCascadingSectionResizes(true);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral(
        "QTableView::Item{alternate-background-color:#eeeff1;selection-background-color:#e1ffe1;}"));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->verticalScrollBar()->setStyleSheet(TreeStyle::thinVerticalScrollBar());
}

void setColumnWidths(QTableWidget *table, const QList<int> &parts, int divisor)
{
    const int rest = table->width() - 80;
    QVector<int> widths{80};
    for (int part : parts)
        widths << part * rest / divisor;
    ColumnWidths::apply(table, widths);
}

} // namespace GateTableLook
