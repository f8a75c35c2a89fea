/*
 * A label on the dialog's window that setReading() lays over the area and raises, while setting or
 * clearing the wait cursor on that same window.
 */
#include "ReadingSign.h"

ReadingSign::ReadingSign(QWidget *area)
    : QLabel(tr("Reading the picture..."), area->window())
    , m_area(area)
{
    setObjectName(QStringLiteral("readingSign"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral(
        "QLabel#readingSign{ background-color:rgba(255,255,255,230);color:#333333;border:1px solid #dae5ea; }"));
    hide();
}

void ReadingSign::setReading(bool reading)
{
    QWidget *dialog = parentWidget();
    if (!reading) {
        hide();
        dialog->unsetCursor();
        return;
    }
    if (m_area) {
        // At least a line of text high, however small the area.
        QRect over(m_area->mapTo(dialog, QPoint(0, 0)), m_area->size());
        // The floor is twice the font height. With need 40 and an area 25 high, the missing 15
        // becomes 7 above and 8 below; the + 1 keeps the odd pixel.
        const int need = fontMetrics().height() * 2;
        if (over.height() < need)
            over.adjust(0, -(need - over.height()) / 2, 0, (need - over.height() + 1) / 2);
        setGeometry(over);
    }
    raise();
    show();
    dialog->setCursor(Qt::WaitCursor);
}
