#pragma once

#include <QPixmap>
#include <QSlider>

#include <memory>

// The nine-step (0 to 8) slider of the PTZ speed, drawn from its own
// pictures by the shared MySliderStyle.
class MySlider : public QSlider
{
    Q_OBJECT
public:
    enum Kind { Groove = 0, Handle = 1, PressedHandle = 2 };

    explicit MySlider(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~MySlider() override;

    // Copies each picture given; a picture already set is kept (the first one wins).
    void setPixmaps(const QPixmap *groove, const QPixmap *pressedHandle, const QPixmap *handle);
    // Null for an unknown kind or a picture not set.
    const QPixmap *pixmap(int kind) const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<QPixmap> m_groovePicture;
    std::unique_ptr<QPixmap> m_handlePicture;
    std::unique_ptr<QPixmap> m_pressedHandlePicture;
};
