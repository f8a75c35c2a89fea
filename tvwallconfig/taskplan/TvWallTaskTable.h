#pragma once

#include <QList>
#include <QTableView>

class HHeaderView;
class QPushButton;
class TvWallTaskTableDelegate;
class TvWallTaskTableModel;
class VHeaderView;

// The weekly task table of the TV-wall task page: seven weekday rows, the
// day's count and the plan view, start and stop of tasks 1 to 4. A small
// delete button over the selected day's count empties that day.
class TvWallTaskTable : public QTableView
{
    Q_OBJECT
public:
    explicit TvWallTaskTable(QWidget *parent = nullptr);

    TvWallTaskTableModel *taskModel() const { return m_model; }
    HHeaderView *taskHeader() const { return m_hheader; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    int getPlanTaskListNum() const;

signals:
    void signalUpdateCount(int count);

public slots:
    void clearTableContent();
    void onSlotCopyPlanTask(int srcday, int srcplan, QList<int> dstdays, QList<int> dstplan);
    void onSlotUpdateTaskCountFunc();
    void onSlotReloadTaskListFunc();
    // False when the store refused the week (it keeps the stored one).
    bool onSlotSaveTaskPlanToDatabase(int tvSN, QString screenID);

private slots:
    void onSlotPopNoticeInvalidTimeFunc();
    void onSlotDeleteSelectRowFunc();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPushButton *m_deleteButton;
    HHeaderView *m_hheader;
    VHeaderView *m_vheader;
    TvWallTaskTableDelegate *m_delegate;
    TvWallTaskTableModel *m_model;
};
