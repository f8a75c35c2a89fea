#pragma once

#include <QColor>
#include <QMap>
#include <QRect>
#include <QStringList>

#include <qwt_plot.h>

class DistroChartItem;
class HistDistroPicker;

// The alarm statistics chart of the home page: five bars, the alarm counts of
// one period by alarm type.
class BarChart : public QwtPlot
{
    Q_OBJECT
public:
    explicit BarChart(QWidget *parent = nullptr);
    ~BarChart() override;

    DistroChartItem *chartItem() const { return m_item; }
    HistDistroPicker *picker() const { return m_picker; }

    // The value axis for the largest count: step = ceil(max / 10) (a max of
    // 0 counts as 100), running from 0 to 10 x step, so that the tallest
    // bar always fits.
    static double valueStep(int largestCount);

    // The colour of the captions, axis numbers and ticks, and of the text
    // that follows the pointer: the page gives the one that reads on its
    // skin; an invalid colour restores the built-in black.
    void setTextColor(const QColor &color);
    // What the panel lays over the skin around the chart (a picture skin's
    // shade); the canvas lays it over its piece of the skin alike. An
    // invalid colour lays nothing.
    void setCanvasShade(const QColor &shade);

public slots:
    void onSlotUpdateHistogram(QMap<int, double> info);
    void setOrientation(int orientation);
    void onSlotChangedSkins(bool isDefault);

    void updateLayout() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyCanvasBackground();
    bool slantCaptionsThatWouldTouch();

    void applyTextColor();

    QStringList m_titles;
    QColor m_textColor;
    QColor m_canvasShade;
    int m_orientation = 0;
    DistroChartItem *m_item;
    HistDistroPicker *m_picker;
    // What the canvas background was last cut from, so that painting does
    // not reset an unchanged brush (which would repaint the canvas again).
    QRect m_backgroundPiece;
    QString m_backgroundSkin;
    QSize m_backgroundWindowSize;
};
