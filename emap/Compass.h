#pragma once

#include <QPixmap>
#include <QPolygonF>
#include <QWidget>

// The compass in the map view's top-left corner: a click on one of its four
// arrows asks the view to scroll that way.
class Compass : public QWidget
{
    Q_OBJECT
public:
    enum Direction { Left = 1, Right = 2, Up = 3, Down = 4 };

    explicit Compass(QWidget *parent = nullptr);

    // Inside the 25-pixel circle round the centre and inside the triangle
    // (even-odd rule); an empty triangle hits nothing.
    bool hitTest(const QPointF &point, const QPolygonF &triangle) const;

signals:
    void signalDirection(int direction);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QPolygonF m_triangles[4];
};
