#pragma once

// What a test sees of a video area the module plays into: the module's
// state of the window, the direct calls made for it, a picture that is not
// blank, and one that moves (two grabs taken apart differ); the segment a
// command carried, and a play time reported for the window.

#include "CCommon.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstring>

inline bool videoMoves(QWidget *area)
{
    const QImage first = area->grab().toImage();
    return QTest::qWaitFor([&] { return area->grab().toImage() != first; }, 3000);
}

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

// Direct calls of that operation, for the window (0: any) and with that
// second argument (-1: any).
inline int directCalls(const QString &operation, qint64 hWnd = 0, qint64 second = -1)
{
    int n = 0;
    for (const LogicMdlTest::DirectCallEntry &e : LogicMdlTest::directCallLog()) {
        if (e.operation != operation)
            continue;
        if (hWnd != 0 && (e.args.isEmpty() || e.args.first() != hWnd))
            continue;
        if (second >= 0 && (e.args.size() < 2 || e.args.at(1) != second))
            continue;
        ++n;
    }
    return n;
}

struct State
{
    int open = 0, paused = 0, offSpeed = 0, speed = 0, sound = 0;
    qint64 position = 0;
};

inline State windowState(int kind, int hWnd)
{
    State s;
    int stream = 0;
    s.position = CCommon::instance()->GetWindowPlayState(kind, hWnd, &s.open, &s.paused, &s.offSpeed,
                                                         &s.speed, &s.sound, &stream);
    return s;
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
