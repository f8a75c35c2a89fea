#pragma once

// The PTZ panel's tests: one fresh working folder, core and stand-in module per
// test, the default installation's PTZ camera logged in, channels played into
// native video surfaces through the core, and readers of what the module was sent.

#include "CoreOpsFixture.h"
#include "MessageBoxRecorder.h"
#include "NativeHandle.h"
#include "PLAYDATA.h"
#include "PresetPointDatabase.h"
#include "PtzLocusDatabase.h"
#include "SqlLogDatabase.h"

#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <vector>

// A top-level window with a native video surface inside, as a grid window has.
struct VideoSurface
{
    QWidget top;
    QWidget *surface;
    VideoSurface()
        : surface(new QWidget(&top))
    {
        top.resize(360, 280);
        surface->setGeometry(20, 20, 320, 240);
        surface->setAttribute(Qt::WA_NativeWindow);
        top.show();
    }
    int handle() const { return nativeHandleOf(surface); }
};

class PtzFixture
{
public:
    void start()
    {
        // A message no test asked for is answered here instead of blocking the run.
        m_unexpected = std::make_unique<MessageBoxRecorder>();
        core.start();
        {
            PresetPointDatabase presets;
            presets.openDatabase();
            presets.createTables();
            presets.closeDatabase();
        }
        QVERIFY(SqlLogDatabase::instance());
        CCommon::instance()->ReloadPresetPoints();
        QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, 0x3fff));
        QVERIFY(core.login(CoreOpsFixture::device(PtzCamera, QStringLiteral("127.0.0.64"), 8000, 1)));
        LogicMdlTest::clearCommandLog();
    }

    void stop()
    {
        m_surfaces.clear();
        core.stop();
        SqlLogDatabase::release();
        const QStringList unexpected = m_unexpected->texts;
        m_unexpected.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    // Plays way (1-based) of the device into a new surface and waits until the
    // module reports its stream open; the surface's handle.
    int play(int way, int devId = PtzCamera)
    {
        m_surfaces.push_back(std::make_unique<VideoSurface>());
        VideoSurface &s = *m_surfaces.back();
        PLAYDATA data;
        data.hWnd = s.handle();
        if (CCommon::instance()->StartRealPlay(data, 0, way, devId, 0, 0) != 0)
            return 0;
        if (!core.pumpUntil([&] { return streamOpen(devId, way); }))
            return 0;
        return data.hWnd;
    }

    // Closes the live video and waits for the module's answer to reach the pages.
    bool stopPlay(int handle, int way, int devId = PtzCamera)
    {
        core.seen.clear();
        CCommon::instance()->StopRealPlay(handle, 0, way, devId, false);
        return core.waitNotice(LM_REALPLAY_STOP);
    }

    // Pumps until count answers of kind have reached the pages since seen was cleared.
    bool waitReplies(int kind, int count)
    {
        return core.pumpUntil([&] {
            int n = 0;
            for (const SeenNotice &s : core.seen)
                n += s.kind == kind ? 1 : 0;
            return n >= count;
        });
    }

    VideoSurface *surface(int handle) const
    {
        for (const auto &s : m_surfaces) {
            if (s->handle() == handle)
                return s.get();
        }
        return nullptr;
    }

    static bool streamOpen(int devId, int way)
    {
        int open = 0;
        CCommon::instance()->GetChannelState(devId, way, 0, &open);
        return open == 1;
    }

    // What the module was sent of one code since the last clear.
    static QList<Kavo_Proto_t> sent(int code)
    {
        QList<Kavo_Proto_t> out;
        for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(code))
            out << e.record;
        return out;
    }

    // The commands of one code as "nArg1/nArg2/nArg4/nArg5" texts, in order.
    static QStringList sentArgs(int code)
    {
        QStringList out;
        for (const Kavo_Proto_t &r : sent(code))
            out << QStringLiteral("%1/%2/%3/%4").arg(r.nArg1).arg(r.nArg2).arg(r.nArg4).arg(r.nArg5);
        return out;
    }

    static int channelKey(int way, int devId = PtzCamera) { return devId * 10000 + way * 10 + 1; }

    static void press(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    }
    static void release(QWidget *w)
    {
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    }

    CoreOpsFixture core;

private:
    std::vector<std::unique_ptr<VideoSurface>> m_surfaces;
    std::unique_ptr<MessageBoxRecorder> m_unexpected;
};
