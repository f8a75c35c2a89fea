/*
 * Sets up a slider that owns copies of its pictures but leaves the drawing to the shared style,
 * which fetches them through pixmap() at each paint.
 */
#include "MySlider.h"

#include "MySliderStyle.h"

#include <QMouseEvent>

namespace {
void keepFirst(std::unique_ptr<QPixmap> &field, const QPixmap *given)
{
    // A null picture leaves the field open, so a later setPixmaps call can still fill it.
    if (given && !field)
        field = std::make_unique<QPixmap>(*given);
}
} // namespace

MySlider::MySlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setRange(0, 8);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setStyle(MySliderStyle::shared());
}

// The shared style is not ours to delete.
MySlider::~MySlider() = default;

void MySlider::setPixmaps(const QPixmap *groove, const QPixmap *pressedHandle, const QPixmap *handle)
{
    keepFirst(m_groovePicture, groove);
    keepFirst(m_pressedHandlePicture, pressedHandle);
    keepFirst(m_handlePicture, handle);
    update();
}

const QPixmap *MySlider::pixmap(int kind) const
{
    switch (kind) {
    case Groove:
        return m_groovePicture.get();
    case Handle:
        return m_handlePicture.get();
    case PressedHandle:
        return m_pressedHandlePicture.get();
    default:
        return nullptr;
    }
}

void MySlider::mouseMoveEvent(QMouseEvent *event)
{
    QSlider::mouseMoveEvent(event);
    // The base slider ignores moves that do not drag its handle; accepting them here keeps them
    // from going on to the parent.
    event->accept();
}
