#pragma once

class QColor;
class QTableWidget;
class ZHeaderView;

// The look of the list tables: 12 pixels of "微软雅黑", 35-pixel rows without
// a row header, whole-row selection, no editing, no grid, no keyboard focus,
// alternating rows, the thin vertical scroll bar and a header of fixed
// sections whose last one stretches.
namespace TableLook {

// The table takes the header. The selected row is painted in selection with
// text in selectedText(selection).
void apply(QTableWidget *table, ZHeaderView *header, const QColor &selection);

// Dark grey or white text, whichever stands out more from the selection, so
// the selected row stays readable whatever colour a page picks for it.
QColor selectedText(const QColor &selection);

} // namespace TableLook
