/*
 * Turns a plain table widget and a supplied header into a face-page table in one call, taking the
 * font and the scroll bar look from FacePanelStyle and only the selection colour from the caller.
 */
#include "FaceTableStyle.h"

#include "FacePanelStyle.h"
#include "ZHeaderView.h"

#include <QScrollBar>
#include <QTableWidget>

namespace FaceTableStyle {

void apply(QTableWidget *table, ZHeaderView *header, const char *selectionColour)
{
    table->setFont(FacePanelStyle::font());
    // The table deletes its former header and becomes the parent of this one, so a header must not
    // be shared between tables.
    table->setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setCascadingSectionResizes(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    // The colours are the view's properties; the item rule alone leaves the
    // rows in the default colours.
    const QString colours = QStringLiteral("{alternate-background-color:#eeeff1;selection-background-color:%1;}")
                                .arg(QLatin1String(selectionColour));
    // An argument of "#ff0000" gives selection-background-color:#ff0000 in both rules. The call
    // replaces any sheet the table had before.
    table->setStyleSheet(QStringLiteral("QTableView") + colours + QStringLiteral("QTableView::Item") + colours);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->verticalScrollBar()->setStyleSheet(FacePanelStyle::scrollBarStyle(true));
}

} // namespace FaceTableStyle
