#pragma once

// The playback page over the stand-in's built-in installation: the dome
// camera (4 channels, recording always) and the recorder (8 channels, each
// recording in its own way, the last never) logged in through the device
// tables, the log store for marks, an operator with every right, and the
// page window shown.

#include "CCommon.h"
#include "CoreClock.h"
#include "DevicesFixture.h"
#include "DeviceTree.h"
#include "DeviceVideoWidget.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "PlaybackWidget.h"
#include "QVTimeLineWidget.h"
#include "QueryRecordWidget.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"
#include "SqlLogDatabase.h"
#include "WindowLogInfoWidget.h"
#include "ChannelWindowWidget.h"
#include "TimeLineGeometry.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <memory>

class PlaybackPageFixture
{
public:
    static constexpr int kDome = 1;
    static constexpr int kRecorder = 2;
    static constexpr int kAllRights = 0x3fff;

    void start()
    {
        f.start();
        LogicMdlTest::setAutoAlarmInterval(0);
        DeviceDBInfo dome = DevicesFixture::installed(kDome, QStringLiteral("Dome"), QStringLiteral("encoder"), 0);
        dome.myGroup = 1;
        DevicesFixture::add(dome);
        DeviceDBInfo recorder = DevicesFixture::installed(kRecorder, QStringLiteral("Hall"), QStringLiteral("encoder"), 1);
        recorder.myGroup = 2;
        DevicesFixture::add(recorder);
        QVERIFY(DevicesFixture::loginAll());
        QVERIFY(CDevManager::instance()->IsDeviceOnline(kDome));
        QVERIFY(CDevManager::instance()->IsDeviceOnline(kRecorder));
        downloadFolder = QDir::current().absoluteFilePath(QStringLiteral("download"));
        QVERIFY(QDir().mkpath(downloadFolder));
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("FilePath/downfile"), downloadFolder);
        config.sync();
        QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, kAllRights));
        QVERIFY(SqlLogDatabase::instance()->isOpen());
    }

    void stop()
    {
        page.reset();
        SqlLogDatabase::release();
        GlobalDataCenter::release();
        f.stop();
    }

    void openPage()
    {
        page = std::make_unique<QueryRecordWidget>();
        page->resize(1400, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    PlaybackWidget *body() const { return page->playbackWidget(); }
    RealTimeMonitor *grid() const { return body()->monitor(); }
    QVTimeLineWidget *line() const { return body()->timeLine(); }
    ChannelWindowWidget *bars() const { return line()->body()->bars(); }
    DeviceVideoWidget *panel() const { return body()->devicePanel(); }

    // Checks the channels (device, 1-based way) in the device panel's tree.
    void check(const QList<QPair<int, int>> &channels)
    {
        panel()->orgTree()->setChannelChecked(0, 0, 1, false);
        for (const auto &c : channels)
            panel()->orgTree()->setChannelChecked(c.first, c.second, 1, true);
    }

    // Presses Search for the span and waits until every window's search ended.
    bool search(const QDateTime &from, const QDateTime &to)
    {
        panel()->startEdit()->setDateTime(from);
        panel()->endEdit()->setDateTime(to);
        QTest::mouseClick(panel()->searchButton(), Qt::LeftButton);
        return DevicesFixture::pumpUntil([this] { return body()->pendingSearches() == 0; });
    }

    static bool pump(const std::function<bool()> &done) { return DevicesFixture::pumpUntil(done); }

    bool noticeShown(int window) const
    {
        SingleScreen *w = grid()->getSingleScreen(window);
        return w && !w->noticeLabel()->isHidden() && w->noticeLabel()->text() == QStringLiteral("No record found!");
    }

    // The window that the search bound to a channel; 0 when none.
    int windowOf(int devId, int channel) const
    {
        for (const WindowBindInfo &b : body()->results().bindings()) {
            if (b.nDevId == devId && b.nChannel == channel)
                return b.nWindow;
        }
        return 0;
    }

    // A point on the bars inside the second that time names, on that row.
    QPoint barPoint(const QTime &time, int row) const
    {
        const double x = std::ceil(TimeLineGeometry::xOfTime(time, bars()->width()));
        return QPoint(int(x), int((row - 1) * TimeLineGeometry::kRowPitch + TimeLineGeometry::kRowPitch / 2));
    }

    // Picks the time on the selected row's bars, as a double-click does.
    void pickTime(const QTime &time, int row)
    {
        const QPoint at = barPoint(time, row);
        QTest::mouseClick(bars(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(bars(), Qt::LeftButton, Qt::NoModifier, at);
    }

    static QList<LogicMdlTest::CommandLogEntry> commands(int code) { return LogicMdlTest::commandLog(code); }

    DevicesFixture f;
    QString downloadFolder;
    std::unique_ptr<QueryRecordWidget> page;
};
