/*
 * Turns window ids into the int handles of the records, bit for bit, with 0 standing for a null
 * widget.
 */
#include "NativeHandle.h"

#include <QWidget>

#include <limits>

int nativeHandleFromWinId(quintptr winId)
{
    Q_ASSERT_X(winId <= quintptr(std::numeric_limits<quint32>::max()), "nativeHandleFromWinId",
               "window id does not fit in 32 bits");
    return int(quint32(winId));
}

int nativeHandleOf(QWidget *widget)
{
    if (!widget)
        return 0;
    // winId() creates the native window when the widget has none yet.
    return nativeHandleFromWinId(quintptr(widget->winId()));
}
