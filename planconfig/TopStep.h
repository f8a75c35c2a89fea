#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

// A row of titled cells across a page, one of them selected; a click on a
// cell selects it and reports its index.
class TopStep : public QWidget
{
    Q_OBJECT
public:
    explicit TopStep(QWidget *parent = nullptr);

    // An empty list changes nothing; otherwise the first cell is selected.
    void setSteps(const QStringList &steps);
    QList<QRect> cellRects() const { return m_rects; }
    int selectedIndex() const { return m_index; }

signals:
    void click(int step);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCells();

    QStringList m_steps;
    QList<QRect> m_rects;
    int m_index = 0;
    QRect m_selected;
    int m_left = 55;
    int m_right = 55;
    int m_top = 10;
    int m_bottom = 10;
    QPoint m_pressed;
};
