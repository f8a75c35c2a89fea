#pragma once

class QTableWidget;
class ZHeaderView;

// The look and behaviour shared by the tables of the face pages: 35-pixel
// rows without a row header, whole-row selection, no editing, no grid, no
// keyboard focus, alternating rows in the given colours, the thin vertical
// scroll bar and a header of fixed sections whose last one stretches.
namespace FaceTableStyle {

void apply(QTableWidget *table, ZHeaderView *header, const char *selectionColour);

} // namespace FaceTableStyle
