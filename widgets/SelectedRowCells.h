#pragma once

#include <QColor>
#include <QObject>

class QAbstractItemView;
class QWidget;

// Widgets set into a view's cells lie over their row's selection colour,
// which their texts do not follow by themselves. The view's selection is
// mirrored into each cell widget's "selectedRow" property, which the
// client's style sheet follows for labels, radio and check boxes, and
// widgets that paint their own texts read through isSelected().
class SelectedRowCells : public QObject
{
    Q_OBJECT
public:
    // Follows the view's selection from now on; the follower lives with the view.
    static void follow(QAbstractItemView *view);
    static bool isSelected(const QWidget *cellWidget);
    // The colour a cell widget that paints its own text writes it in on a
    // selected row: the view's selected text, where it reads on the
    // view's selection colour.
    static QColor selectedTextColour(const QWidget *cellWidget);

private:
    explicit SelectedRowCells(QAbstractItemView *view);
    void refresh();

    QAbstractItemView *m_view;
};
