#pragma once

#include "VirtualScreenDBInfo.h"
#include "WndSplit.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QWidget>

class QPainter;

// A small painted picture of a window layout: a standard split by window
// count, a plan view's custom split, a TV wall's monitors with its virtual
// screens, or (window count -1) the placeholder of an "add" card.
class PlanViewIconWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAddPlaceholder = -1;

    explicit PlanViewIconWidget(QWidget *parent = nullptr);

    void setWindowNumber(int count);
    void setRowCol(int rows, int cols);
    // The custom split cuspid that the plan view keeps in the split store.
    void setCustomSplit(int planviewId, int cuspid);
    // The same from the split already read (an empty one shows no windows).
    void setCustomSplit(int cuspid, const WndSplit &split);
    // A TV wall of rows x cols monitors with its virtual screens; without a
    // screen the picture stays as it was.
    void setTvWall(int rows, int cols, const QList<VirtualScreenDBInfo> &screens);

    int windowNumber() const { return m_windowCount; }
    int customSplitId() const { return m_customSplitId; }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // The windows of the custom split in grid units, by their combine value.
    QMap<int, QRectF> regions() const { return m_regions; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintPlaceholder(QPainter &painter, int w, int h) const;
    void paintRegions(QPainter &painter, int w, int h) const;
    void paintTvWall(QPainter &painter, int w, int h) const;
    void paintGrid(QPainter &painter, int w, int h) const;
    void paintStandardSplit(QPainter &painter, int w, int h) const;

    int m_windowCount = 0;
    int m_customSplitId = 0;
    QMap<int, QRectF> m_regions;
    int m_rows = 0;
    int m_cols = 0;
    QList<VirtualScreenDBInfo> m_virtualScreens;
};
