/*
 * Sets up a read-only table whose look and selection behaviour are fixed at construction, leaving
 * its users to add rows and fill cells. Text goes in through one helper that creates the item and
 * hands it to the table.
 */
#include "ListTable.h"

#include "SelectedRowCells.h"

#include <QHeaderView>

namespace {

// Plain ASCII, as the constructor wraps it in QLatin1String; other characters would come out
// wrong. The arrow images are resource paths and must exist in the program's resources.
const char *const kLook =
    "QHeaderView::section{ min-height:33px; background:#f2f5fc; border:none; border-right:1px solid #c8c9cd;"
    " border-bottom:1px solid #c8c9cd; color:#333333; padding:0px 4px; }"
    "QTableWidget{ alternate-background-color:#eeeff1; selection-background-color:#228833;"
    " selection-color:#ffffff; }"
    "QScrollBar:vertical{ width:10px; background:rgba(0,0,0,10%); }"
    "QScrollBar:horizontal{ height:10px; background:rgba(0,0,0,10%); }"
    "QScrollBar::handle{ background:rgba(0,0,0,25%); border-radius:4px; }"
    "QScrollBar::handle:hover{ background:rgba(0,0,0,50%); }"
    "QScrollBar::sub-line:vertical{ image:url(:/common/up); }"
    "QScrollBar::sub-line:vertical:hover{ image:url(:/common/up_hover); }"
    "QScrollBar::add-line:vertical{ image:url(:/common/down); }"
    "QScrollBar::add-line:vertical:hover{ image:url(:/common/down_hover); }"
    "QScrollBar::sub-line:horizontal{ image:url(:/common/left); }"
    "QScrollBar::sub-line:horizontal:hover{ image:url(:/common/left_hover); }"
    "QScrollBar::add-line:horizontal{ image:url(:/common/right); }"
    "QScrollBar::add-line:horizontal:hover{ image:url(:/common/right_hover); }";

} // namespace

ListTable::ListTable(const QStringList &headers, QWidget *parent)
    : QTableWidget(0, headers.size(), parent)
{
    setHorizontalHeaderLabels(headers);
    verticalHeader()->setVisible(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table never takes keyboard focus, so rows are chosen with the mouse or from code.
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setAlternatingRowColors(true);
    horizontalHeader()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QLatin1String(kLook));
    SelectedRowCells::follow(this);
}

// The row must already exist, so insert it first. The table takes ownership of the item and
// deletes one that was in the cell before.
void ListTable::setTextCell(int row, int column, const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(int(alignment));
    // The table's edit triggers already stop the user from starting an edit; clearing the flag
    // makes the item itself refuse one too.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    setItem(row, column, item);
}
