#pragma once

#include <QHeaderView>

class MyHeadViewLabel;

// The task table's horizontal header: the count over column 0 and one label
// per task over its three columns.
class HHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit HHeaderView(QWidget *parent = nullptr);

    MyHeadViewLabel *countLabel() const { return m_count; }
    MyHeadViewLabel *taskLabel(int task) const { return m_tasks[task - 1]; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void showEvent(QShowEvent *event) override;

private:
    MyHeadViewLabel *m_count;
    MyHeadViewLabel *m_tasks[4];
};
