#pragma once

#include <QtGlobal>

// The time the calling thread has run on a core, in nanoseconds from a start
// of its own: it does not advance while the thread waits for a core, so a
// loaded machine does not change what a piece of work costs by it.
qint64 threadCpuNanoseconds();
