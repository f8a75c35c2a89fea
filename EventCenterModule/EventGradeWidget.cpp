/*
 * Paints a badge for one event: a dot in the level's colour, the level word with a number, and a
 * flag if the event is marked. The setters store a value and request a repaint. Level and number
 * come from setLevel and setNumber, not from the record given to setEventInfo, so a caller has to
 * set them as well. The rectangle worked out in resizeEvent serves both for drawing the flag and
 * for recognising a click on it, which clears the mark.
 */
#include "EventGradeWidget.h"

#include "EventLevel.h"
#include "SelectedRowCells.h"
#include "SqlEventDatabase.h"
#include "TextContrast.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
const char *const kFlagPicture = ":/common/gflag";
// The darker of the list's two row colours.
const QColor kRowGround(0xee, 0xef, 0xf1);
// The dot's end on the left, and the room kept beside the text.
constexpr int kDotEnd = 20;
constexpr int kGap = 6;
} // namespace

EventGradeWidget::EventGradeWidget(QWidget *parent)
    : QWidget(parent)
{
}

void EventGradeWidget::setEventInfo(const EventDBInfo &info)
{
    m_event = info;
    m_hasEvent = true;
    m_marked = info.marked > 0;
    update();
}

void EventGradeWidget::setMarked(bool marked)
{
    m_marked = marked;
    update();
}

void EventGradeWidget::setLevel(int level)
{
    m_level = level;
    // The level word is part of the text that sizeHint measures, so the layout has to ask again.
    updateGeometry();
    update();
}

void EventGradeWidget::setNumber(int number)
{
    m_number = number;
    updateGeometry();
    update();
}

QString EventGradeWidget::levelWord(int level)
{
    switch (level) {
    case EventLevel::Alarm:
        return tr("alarm");
    case EventLevel::Important:
        return tr("important");
    case EventLevel::Normal:
        return tr("normal");
    default:
        return tr("notice");
    }
}

QColor EventGradeWidget::levelColor(int level)
{
    switch (level) {
    case EventLevel::Alarm:
        return QColor(0xFE, 0x00, 0x00);
    case EventLevel::Important:
        return QColor(0xFF, 0x6E, 0x00);
    case EventLevel::Normal:
        return QColor(0xFA, 0xAC, 0x0C);
    default:
        return QColor(0x34, 0xB1, 0x33);
    }
}

QColor EventGradeWidget::textColor(int level)
{
    // The text uses a colour adjusted for the row background, while the dot keeps the plain level
    // colour.
    return TextContrast::readableOn(levelColor(level), kRowGround);
}

// The text is centred, so the wider of the two side needs is reserved on both sides. A flag 16
// pixels wide needs 16 + 5 + 6 = 27, the dot 20 + 6 = 26, so 54 pixels are added to the text
// width.
QSize EventGradeWidget::sizeHint() const
{
    const int flag = QPixmap(QLatin1String(kFlagPicture)).width() + 5;
    const int side = qMax(kDotEnd + kGap, flag + kGap);
    return QSize(fontMetrics().horizontalAdvance(badgeText()) + 2 * side, QWidget::sizeHint().height());
}

QString EventGradeWidget::badgeText() const
{
    return levelWord(m_level) + QLatin1Char('#') + QString::number(m_number);
}

void EventGradeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QBrush oldBrush = painter.brush();
    const QPen oldPen = painter.pen();
    const QColor colour = levelColor(m_level);
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    painter.setPen(colour);
    const int h = height();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // QRect includes both corner points, so the dot is 16 by 16 pixels and ends at x = 20, which
    // kDotEnd must match.
    painter.drawEllipse(QRect(QPoint(5, h / 2 - 8), QPoint(20, h / 2 + 7)));
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_marked)
        painter.drawPixmap(m_flagRect, QPixmap(QLatin1String(kFlagPicture)));
    const QString text = badgeText();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text);
    // On a selected row the word is written as the row's other texts are;
    // the dot keeps the level's colour.
    painter.setPen(SelectedRowCells::isSelected(this) ? SelectedRowCells::selectedTextColour(this)
                                                      : textColor(m_level));
    // Centred, but never over the dot where the badge is narrow.
    const int x = qMax(kDotEnd + kGap, width() / 2 - textWidth / 2);
    // In a badge 100 pixels wide, a 60-pixel text would be centred at 20 and is moved to 26 to
    // clear the dot.
    painter.drawText(QRect(x, h / 2 - 8, textWidth, metrics.height()), Qt::AlignLeft, text);
    painter.setBrush(oldBrush);
    painter.setPen(oldPen);
}

void EventGradeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize picture = QPixmap(QLatin1String(kFlagPicture)).size();
    // Places the flag 5 pixels in from the right edge and centred vertically: at width 100, a
    // 16-pixel flag starts at 99 - 16 - 5 = 78.
    m_flagRect = QRect((width() - 1) - picture.width() - 5, height() / 2 - picture.height() / 2, picture.width(),
                       picture.height());
}

// Any left press on the badge arms the click; whether it hit the flag is decided by the release
// position.
void EventGradeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    QWidget::mousePressEvent(event);
}

void EventGradeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The armed state is read and cleared first, so none of the early returns can carry it over to
    // a later release.
    const bool armed = m_clickArmed;
    m_clickArmed = false;
    QWidget::mouseReleaseEvent(event);
    if (!armed || !m_flagRect.contains(event->pos()) || !m_hasEvent)
        return;
    m_event.marked = 0;
    m_marked = false;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    if (store)
        store->updateAlarm(m_event, false);
    update();
}
