#pragma once

// What the video tests look at: whether a window shows a picture at all, and
// the segment a command to the module carried; and the play time they report.

#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"

#include <QImage>
#include <QWidget>

#include <cstring>

namespace VideoProbe {

// Some pixel of the window's grab differs from its corner.
inline bool notBlank(QWidget *area)
{
    const QImage shot = area->grab().toImage();
    const QRgb corner = shot.pixel(0, 0);
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            if (shot.pixel(x, y) != corner)
                return true;
    return false;
}

// The 616-byte segment in szData of a logged command.
inline RecordAttribute segmentOf(const LogicMdlTest::CommandLogEntry &entry)
{
    RecordAttribute seg;
    std::memcpy(&seg, entry.record.szData, sizeof seg);
    return seg;
}

// The module reports play time t of window hWnd, on the calling thread.
inline bool reportPlayTime(int hWnd, qint64 t)
{
    Kavo_Proto_t r;
    ClearKavoProto(r);
    r.nCode = LM_PLAYBACK_TIME;
    r.nArg4 = hWnd;
    r.nArg5 = int(t);
    return LogicMdlTest::deliverOnCallingThread(r);
}

} // namespace VideoProbe
