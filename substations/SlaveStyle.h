/*
 * Keeps the wizard's Qt style sheets as inline constants, so including them in several sources
 * still gives one definition each.
 */
#pragma once

// Looks shared by the sub-station wizard's pages.
namespace SlaveStyle {

inline const char *const kButton =
    "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";

// Order matters: the hidden border comes first, and the later bottom-style rule brings back just
// the line under the header.
inline const char *const kHeader =
    "QHeaderView::section {background-color:white;color: #3a6888;padding-left: 4px;"
    "border: 1px solid #6c6c6c;border-style:hidden; border-bottom-style:solid;border-bottom-width:1px;"
    "border-bottom-color:#c7d3df;border-top-style:hidden;height:35px;}";

} // namespace SlaveStyle
