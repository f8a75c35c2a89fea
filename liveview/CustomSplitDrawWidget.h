#pragma once

#include "WndSplit.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

// The drawing area of the custom split editor: a grid of up to 8 x 8 cells
// in which a drag selects whole cells (and every joined group it reaches) and
// "join" merges the selection into one window.
class CustomSplitDrawWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSplitDrawWidget(QWidget *parent = nullptr);
    ~CustomSplitDrawWidget() override;

    // Row, col, count (the number of groups) and the working cells; id, page
    // and pid stay as they were in out.
    void currentSplit(WndSplit &out) const;
    // Merges the cells of the last selection into one group, named after its
    // first cell; reports the new layout.
    void joinSelection();

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    QList<WndSplitDetail> cells() const { return m_cells; }
    // The union rectangle of each group, in pixels, by group number.
    QMap<int, QRectF> groups() const { return m_groups; }
    QRectF selection() const { return m_selection; }
    bool isSelectionShown() const { return m_selectionShown; }

    // The cells a drag from one point to another selects, in pixels: every
    // cell the dragged rectangle touches, grown over every group it reaches
    // until no group is added.
    QRectF selectionFor(const QPointF &from, const QPointF &to) const;

signals:
    void signalCustomSplit(WndSplit split);

public slots:
    // A plain grid of rows x cols single cells for the page.
    void onSlotSplitNumberWindow(int page, int rows, int cols);
    void onSlotUpdateSplitData(WndSplit split);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void computeCellSize();
    QRectF cellRect(const WndSplitDetail &cell) const;
    void rebuildGroups();

    int m_rows = 4;
    int m_cols = 4;
    WndSplit m_loaded;
    QList<WndSplitDetail> m_cells;
    double m_cellWidth = 0;
    double m_cellHeight = 0;
    bool m_dragging = false;
    QPointF m_pressPoint;
    QPointF m_currentPoint;
    QRectF m_selection;
    bool m_selectionShown = false;
    QMap<int, QRectF> m_groups;
};
