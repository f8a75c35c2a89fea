#pragma once

// The bytes the program holds on the heap now, as its allocator counts them:
// the sanitizers' allocator when the program runs under them, glibc's
// otherwise. A test sees memory come back with it in either build, not only
// when LeakSanitizer looks at the end.

#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
inline qint64 heapInUse()
{
    return qint64(__sanitizer_get_current_allocated_bytes());
}
#else
#include <malloc.h>
inline qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}
#endif
