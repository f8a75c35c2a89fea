#include "PushButton.h"

#include "PictureVariant.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A shown text is drawn this far right of the button's centre: the pictures
// carry their mark on the left.
constexpr int kTextShift = 14;
// Room kept clear at the text's two ends.
constexpr int kTextMargin = 4;
// A picture at most twice as wide as it is high is an icon: with a shown
// text it keeps its own size beside the text, in a frame the button draws.
// A wider one is the button's whole face, frame and all.
bool isIcon(const QSize &picture)
{
    return !picture.isEmpty() && picture.width() <= 2 * picture.height();
}
// Inside the frame, left of the icon and between icon and text.
constexpr int kIconGap = 6;

// Grey at rest, green under the pointer or pressed.
QColor frameColour(bool pointed)
{
    return pointed ? QColor(0x31, 0xb4, 0x12) : QColor(0xc8, 0xc9, 0xcd);
}

// Whether a face draws its own edge: the middle of its top and left sides.
bool hasFrame(const QPixmap &face)
{
    const QImage image = face.toImage();
    if (image.isNull())
        return true;
    return qAlpha(image.pixel(image.width() / 2, 0)) > 0 && qAlpha(image.pixel(0, image.height() / 2)) > 0;
}
} // namespace

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
}

PushButton::~PushButton() = default;

void PushButton::setPicName(const QString &picName)
{
    m_picName = picName;
    setFixedSize(QPixmap(picName).size());
    growToText();
}

void PushButton::setTextVisible(bool visible)
{
    m_textVisible = visible;
    growToText();
    update();
}

void PushButton::growToText()
{
    if (!m_textVisible || text().isEmpty())
        return;
    ensurePolished();
    const QSize picture = QPixmap(m_picName).size();
    if (isIcon(picture)) {
        const int high = qMax(picture.height(), fontMetrics().height()) + 8;
        if (minimumHeight() == maximumHeight() && height() < high)
            setFixedHeight(high);
    }
    const int need = isIcon(picture)
                         ? picture.width() + fontMetrics().horizontalAdvance(text()) + 3 * kIconGap + 2 * kTextMargin
                         : fontMetrics().horizontalAdvance(text()) + 2 * (kTextShift + kTextMargin);
    if (width() >= need && minimumWidth() >= need)
        return;
    if (minimumHeight() == maximumHeight())
        setFixedWidth(qMax(need, minimumWidth()));
    else
        setMinimumWidth(qMax(need, minimumWidth()));
}

void PushButton::showEvent(QShowEvent *event)
{
    // The text may have changed since it was made visible.
    growToText();
    QPushButton::showEvent(event);
}

void PushButton::setMaskEnabled(bool enabled)
{
    m_maskEnabled = enabled;
    update();
}

void PushButton::setTextAlignment(int alignment)
{
    m_textAlignment = alignment | Qt::AlignVCenter;
    update();
}

void PushButton::resetState()
{
    m_state = Normal;
    update();
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_state = Pressed;
    update();
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || !rect().contains(event->pos()))
        return;
    m_pressed = false;
    emit clicked(false);
    m_state = Normal;
    update();
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // The keys that would press a button are swallowed: the picture buttons
    // are not worked from the keyboard. Every other key goes on to the
    // window as usual, so that Escape still closes a dialog whose focus
    // sits on a picture button.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

void PushButton::enterEvent(QEvent *)
{
    m_state = Hovered;
    update();
}

void PushButton::leaveEvent(QEvent *)
{
    m_state = Normal;
    update();
}

void PushButton::paintEvent(QPaintEvent *)
{
    QString suffix;
    if (isEnabled()) {
        if (m_state == Hovered)
            suffix = QStringLiteral("_hover");
        else if (m_state == Pressed)
            suffix = QStringLiteral("_pressed");
    }
    const QPixmap picture = loadPictureVariant(m_picName, suffix);
    if (m_maskEnabled)
        setMask(picture.mask());

    QPainter painter(this);
    if (m_textVisible && !text().isEmpty() && isIcon(picture.size())) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(frameColour(m_state != Normal && isEnabled()));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        const QRect icon(kIconGap, (height() - picture.height()) / 2, picture.width(), picture.height());
        painter.drawPixmap(icon, picture);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        painter.drawText(rect().adjusted(icon.right() + kIconGap, 0, -kTextMargin, 0), Qt::AlignCenter, text());
        return;
    }
    painter.drawPixmap(rect(), picture);
    if (m_textVisible && !text().isEmpty() && !hasFrame(picture)) {
        // A face that is only a mark on a clear ground gets the frame a
        // worded button needs.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(frameColour(m_state != Normal && isEnabled()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.restore();
    }
    if (m_textVisible)
        painter.drawText(rect().translated(kTextShift, 0), Qt::AlignCenter, text());
}
