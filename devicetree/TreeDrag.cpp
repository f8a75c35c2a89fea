/*
 * Builds a drag with its picture and runs it, either through the framework or through a
 * replaceable runner. The runner is shared by the whole process, and create and run are separate
 * steps, with the drag passed from one to the other.
 */
#include "TreeDrag.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

#include <utility>

namespace {
TreeDrag::Runner &runner()
{
    // Made on first use, so it is ready even when called during static initialisation.
    static TreeDrag::Runner s_runner;
    return s_runner;
}
} // namespace

QDrag *TreeDrag::create(QObject *source, QMimeData *mime, const QIcon &icon, const QString &text)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    drag->setPixmap(picture(icon, text));
    return drag;
}

QPixmap TreeDrag::picture(const QIcon &icon, const QString &text)
{
    const QFontMetrics metrics(QApplication::font());
    // A text 50 pixels wide gives a pixmap of 72 by 16: 16 for the icon, a gap of 6, then the
    // text.
    QPixmap pixmap(metrics.horizontalAdvance(text) + 22, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    icon.paint(&painter, QRect(0, 0, 16, 16));
    painter.setFont(QApplication::font());
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(QRect(22, 0, pixmap.width() - 22, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
    return pixmap;
}

Qt::DropAction TreeDrag::run(QDrag *drag)
{
    if (!runner())
        return drag->exec(Qt::MoveAction); // the framework disposes of the drag
    const Qt::DropAction result = runner()(drag);
    // A runner bypasses exec, so the drag is released here. The runner must not delete it, but may
    // still use it until it returns.
    drag->deleteLater();
    return result;
}

TreeDrag::Runner TreeDrag::setRunner(Runner next)
{
    return std::exchange(runner(), std::move(next));
}
