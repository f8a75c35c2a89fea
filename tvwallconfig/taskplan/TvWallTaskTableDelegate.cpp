/*
 * Draws the task cells centred and carries values between the model and the cell editors, a combo
 * box for plan views and a time editor for start and stop. After the count column the columns
 * repeat in threes, which decides the editor. A chosen view is written back in two steps, id and
 * then name, and the model relies on that order.
 */
#include "TvWallTaskTableDelegate.h"

#include "PlanViewDBInfo.h"
#include "TvWallTaskTableModel.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTimeEdit>

namespace {
// Items before the plan views: "Select" and "Clear".
constexpr int kFirstView = 2;
}

TvWallTaskTableDelegate::TvWallTaskTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void TvWallTaskTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem centred(option);
    // The option is const, so a copy is changed. The model returns nothing for the alignment role,
    // so the base class leaves this value in place.
    centred.displayAlignment = Qt::AlignCenter;
    QStyledItemDelegate::paint(painter, centred, index);
}

QSize TvWallTaskTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(50, 30);
}

QWidget *TvWallTaskTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &index) const
{
    if (index.column() == 0)
        return nullptr;
    // Columns 1, 4, 7 and 10 hold plan views. For task 3, column 7 leaves 1, while its start and
    // stop in 8 and 9 leave 2 and 0 and get the time editor.
    if (index.column() % 3 == 1) {
        auto *box = new QComboBox(parent);
        box->setStyleSheet(QStringLiteral("QComboBox{ border:1px solid #cccccc; }"
                                          "QComboBox::drop-down{ width:23px; border:none; }"
                                          "QComboBox::down-arrow{ image:url(:/common/down-arrow); }"
                                          "QComboBox::down-arrow:hover{ image:url(:/common/down-arrow_hover); }"));
        // These two items carry no data, so either one is written back as id 0 with an empty name,
        // which clears the task.
        box->addItem(tr("Select"));
        box->addItem(tr("Clear"));
        QList<PlanViewDBInfo *> views;
        TvWallTaskTableModel::loadPlanViewList(views);
        for (const PlanViewDBInfo *pv : qAsConst(views)) {
            box->addItem(pv->name, pv->planviewId);
            // A plan view switched to 1 is shown but cannot be chosen.
            if (pv->switchValue == 1) {
                // The item stays in the list, so a task that already uses this view can still show
                // it.
                if (auto *items = qobject_cast<QStandardItemModel *>(box->model()))
                    items->item(box->count() - 1)->setEnabled(false);
            }
        }
        qDeleteAll(views);
        return box;
    }
    auto *edit = new QTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit->setStyleSheet(QStringLiteral("QTimeEdit{ border:1px solid #dce4eb; }"
                                       "QTimeEdit:focus,QTimeEdit:hover{ border:1px solid #c7e2f1; }"));
    return edit;
}

void TvWallTaskTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const QVariant id = index.data(TvWallTaskTableModel::PlanViewIdRole);
        for (int i = 0; i < box->count(); ++i) {
            // When no item matches the cell's id, the box stays on its first item, "Select".
            if (box->itemData(i).isValid() && box->itemData(i) == id) {
                box->setCurrentIndex(i);
                break;
            }
        }
        return;
    }
    if (auto *edit = qobject_cast<QTimeEdit *>(editor))
        edit->setTime(index.data(Qt::EditRole).toTime());
}

void TvWallTaskTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                           const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // The id must go first: the model blanks the task if the stored id is below 1 when the
        // name arrives. In the other order, choosing a view for an empty task would clear it.
        model->setData(index, box->currentData().toInt(), TvWallTaskTableModel::PlanViewIdRole);
        model->setData(index, box->currentIndex() >= kFirstView ? box->currentText() : QString(), Qt::EditRole);
        return;
    }
    if (auto *edit = qobject_cast<QTimeEdit *>(editor))
        model->setData(index, edit->time(), Qt::EditRole);
}

void TvWallTaskTableDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
