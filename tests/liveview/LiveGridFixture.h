#pragma once

// Shared by the video-grid tests: an installation of a 64-channel recorder
// and a 4-channel PTZ camera on loopback addresses, logged in through the
// core; a grid on a shown host window; real drops of "Drag-text"; and the
// live commands the module received, per window handle.

#include "CoreOpsFixture.h"
#include "DragText.h"
#include "FakeCoreOwners.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "TreeNodeData.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>

enum LiveTestDevice : int
{
    HallRecorder = 21,  // 127.0.0.2, 64 channels
    GateCamera = 22,    // 127.0.0.3, 4 channels, PTZ
};

inline QByteArray liveInstallation()
{
    return QByteArrayLiteral(R"({"devices": [
        {"name": "Hall recorder", "kind": "encoder", "address": "127.0.0.2", "port": 8000,
         "user": "admin", "password": "admin123", "serial": "SIM-NVR-0064", "model": "NVR-64",
         "channels": 64},
        {"name": "Gate camera", "kind": "encoder", "address": "127.0.0.3", "port": 8000,
         "user": "admin", "password": "admin123", "serial": "SIM-PTZ-0004", "model": "IPC-PTZ-4",
         "channels": 4, "ptz": true}
    ]})");
}

inline DeviceDBInfo hallRecorder()
{
    return CoreOpsFixture::device(HallRecorder, QStringLiteral("127.0.0.2"), 8000, 1);
}

inline DeviceDBInfo gateCamera()
{
    return CoreOpsFixture::device(GateCamera, QStringLiteral("127.0.0.3"), 8000, 1);
}

// "Drag-text" of a channel (node type 1) or a group (0), as the trees write it.
inline QString dragText(int groupId, int devId, int way, int nodeType)
{
    TreeNodeData node;
    node.nType = nodeType;
    node.nGroupId = groupId;
    node.nDevId = devId;
    node.nWayNum = way;
    return QString::fromUtf8(DragText::deviceText(node));
}

// A top-level host of the given size, shown; a layout when the test adds its
// grid to one.
inline QWidget *newShownHost(const QSize &size, bool withLayout)
{
    auto *host = new QWidget;
    if (withLayout) {
        auto *layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    host->resize(size);
    host->show();
    return host;
}

// A fresh live-page grid of 4 windows in the host's layout, shown, with the
// command log cleared.
inline RealTimeScreen *newLiveGrid(QWidget *host)
{
    auto *grid = new RealTimeScreen(host);
    host->layout()->addWidget(grid);
    grid->setMonitorId(1);
    grid->setScreenNum(4);
    grid->show();
    LogicMdlTest::clearCommandLog();
    return grid;
}

// Pumps the core until every listed window of the grid plays.
inline bool pumpUntilGridPlays(CoreOpsFixture &f, RealTimeScreen *grid, const QList<int> &windows)
{
    return f.pumpUntil([&] {
        for (int n : windows) {
            if (grid->getSingleScreen(n)->getPlayState() != SingleScreen::Playing)
                return false;
        }
        return true;
    });
}

// The one int a signal carried; -1 when it was not emitted, -2 when more than once.
inline int emittedOnce(const QSignalSpy &spy)
{
    if (spy.isEmpty())
        return -1;
    return spy.count() == 1 ? spy.first().first().toInt() : -2;
}

// Drags mime over the window and drops it there, as the window system does.
inline bool dropOn(QWidget *window, QMimeData *mime)
{
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    delete mime;
    return drop.isAccepted();
}

inline bool dropText(QWidget *window, const QString &text)
{
    auto *mime = new QMimeData;
    mime->setData(DragText::deviceMimeType(), text.toUtf8());
    return dropOn(window, mime);
}

// The live commands of one window handle in order: "start 21/3 sub" is device
// 21, channel 3 (1-based), sub stream; "stop ..." likewise.
inline QStringList liveCommandsOf(int handle)
{
    QStringList out;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog()) {
        if (e.record.nArg4 != handle
            || (e.record.nCode != LM_REALPLAY_START && e.record.nCode != LM_REALPLAY_STOP))
            continue;
        out << QStringLiteral("%1 %2/%3 %4")
                   .arg(e.record.nCode == LM_REALPLAY_START ? QStringLiteral("start") : QStringLiteral("stop"))
                   .arg(QString::fromLatin1(e.record.szText1))
                   .arg(e.record.nArg2 + 1)
                   .arg(e.record.nArg1 == 0 ? QStringLiteral("main") : QStringLiteral("sub"));
    }
    return out;
}
