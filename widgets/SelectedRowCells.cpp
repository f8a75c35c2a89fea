/*
 * Copies a view's selection into a property on the widgets set into its cells, and polishes again
 * those whose value changed. follow() attaches the follower and runs refresh() at once; after
 * that, selectionChanged from the selection model the view had at that moment runs it again.
 * isSelected() reads back what refresh() wrote, while selectedTextColour() works from a palette
 * and ignores the property.
 */
#include "SelectedRowCells.h"

#include "TextContrast.h"

#include <QAbstractItemView>
#include <QColor>
#include <QItemSelectionModel>
#include <QStyle>
#include <QWidget>

namespace {

const char *const kProperty = "selectedRow";

// The sheet's rules for the property are matched when a widget is polished.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // The children are polished too, as a sheet rule can reach them through the property of the
    // widget above them.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
    widget->update();
}

const QAbstractItemView *viewOf(const QWidget *cellWidget)
{
    // A cell widget sits on the view's viewport, not on the view itself, so the search climbs
    // until it meets a view.
    for (const QWidget *w = cellWidget ? cellWidget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<const QAbstractItemView *>(w))
            return view;
    }
    return nullptr;
}

} // namespace

SelectedRowCells::SelectedRowCells(QAbstractItemView *view)
    : QObject(view)
    , m_view(view)
{
}

void SelectedRowCells::follow(QAbstractItemView *view)
{
    // The follower is a direct child of its view, which is how a second call finds it and leaves
    // without connecting twice.
    if (!view || !view->selectionModel() || view->findChild<SelectedRowCells *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *follower = new SelectedRowCells(view);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, follower, &SelectedRowCells::refresh);
    follower->refresh();
}

bool SelectedRowCells::isSelected(const QWidget *cellWidget)
{
    return cellWidget && cellWidget->property(kProperty).toBool();
}

QColor SelectedRowCells::selectedTextColour(const QWidget *cellWidget)
{
    const QAbstractItemView *view = viewOf(cellWidget);
    const QPalette palette = view ? view->palette() : cellWidget->palette();
    return TextContrast::readableOn(palette.color(QPalette::Active, QPalette::HighlightedText),
                                    palette.color(QPalette::Active, QPalette::Highlight));
}

void SelectedRowCells::refresh()
{
    const QAbstractItemModel *model = m_view->model();
    const QItemSelectionModel *selection = m_view->selectionModel();
    if (!model || !selection)
        return;
    const QModelIndex root = m_view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex index = model->index(row, column, root);
            QWidget *widget = m_view->indexWidget(index);
            if (!widget)
                continue;
            const bool selected = selection->isSelected(index);
            // A property never set reads as false, so unselected widgets are skipped on the first
            // pass, and later only changed ones pay for the polishing.
            if (widget->property(kProperty).toBool() == selected)
                continue;
            widget->setProperty(kProperty, selected);
            repolish(widget);
        }
    }
}
