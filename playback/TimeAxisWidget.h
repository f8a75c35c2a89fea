#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QWidget>

// The ruler of the time line: one day in 24, 48, 288 or 1440 divisions with
// ticks and labels. It remembers the time under the pointer, so that a zoom
// can keep that time under it, and turns the wheel into zoom steps.
class TimeAxisWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 28;

    // What the ruler draws at division i (1 to divisions - 1).
    struct Tick
    {
        bool longTick = true;
        QString label;      // empty: none
    };
    static Tick tickAt(int i, int divisions);
    // Every label of a division count, in order.
    static QStringList labels(int divisions);

    explicit TimeAxisWidget(QWidget *parent = nullptr);

    void setDivisions(int divisions);
    int divisions() const { return m_divisions; }
    QDateTime hoveredTime() const { return m_hoveredTime; }
    QPointF hoveredPoint() const { return m_hoveredPoint; }
    // Emits signalMakeOffset with the x of the hovered time at the width now.
    void announceHoveredOffset();

signals:
    void wheelAxis(double delta);
    void signalMakeOffset(double xoffset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_divisions = 24;
    double m_divisionWidth = 0;
    QDateTime m_hoveredTime;
    QPointF m_hoveredPoint;
};
