#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class PushButton;

// The overview in the map view's bottom-right corner: a thumbnail of the
// whole map with the visible part outlined. Dragging the outline scrolls the
// view; the corner button folds the overview away and back.
class OverView : public QWidget
{
    Q_OBJECT
public:
    explicit OverView(QWidget *parent = nullptr);

    void setMapPixmap(const QPixmap &picture);
    // A negative x or y keeps the previous one.
    void setViewRect(double x, double y, double width, double height);
    // The visible part as fractions of the whole picture.
    void setViewFraction(double fx, double fy, double fw, double fh);
    void toggleExpanded();

    bool isExpanded() const { return m_state == 1; }
    QRectF viewRect() const { return QRectF(m_x, m_y, m_width, m_height); }
    // Where the thumbnail is drawn, in overview pixels.
    QRect pictureRect() const { return m_pictureRect; }
    PushButton *toggleButton() const { return m_toggle; }

signals:
    void signalPoint(double fx, double fy);
    void signalUpdate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
    QRect m_pictureRect;
    QPixmap m_thumbnail;
    QPixmap m_maxPicture;
    QPixmap m_maskPicture;
    int m_pressX = 0;
    int m_pressY = 0;
    float m_ratio = 1;
    bool m_dragging = false;
    int m_state = 1;
    PushButton *m_toggle;
};
