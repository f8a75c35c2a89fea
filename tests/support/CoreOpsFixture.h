#pragma once

// Shared by the tests of the core's device operations: one CCommon over the
// stand-in module for the whole test case, the notices it emits, logins of the
// default installation's devices, and a table driver that checks the record a
// sender handed to the module field by field (whole text fields, so encoding,
// cutting and the closing NUL are checked too) and the notice of its reply.

#include "CCommon.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "TempWorkDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using Call = std::function<int()>;
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Kavo_Proto_t)

// What a test looks at of an emitted notice.
struct SeenNotice
{
    int kind = 0, result = 0, subKind = 0, channel = 0, window = 0, count = 0, param0 = 0;
    int extra60 = 0;
    QString devId, text24, text64;
    bool hadData = false;
    QThread *thread = nullptr;
};

// Ids under which the tests log in the default installation's devices.
enum TestDevice : int
{
    PtzCamera = 12,     // 127.0.0.64, 4 channels, PTZ
    Recorder = 13,      // 127.0.0.65, 8 channels
    DecoderMaster = 30, // 127.0.0.80
    FaceBox = 40,       // 127.0.0.100, 2 channels
    SubStation = 50,    // 127.0.0.120:9000
};

inline Kavo_Proto_t cleared(int code)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    return rec;
}

template <int N>
void putBytes(char (&field)[N], const QByteArray &bytes)
{
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), N)));
}

template <int N>
QByteArray fieldBytes(const char (&field)[N])
{
    return QByteArray(field, N);
}

// The fields of got that differ from want, by name; empty when equal. The
// pointer fields and the alignment gap are not compared.
inline QString recordDiff(const Kavo_Proto_t &got, const Kavo_Proto_t &want)
{
    QStringList diff;
    auto num = [&diff](const char *name, qint64 g, qint64 w) {
        if (g != w)
            diff << QStringLiteral("%1 is %2, expected %3").arg(QLatin1String(name)).arg(g).arg(w);
    };
    auto text = [&diff](const char *name, const QByteArray &g, const QByteArray &w) {
        if (g != w)
            diff << QStringLiteral("%1 is \"%2\", expected \"%3\"")
                        .arg(QLatin1String(name), QString::fromLatin1(g.toHex(' ').left(120)),
                             QString::fromLatin1(w.toHex(' ').left(120)));
    };
    num("nCode", got.nCode, want.nCode);
    num("nArg0", got.nArg0, want.nArg0);
    num("nArg1", got.nArg1, want.nArg1);
    num("nArg2", got.nArg2, want.nArg2);
    num("nArg3", got.nArg3, want.nArg3);
    num("nArg4", got.nArg4, want.nArg4);
    num("nArg5", got.nArg5, want.nArg5);
    num("llArg", got.llArg, want.llArg);
    num("nArg6", got.nArg6, want.nArg6);
    num("nArg7", got.nArg7, want.nArg7);
    text("szText1", fieldBytes(got.szText1), fieldBytes(want.szText1));
    text("szText2", fieldBytes(got.szText2), fieldBytes(want.szText2));
    text("szData", fieldBytes(got.szData), fieldBytes(want.szData));
    return diff.join(QStringLiteral("; "));
}

class CoreOpsFixture
{
public:
    // installation: the module's "logicmdl.json" for this test case; empty
    // keeps the built-in installation.
    void start(const QByteArray &installation = QByteArray())
    {
        m_dir = std::make_unique<TempWorkDir>();
        if (!installation.isEmpty()) {
            QFile file(m_dir->filePath(QStringLiteral("logicmdl.json")));
            if (file.open(QIODevice::WriteOnly))
                file.write(installation);
        }
        LogicMdlTest::resetScripts();
        // Alarms the installation raises by itself would mix with the answers read here.
        LogicMdlTest::setAutoAlarmInterval(0);
        CCommon *common = CCommon::instance();
        QObject::connect(common, &CCommon::signalDeviceNotice, &m_context, [this](void *p) {
            auto *n = static_cast<DEVICENOTICE *>(p);
            SeenNotice s;
            s.kind = n->nKind;
            s.result = n->nResult;
            s.subKind = n->nSubKind;
            s.channel = n->nChannel;
            s.window = n->nWindow;
            s.count = n->nCount;
            s.param0 = n->nParam0;
            s.extra60 = n->nExtra60;
            s.devId = n->strDevId;
            s.text24 = n->strText24;
            s.text64 = n->strText64;
            s.hadData = n->pData != nullptr;
            s.thread = QThread::currentThread();
            seen.append(s);
        });
    }

