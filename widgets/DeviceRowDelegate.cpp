/*
 * Draws a row's tick box and number, or its buttons of word and picture, straight into the table
 * cell, and turns left clicks on them into signals carrying the row. Painting, hit testing and the
 * column's size hint share the same geometry functions, so clicks land where the controls are
 * drawn. A button's number indexes the words, the pictures and the reported click alike, so the
 * three must keep one order. Clicks on these controls leave the model untouched; acting on them is
 * up to the receiver of the signals.
 */
#include "DeviceRowDelegate.h"

#include "SharedPicture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kIcon = 16;
constexpr int kTextGap = 2;
constexpr int kButtonGap = 6;
constexpr int kBoxWidth = 48;
constexpr int kBoxMargin = 5;
const char *const kButtonPictures[3] = {":/resourceManage/delete", ":/resourceManage/modify",
                                        ":/resourceManage/setting"};

// Measuring and drawing both take this font, so the widths from buttonWidths fit the words in
// paint whatever font the view uses.
QFont buttonFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return font;
}
} // namespace

// The words are looked up once, here, so a language change after construction does not reach them.
// The context string is part of the lookup key and has to match the translation files.
DeviceRowDelegate::DeviceRowDelegate(Column column, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_column(column)
    // The words of the row buttons these replace, with their translations.
    , m_texts{QCoreApplication::translate("OperatorGroupButton", "Delete"),
              QCoreApplication::translate("OperatorGroupButton", "Modify"),
              QCoreApplication::translate("OperatorGroupButton", "Config")}
{
}

// Anchored to the cell's right edge: in a cell spanning x 0 to 99 the box covers 47 to 94, leaving
// 5 pixels free.
QRect DeviceRowDelegate::checkRect(const QRect &cell)
{
    return QRect(cell.right() - kBoxMargin - kBoxWidth + 1, cell.center().y() - kIcon / 2, kBoxWidth, kIcon);
}

QRect DeviceRowDelegate::buttonRect(const QRect &cell, int which) const
{
    // The table keeps the column as wide as the group (sizeHint); one made
    // narrower still shows what fits.
    return buttonPlace(cell, which) & cell;
}

// Centres the shown buttons as one group. With widths 42, 42 and 54 in a 162-pixel cell starting
// at 0, the total is 150 and the buttons start at 6, 54 and 102. In a cell narrower than the group
// the offset turns negative, so the first button starts left of the cell.
QRect DeviceRowDelegate::buttonPlace(const QRect &cell, int which) const
{
    const int count = m_configShown ? 3 : 2;
    if (m_column != OperateColumn || which < 0 || which >= count)
        return QRect();
    int widths[3];
    const int total = buttonWidths(widths);
    int x = cell.left() + (cell.width() - total) / 2;
    for (int i = 0; i < which; ++i)
        x += widths[i] + kButtonGap;
    const int height = qMax(kIcon, QFontMetrics(buttonFont()).height());
    return QRect(x, cell.center().y() - height / 2, widths[which], height);
}

// Fills only the entries of shown buttons: with Config hidden, widths[2] stays unset and must not
// be read.
int DeviceRowDelegate::buttonWidths(int widths[3]) const
{
    const int count = m_configShown ? 3 : 2;
    const QFontMetrics metrics(buttonFont());
    int total = kButtonGap * (count - 1);
    for (int i = 0; i < count; ++i) {
        widths[i] = metrics.horizontalAdvance(m_texts[i]) + kTextGap + kIcon;
        total += widths[i];
    }
    return total;
}

QSize DeviceRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_column == OperateColumn) {
        int widths[3];
        // Leaves one kButtonGap on either side of the centred group: a group of 150 asks for 162.
        size.setWidth(buttonWidths(widths) + 2 * kButtonGap);
    }
    return size;
}

QRect DeviceRowDelegate::iconPlace(const QRect &button)
{
    return QRect(button.right() - kIcon + 1, button.center().y() - kIcon / 2, kIcon, kIcon);
}

int DeviceRowDelegate::hit(const QRect &cell, const QPoint &pos) const
{
    if (m_column == CheckColumn)
        return checkRect(cell).contains(pos) ? -1 : -2;
    // A hidden Config needs no check of its own: its rectangle is empty and contains no point.
    for (int which = 0; which < 3; ++which) {
        if (buttonRect(cell, which).contains(pos))
            return which;
    }
    return -2;
}

void DeviceRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Without its text and check indicator the style still draws the item's background and
    // selection, but nothing that would show through under the controls.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    // buttonPlace can reach past a narrow cell; the clip keeps such a button out of the
    // neighbouring cells.
    painter->setClipRect(option.rect);
    if (m_column == CheckColumn) {
        const QRect box = checkRect(option.rect);
        // State and number belong to the row's column-0 item; a missing state converts to 0, which
        // is Qt::Unchecked.
        const QModelIndex first = index.sibling(index.row(), 0);
        const int state = first.data(CheckRole).toInt();
        const QPixmap mark = sharedPicture(state == Qt::Checked           ? QStringLiteral(":/common/checkbox_checked")
                                           : state == Qt::PartiallyChecked ? QStringLiteral(":/common/checkbox_indeterm")
                                                                           : QStringLiteral(":/common/checkbox"));
        // A null picture still takes 13 by 13 pixels, so the number keeps its place. In a box from
        // 47 to 94 such a mark ends at 59 and the number gets 64 to 94.
        const QSize markSize = mark.isNull() ? QSize(13, 13) : mark.size() / mark.devicePixelRatio();
        const QRect markRect(QPoint(box.left(), box.center().y() - markSize.height() / 2 + 1), markSize);
        painter->drawPixmap(markRect, mark);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRect(markRect.right() + 5, box.top(), box.right() - markRect.right() - 4, box.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, first.data(NumberRole).toString());
    } else {
        const QAbstractItemView *view = qobject_cast<const QAbstractItemView *>(widget);
        // Hover is read from the cursor while painting, in viewport coordinates like option.rect,
        // so the picture changes only when the cell is repainted.
        const QPoint pointer = view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
        painter->setFont(buttonFont());
        painter->setPen(option.palette.color(QPalette::Text));
        const QFontMetrics metrics(buttonFont());
        for (int which = 0; which < (m_configShown ? 3 : 2); ++which) {
            const QRect button = buttonPlace(option.rect, which);
            const QRect icon = iconPlace(button);
            const int textWidth = metrics.horizontalAdvance(m_texts[which]);
            painter->drawText(QRect(icon.left() - kTextGap - textWidth, option.rect.top(), textWidth,
                                    option.rect.height()),
                              Qt::AlignRight | Qt::AlignVCenter, m_texts[which]);
            const QString path = QLatin1String(kButtonPictures[which]);
            const bool hovered = (button & option.rect).contains(pointer);
            painter->drawPixmap(icon, sharedPicture(hovered ? path + QStringLiteral("_hover") : path));
        }
    }
    painter->restore();
}

bool DeviceRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const int control = hit(option.rect, mouse->pos());
    // Misses and other mouse buttons go to the base class, so the rest of the cell behaves like an
    // ordinary item.
    if (control == -2 || mouse->button() != Qt::LeftButton)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A press or double click on a control neither selects nor edits the row.
    if (type != QEvent::MouseButtonRelease)
        return true;
    if (control == -1)
        emit checkClicked(index.row());
    else
        emit buttonClicked(index.row(), control);
    return true;
}
