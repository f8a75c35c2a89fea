// The channel control of the stand-in as the PTZ-link dialog uses it: which
// wide channel is linked to which PTZ channel (from the built-in installation
// and from a file), and rectangles that turn the linked camera.

#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogicMdlTest;

namespace {

const QByteArray kDevId = QByteArrayLiteral("7");

int askPartner(ILogicMdl *mdl, const char *devId, int channel, int *partner)
{
    *partner = -1;
    return mdl->SwitchStream(devId, channel, 1, partner);
}

} // namespace

class tst_LogicMdlPtzLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void partnerOfAChannel_data();
    void partnerOfAChannel();
    void rectangleTurnsTheLinkedCamera();
    void rectangleWithoutPartnerIsRefused();
    void fileNamesTheLinks();
    void fileWithABadLinkKeepsTheDefault();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogicMdlPtzLink::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    resetScripts();
}

void tst_LogicMdlPtzLink::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// Mode 1 answers the partner's 0-based channel, -1 for a channel without one;
// a device that is not logged in or a channel it lacks is an error, and the
// out value stays as the caller preset it.
void tst_LogicMdlPtzLink::partnerOfAChannel_data()
{
    QTest::addColumn<QByteArray>("devId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("partner");
    QTest::newRow("wide channel 1") << kDevId << 0 << 0 << 1;
    QTest::newRow("channel 3, no link") << kDevId << 2 << 0 << -1;
    QTest::newRow("no such channel") << kDevId << 4 << int(ErrBadChannel) << -1;
    QTest::newRow("not logged in") << QByteArrayLiteral("8") << 0 << int(ErrNotLoggedIn) << -1;
}

void tst_LogicMdlPtzLink::partnerOfAChannel()
{
    QFETCH(QByteArray, devId);
    QFETCH(int, channel);
    QFETCH(int, result);
    QFETCH(int, partner);
    LogicMdlHarness h;
    QCOMPARE(h.login(QString::fromLatin1(kDevId), kDome, 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    int out = -1;
    QCOMPARE(askPartner(h.mdl(), devId.constData(), channel, &out), result);
    QCOMPARE(out, partner);
    QCOMPARE(h.mdl()->SwitchStream(kDevId.constData(), 0, 1, nullptr), int(ErrUnsupported));
}

// The dome on channel 2 looks where the rectangle on channel 1 is: its
// centre gives pan and tilt, its size the zoom; a point keeps the zoom.
void tst_LogicMdlPtzLink::rectangleTurnsTheLinkedCamera()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QString::fromLatin1(kDevId), kDome, 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    qint32 quarter[4] = {4096, 0, 6144, 2048};
    QCOMPARE(h.mdl()->SwitchStream(kDevId.constData(), 0, 2, quarter), 0);
    PtzPosition at = ptzPosition(QString::fromLatin1(kDevId), 1);
    QCOMPARE(at.pan, 90.0 * 5120 / 8192);
    QCOMPARE(at.tilt, 25.0 - 50.0 * 1024 / 8192);
    QCOMPARE(at.zoom, 4.0);

    qint32 point[4] = {0, 8192, 0, 8192};
    QCOMPARE(h.mdl()->SwitchStream(kDevId.constData(), 0, 2, point), 0);
    at = ptzPosition(QString::fromLatin1(kDevId), 1);
    QCOMPARE(at.pan, 0.0);
    QCOMPARE(at.tilt, -25.0);
    QCOMPARE(at.zoom, 4.0);

    const QList<PtzLinkRect> sent = ptzLinkRects(QString::fromLatin1(kDevId), 0);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first().left, 4096);
    QCOMPARE(sent.first().bottom, 2048);
    QCOMPARE(sent.last().top, 8192);

    const DirectCallEntry logged = directCallLog().last();
    QCOMPARE(logged.operation, QStringLiteral("SwitchStream"));
    QCOMPARE(logged.args, (QVector<qint64>{0, 2, 0, 8192, 0, 8192}));
}

void tst_LogicMdlPtzLink::rectangleWithoutPartnerIsRefused()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QString::fromLatin1(kDevId), kDome, 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    qint32 rect[4] = {0, 0, 100, 100};
    QCOMPARE(h.mdl()->SwitchStream(kDevId.constData(), 2, 2, rect), int(ErrUnsupported));
    QVERIFY(ptzLinkRects(QString::fromLatin1(kDevId), 2).isEmpty());
    // A test can make the device fail the call.
    scriptDirectResult(QStringLiteral("SwitchStream"), QString::fromLatin1(kDevId), -5);
    int out = -1;
    QCOMPARE(askPartner(h.mdl(), kDevId.constData(), 0, &out), -5);
    QCOMPARE(out, -1);
}

void tst_LogicMdlPtzLink::fileNamesTheLinks()
{
    QFile file(QStringLiteral("logicmdl.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"address": "127.0.10.1", "channels": 3, "ptz": true,
                                "ptzLinks": [{"channel": 3, "ptzChannel": 1}]}]})");
    file.close();
    LogicMdlHarness h;
    QVERIFY(installationError().isEmpty());
    QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.10.1"), 8000, QStringLiteral("admin"),
                     QString()),
             0);
    int out = -1;
    QCOMPARE(askPartner(h.mdl(), "9", 2, &out), 0);
    QCOMPARE(out, 0);
    QCOMPARE(askPartner(h.mdl(), "9", 0, &out), 0);
    QCOMPARE(out, -1);
}

void tst_LogicMdlPtzLink::fileWithABadLinkKeepsTheDefault()
{
    QFile file(QStringLiteral("logicmdl.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"address": "127.0.10.1", "channels": 2,
                                "ptzLinks": [{"channel": 1, "ptzChannel": 3}]}]})");
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("installation file not used")));
    LogicMdlHarness h;
    QCOMPARE(installationSource(), QStringLiteral("default"));
    QVERIFY(installationError().contains(QStringLiteral("links channel 1 to 3")));
}

TAVREX_TEST_MAIN(tst_LogicMdlPtzLink)
#include "tst_LogicMdlPtzLink.moc"
