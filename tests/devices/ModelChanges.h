#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndex>

// What a view's model announced: rows moved in or out (which makes the view
// lay out everything again) and the cells whose data changed.
class ModelChanges
{
public:
    explicit ModelChanges(QAbstractItemModel *model)
    {
        auto structural = [this] { ++m_structural; };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model, structural);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, structural);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, model, structural);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, model, structural);
        QObject::connect(model, &QAbstractItemModel::modelReset, model, structural);
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             for (const QModelIndex &index : {from, to}) {
                                 QModelIndex top = index;
                                 while (top.parent().isValid())
                                     top = top.parent();
                                 if (!m_rows.contains(top.row()))
                                     m_rows << top.row();
                             }
                         });
    }

    int structural() const { return m_structural; }
    // The top-level rows (an index's own row, or its parent's) of every changed cell.
    QList<int> changedTopRows() const { return m_rows; }

private:
    int m_structural = 0;
    QList<int> m_rows;
};