    void stop()
    {
        CCommon::release();
        m_dir.reset();
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Pumps the core until done() holds or the time is up; the time is
    // generous, for loaded machines, and a wait ends as soon as done() holds.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            CCommon::instance()->ProcessNotice();
        }
        return true;
    }

    // Waits for the first notice of kind seen since the last clear.
    bool waitNotice(int kind, SeenNotice *out = nullptr, int timeoutMs = 20000)
    {
        int found = -1;
        const bool ok = pumpUntil([&]() {
            for (int i = 0; i < seen.size(); ++i) {
                if (seen.at(i).kind == kind) {
                    found = i;
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        if (ok && out)
            *out = seen.at(found);
        return ok;
    }

    static DeviceDBInfo device(int id, const QString &ip, int port, int devclass)
    {
        DeviceDBInfo d;
        d.deviceId = id;
        d.ip = ip;
        d.port = port;
        d.user = QStringLiteral("admin");
        d.passwd = QStringLiteral("admin123");
        d.addingMode = 1;
        d.manufactory = 1;
        d.devclass = devclass;
        return d;
    }

    // Logs a device in through the core and waits for its successful answer.
    bool login(const DeviceDBInfo &d)
    {
        seen.clear();
        CCommon::instance()->LoginDevice(d, true);
        SeenNotice n;
        return waitNotice(LM_DEVICE_LOGIN, &n) && n.result == 1;
    }

    bool loginInstallation()
    {
        return login(device(PtzCamera, QStringLiteral("127.0.0.64"), 8000, 1))
               && login(device(Recorder, QStringLiteral("127.0.0.65"), 8000, 1))
               && login(device(DecoderMaster, QStringLiteral("127.0.0.80"), 8000, 2))
               && login(device(FaceBox, QStringLiteral("127.0.0.100"), 8000, 3))
               && login(device(SubStation, QStringLiteral("127.0.0.120"), 9000, 1));
    }

    QList<SeenNotice> seen;

private:
    std::unique_ptr<TempWorkDir> m_dir;
    QObject m_context;
};

// Columns of a command table: what the sender is called with, what it
// returns, the record the module must receive (nCode 0: nothing is sent), its
// send flag and attachment bytes, and the reply notice (kind 0: none read).
inline void addCommandColumns()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("returns");
    QTest::addColumn<Kavo_Proto_t>("expected");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QByteArray>("attachment");
    QTest::addColumn<int>("replyKind");
    QTest::addColumn<int>("replyResult");
    QTest::addColumn<int>("replyChannel");
    QTest::addColumn<int>("replyWindow");
}

// One row of a command table, run against the fixture.
inline void runCommandRow(CoreOpsFixture &f)
{
    QFETCH(Call, call);
    QFETCH(int, returns);
    QFETCH(Kavo_Proto_t, expected);
    QFETCH(int, flag);
    QFETCH(QByteArray, attachment);
    QFETCH(int, replyKind);
    QFETCH(int, replyResult);
    QFETCH(int, replyChannel);
    QFETCH(int, replyWindow);

    LogicMdlTest::clearCommandLog();
    f.seen.clear();
    QCOMPARE(call(), returns);

    const QList<LogicMdlTest::CommandLogEntry> log = LogicMdlTest::commandLog();
    if (expected.nCode == 0) {
        QVERIFY2(log.isEmpty(), "a skipped sender sent a record");
        return;
    }
    QCOMPARE(log.size(), 1);
    const QString diff = recordDiff(log.first().record, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(log.first().flag, flag);
    QCOMPARE(log.first().attachment.size(), attachment.size());
    QVERIFY2(log.first().attachment == attachment, "attachment bytes differ");

    if (replyKind == 0)
        return;
    SeenNotice n;
    QVERIFY2(f.waitNotice(replyKind, &n), "no reply notice");
    QCOMPARE(n.result, replyResult);
    QCOMPARE(n.channel, replyChannel);
    QCOMPARE(n.window, replyWindow);
    // A record search is answered in parts: its last, empty answer ends it
    // before the next row runs.
    if (replyKind == LM_RECORD_SEARCH)
        QVERIFY2(f.pumpUntil([&f]() {
                     for (const SeenNotice &s : qAsConst(f.seen)) {
                         if (s.kind == LM_RECORD_SEARCH && s.count == 0)
                             return true;
                     }
                     return false;
                 }, 5000),
                 "the search did not end");
}
