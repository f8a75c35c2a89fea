#pragma once

#include <QVector>
#include <QWidget>

// The 24-hour bar of one weekday: 96 quarter-hour cells that a press toggles
// and a drag to the right paints, with at most four armed runs a day.
class DisarmSetBarBack : public QWidget
{
    Q_OBJECT
public:
    explicit DisarmSetBarBack(QWidget *parent = nullptr);

    // 96 values, 1 armed and 0 disarmed.
    QVector<int> cells() const { return m_cells; }
    void setCells(const QVector<int> &cells);

    int cellWidth() const { return m_cellWidth; }
    // The number of maximal runs of armed cells.
    static int runCount(const QVector<int> &cells);

signals:
    // A gesture ended, or a drag step was refused.
    void signalMouseRealse();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Sets the cell; false, with the old value back and the operator told,
    // when that would make a fifth armed run.
    bool changeCell(int cell, int value);

    QVector<int> m_cells;
    int m_cellWidth = 1;
    bool m_pressed = false;
    int m_paintMode = 1;
    int m_pressCell = 0;
    int m_lastCell = 0;
};
