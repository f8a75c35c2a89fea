/*
 * Builds style sheet text for tree views and their scroll bars. deviceTree joins the other pieces
 * into one sheet, and each piece can also be used alone. The functions keep no state and only
 * return text, so a caller still has to set it on a widget.
 */
#include "TreeStyle.h"

// The first rule covers a line passing by at an outer level, the second a row with siblings below
// it, the third a last row without children. A last row with children matches none of them and
// gets its picture from branchMarks().
QString TreeStyle::branchLines()
{
    return QStringLiteral(
        "QTreeView::branch:has-siblings:!adjoins-item{border-image:url(:/deviceTree/vline) 0;}"
        "QTreeView::branch:has-siblings:adjoins-item{border-image:url(:/deviceTree/more) 0;}"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image:url(:/deviceTree/end) 0;}");
}

// A row with both children and siblings also matches a line rule of branchLines(), so the marks
// reset border-image; otherwise the line picture would stay under the mark.
QString TreeStyle::branchMarks()
{
    return QStringLiteral(
        "QTreeView::branch:has-children:!has-siblings:closed,"
        "QTreeView::branch:closed:has-children:has-siblings{border-image:none;image:url(:/deviceTree/closed);}"
        "QTreeView::branch:open:has-children:!has-siblings,"
        "QTreeView::branch:open:has-children:has-siblings{border-image:none;image:url(:/deviceTree/open);}");
}

// A row both hovered and selected matches two equally specific item rules, and the later one wins,
// so the selected rule has to stay after the hover rule.
QString TreeStyle::itemStates()
{
    // A selected row's branch and indent area takes the item's colour: the
    // view fills it with its highlight, which the sheet's rule for items
    // does not reach.
    return QStringLiteral("QTreeView::item:hover{background-color:rgb(229,229,229);color:#434343;}"
                          "QTreeView::item:selected{background-color:rgb(225,255,225);color:#434343;}"
                          "QTreeView{selection-background-color:rgb(225,255,225);selection-color:#434343;}");
}

QString TreeStyle::deviceTree()
{
    return QStringLiteral("QTreeView{color:#434343;}") + branchLines() + branchMarks() + itemStates()
           + QStringLiteral(
               "QTreeView::indicator:checked{image:url(:/common/checkbox_checked);}"
               "QTreeView::indicator:unchecked{image:url(:/common/checkbox);}"
               "QTreeView::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}")
           + thinVerticalScrollBar() + thinHorizontalScrollBar();
}

// The 10px margins at top and bottom hold the arrow buttons, which subcontrol-origin:margin places
// there. A bar 200 pixels tall keeps 180 for the groove. Change the margins and the button heights
// together.
QString TreeStyle::thinVerticalScrollBar()
{
    return QStringLiteral(
        "QScrollBar:vertical{width:10px;background:transparent;margin:10px 0px 10px 0px;}"
        "QScrollBar::handle:vertical{width:8px;background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,10%);}"
        "QScrollBar::sub-line:vertical{height:10px;subcontrol-origin:margin;border-image:url(:/common/up);}"
        "QScrollBar::sub-line:vertical:hover{border-image:url(:/common/up_hover);}"
        "QScrollBar::add-line:vertical{height:10px;subcontrol-origin:margin;border-image:url(:/common/down);}"
        "QScrollBar::add-line:vertical:hover{border-image:url(:/common/down_hover);}");
}

// The vertical bar turned on its side: the arrows sit in the left and right margins, and min-width
// limits how short the handle gets.
QString TreeStyle::thinHorizontalScrollBar()
{
    return QStringLiteral(
        "QScrollBar:horizontal{height:10px;background:transparent;margin:0px 10px 0px 10px;}"
        "QScrollBar::handle:horizontal{height:8px;background:rgba(0,0,0,25%);border-radius:4px;min-width:20px;}"
        "QScrollBar::handle:horizontal:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:rgba(0,0,0,10%);}"
        "QScrollBar::sub-line:horizontal{width:10px;subcontrol-origin:margin;border-image:url(:/common/left);}"
        "QScrollBar::sub-line:horizontal:hover{border-image:url(:/common/left_hover);}"
        "QScrollBar::add-line:horizontal{width:10px;subcontrol-origin:margin;border-image:url(:/common/right);}"
        "QScrollBar::add-line:horizontal:hover{border-image:url(:/common/right_hover);}");
}
