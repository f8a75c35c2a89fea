/*
 * Gives a table its shared look in one call, with the caller choosing the header and the selection
 * colour. The text colour of selected rows is worked out from that selection colour and written
 * into the same style sheet.
 */
#include "TableLook.h"

#include "TextContrast.h"
#include "TreeStyle.h"
#include "ZHeaderView.h"

#include <QColor>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace TableLook {

QColor selectedText(const QColor &selection)
{
    const QColor dark(0x33, 0x33, 0x33);
    const QColor white(Qt::white);
    // An equal ratio falls to white.
    return TextContrast::ratio(dark, selection) > TextContrast::ratio(white, selection) ? dark : white;
}

void apply(QTableWidget *table, ZHeaderView *header, const QColor &selection)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    table->setFont(font);
    table->setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The last section still fills the spare width although the sections are fixed against
    // dragging.
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setCascadingSectionResizes(true);
    table->verticalHeader()->hide();
    // The hidden row header still governs the row height, so its section size matters.
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    // The colours are the view's properties; the item rule alone leaves the
    // rows in the default colours.
    const QString colours =
        QStringLiteral("{alternate-background-color:#eeeff1;selection-background-color:%1;selection-color:%2;}")
            .arg(selection.name(), selectedText(selection).name());
    // The same block serves the view and its items. name() writes #rrggbb, so an alpha value in
    // the selection colour is lost.
    table->setStyleSheet(QStringLiteral("QTableView") + colours + QStringLiteral("QTableView::Item") + colours);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->verticalScrollBar()->setStyleSheet(TreeStyle::thinVerticalScrollBar());
}

} // namespace TableLook
