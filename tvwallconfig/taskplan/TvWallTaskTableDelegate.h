#pragma once

#include <QStyledItemDelegate>

// Edits the task table: a plan-view choice for the plan-view columns, a time
// editor for the start and stop columns; the count column has no editor.
class TvWallTaskTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TvWallTaskTableDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
