#pragma once

#include "TaskTableCell.h"

#include <QList>
#include <QStandardItemModel>
#include <QVector>

class QDomDocument;
struct PlanViewDBInfo;

// The week of one virtual screen's tasks behind the task table: rows Monday
// to Sunday, column 0 the day's task count, then plan view, start and stop
// of tasks 1 to 4. Read from "PLAN.xml", written back as task-plan rows.
class TvWallTaskTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr int kDays = 7;
    static constexpr int kColumns = 13;
    static constexpr int kTasks = 4;
    static constexpr int PlanViewIdRole = Qt::UserRole;

    explicit TvWallTaskTableModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Fills the grid from "PLAN.xml".
    void reloadTaskList();
    // Fills the grid from a document of the file's form.
    void loadDocument(const QDomDocument &document);
    bool copyPlanTask(int srcday, int srcplan, const QList<int> &dstdays, const QList<int> &dstplan);
    void deleteSelectRow(const QModelIndex &index);
    // False when the store refused the week; it then keeps the stored one.
    bool saveTaskPlanToDatabase(int tvSN, const QString &screenID);
    int getPlanTaskListNum() const;
    // Copies of every cached plan view (the caller owns them).
    static void loadPlanViewList(QList<PlanViewDBInfo *> &out);

    const TaskTableCell &cell(int row, int column) const { return m_grid.at(row).at(column); }

signals:
    void signalTaskCountChanged();
    void signalTaskInvalidTime();

public slots:
    void onSlotItemChangedFunc(const QModelIndex &index);

private:
    void resetGrid();
    bool inGrid(const QModelIndex &index) const;
    void copyTask(int srcRow, int srcTask, int dstRow, int dstTask,
                  const QVector<QVector<TaskTableCell>> &source);

    QVector<QVector<TaskTableCell>> m_grid;
};
