#pragma once

#include <QtGlobal>

class QWidget;

// Native window handles travel in the 32-bit int fields of the module's records.
// X11 and offscreen window ids fit in 32 bits; this is the one place that
// converts, and it asserts that nothing is lost.
int nativeHandleOf(QWidget *widget);
int nativeHandleFromWinId(quintptr winId);
