// The captures a face-match box makes by itself at the installation file's
// rates: matches that name filed persons (any of its libraries' persons,
// not only the first ones), strangers, guests of the visitor records that
// the comparison recognises, and a match history that stays bounded.

#include "KORNET_FACE_RESULT.h"
#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace LogicMdlTest;

namespace {

constexpr int kFaceKnown = 153;
constexpr int kFaceUnknown = 151;
constexpr int kLibraryThreshold = 70;

const QStringList kFiled{"Anna Berg", "Tom Keller", "Mia Stone", "Otto Lind"};

// One face-match box whose library holds kFiled, capturing every report tick.
QByteArray installation(int matchPercent, bool withPersons = true)
{
    QByteArray persons;
    for (const QString &name : kFiled) {
        if (withPersons)
            persons += (persons.isEmpty() ? "" : ",") + QByteArray(R"({"name": ")") + name.toUtf8() + R"("})";
    }
    return R"({"autoAlarmIntervalMs": 0, "faceCaptureIntervalMs": 20, "faceMatchPercent": )"
           + QByteArray::number(matchPercent) + R"(,
        "devices": [{"name": "Box", "kind": "facebox", "address": "127.0.0.100", "port": 8000,
                     "user": "admin", "password": "admin123", "channels": 2,
                     "faceLibraries": [{"id": "1", "name": "Staff", "persons": [)"
           + persons + "]}]}]}";
}

KORNET_FACE_RESULT faceOf(const LogicMdlHarness::Received &r)
{
    KORNET_FACE_RESULT face;
    std::memset(&face, 0, sizeof face);
    if (r.alarmInfo.size() == int(sizeof face))
        std::memcpy(&face, r.alarmInfo.constData(), sizeof face);
    return face;
}

} // namespace

class tst_LogicMdlFaceCaptures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void capturesNameEveryFiledPerson();
    void noShareGivesStrangersOnly();
    void filedGuestIsRecognised();
    void nothingCapturedWithoutRates();
    void historyStaysBounded();
    void aModuleRunAgainWritesNoEarlierPicture();

private:
    void writeFile(const QByteArray &json);
    QByteArray featureOfFile(LogicMdlHarness &h, const QString &path);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogicMdlFaceCaptures::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    resetScripts();
}

void tst_LogicMdlFaceCaptures::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_LogicMdlFaceCaptures::writeFile(const QByteArray &json)
{
    QFile file(QStringLiteral("logicmdl.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

QByteArray tst_LogicMdlFaceCaptures::featureOfFile(LogicMdlHarness &h, const QString &path)
{
    QByteArray feature(int(h.mdl()->GetFaceFeatureSize()) * 4, '\0');
    if (h.mdl()->ExtractFaceFeature(path.toUtf8().constData(), nullptr, 0, 0, 0, 0, 0, feature.data()) != 1)
        return {};
    return feature;
}

// Every capture of a filed person is a match above the library's threshold
// that names the person, and every person of the library comes up in turn.
void tst_LogicMdlFaceCaptures::capturesNameEveryFiledPerson()
{
    writeFile(installation(100));
    LogicMdlHarness h;
    QVERIFY2(installationError().isEmpty(), qPrintable(installationError()));
    QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.0.100"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    QSet<QString> seen;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (const LogicMdlHarness::Received &r : h.received(LM_ALARM_EVENT))
                                     seen.insert(LogicMdlHarness::text(faceOf(r).szPersonName));
                                 return seen.size() >= kFiled.size();
                             }()),
                             60000);
    QCOMPARE(seen, QSet<QString>(kFiled.cbegin(), kFiled.cend()));
    for (const LogicMdlHarness::Received &r : h.received(LM_ALARM_EVENT)) {
        const KORNET_FACE_RESULT face = faceOf(r);
        QCOMPARE(r.record.nArg1, kFaceKnown);
        QVERIFY2(face.nSimilarity >= kLibraryThreshold && face.nSimilarity <= 100,
                 qPrintable(QString::number(face.nSimilarity)));
        QVERIFY(!LogicMdlHarness::text(face.szPersonId).isEmpty());
        QVERIFY(!LogicMdlHarness::text(face.stFace.szFaceId).isEmpty());
        QVERIFY(r.thread == reportThreadId());
        QVERIFY(!QImage(LogicMdlHarness::text(r.record.szData)).isNull());
    }
}

// A known-face alarm always names its person: captures of no one filed are
// reported as strangers, never as matches of nobody.
void tst_LogicMdlFaceCaptures::noShareGivesStrangersOnly()
{
    writeFile(installation(0));
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.0.100"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    QVERIFY(h.waitFor(LM_ALARM_EVENT, 5));
    for (const LogicMdlHarness::Received &r : h.received(LM_ALARM_EVENT)) {
        QCOMPARE(r.record.nArg1, kFaceUnknown);
        QVERIFY(LogicMdlHarness::text(faceOf(r).szPersonName).isEmpty());
        QCOMPARE(faceOf(r).nSimilarity, 0);
    }
}

// A guest filed from a picture is captured by the box (a stranger to its
// libraries) and the visitor comparison of the capture names the guest
// above the registration's bar of 80.
void tst_LogicMdlFaceCaptures::filedGuestIsRecognised()
{
    writeFile(installation(100, false));
    LogicMdlHarness h;
    QImage portrait(120, 150, QImage::Format_RGB32);
    portrait.fill(QColor(90, 140, 200));
    const QString portraitPath = m_dir->filePath(QStringLiteral("guest.jpg"));
    QVERIFY(portrait.save(portraitPath));
    const QByteArray guest = featureOfFile(h, portraitPath);
    QVERIFY(!guest.isEmpty());
    Kavo_Proto_t add = LogicMdlHarness::command(LM_GUEST_ADD);
    add.nArg1 = 44;
    add.nArg2 = 1;
    add.pBuffer = AllocKavoBlock(size_t(guest.size()));
    std::memcpy(add.pBuffer, guest.constData(), size_t(guest.size()));
    QCOMPARE(h.send(add), 0);
    QTRY_VERIFY(visitorGuests().contains(44));

    QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.0.100"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    QVERIFY(h.waitFor(LM_ALARM_EVENT));
    const LogicMdlHarness::Received capture = h.received(LM_ALARM_EVENT).first();
    QCOMPARE(capture.record.nArg1, kFaceUnknown);
    const QImage still(LogicMdlHarness::text(capture.record.szData));
    QVERIFY(!still.isNull());
    // The guest's face is in the capture.
    const QRgb centre = still.pixel(320, 180);
    QVERIFY2(qAbs(qRed(centre) - 90) < 24 && qAbs(qGreen(centre) - 140) < 24 && qAbs(qBlue(centre) - 200) < 24,
             qPrintable(QColor(centre).name()));

    const QByteArray feature = featureOfFile(h, LogicMdlHarness::text(capture.record.szData));
    Kavo_Proto_t compare = LogicMdlHarness::command(LM_VISITOR_LEAVE);
    compare.nArg1 = 9;
    compare.nArg2 = 1;
    compare.pBuffer = AllocKavoBlock(size_t(feature.size()));
    std::memcpy(compare.pBuffer, feature.constData(), size_t(feature.size()));
    h.send(compare);
    QVERIFY(h.waitFor(LM_VISITOR_LEAVE));
    const LogicMdlHarness::Received r = h.last(LM_VISITOR_LEAVE);
    QCOMPARE(r.record.nArg2, 1);
    int32_t item[2];
    std::memcpy(item, r.buffer.constData(), sizeof item);
    QCOMPARE(item[0], 44);
    QVERIFY2(item[1] > 80 && item[1] < 100, qPrintable(QString::number(item[1])));
}

// The test runs' own installation captures nothing by itself: a report
// queued behind several report ticks comes alone.
void tst_LogicMdlFaceCaptures::nothingCapturedWithoutRates()
{
    LogicMdlHarness h;
    QCOMPARE(installationSource(), QStringLiteral("default"));
    QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.0.100"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    setAutoAlarmInterval(0);
    Kavo_Proto_t fence = LogicMdlHarness::command(LM_NOTICE_518);
    injectReport(fence, {}, {}, 1000);
    QVERIFY(h.waitFor(LM_NOTICE_518));
    QCOMPARE(h.received(LM_ALARM_EVENT).size(), 0);
    setAutoAlarmInterval(-1);
}

// A box that captures for days keeps its latest matches only.
void tst_LogicMdlFaceCaptures::historyStaysBounded()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.0.100"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    const int before = faceHistory(QStringLiteral("9")).size();
    const int cap = 256;
    const int added = cap + 10;
    for (int i = 0; i < added; ++i) {
        KORNET_FACE_RESULT r;
        std::memset(&r, 0, sizeof r);
        const QByteArray index = "MARK-" + QByteArray::number(i);
        std::memcpy(r.szPicIndex, index.constData(), size_t(index.size()));
        QVERIFY(addFaceHistory(QStringLiteral("9"), QByteArray(reinterpret_cast<const char *>(&r), sizeof r)));
    }
    const QList<QByteArray> history = faceHistory(QStringLiteral("9"));
    QCOMPARE(history.size(), cap);
    const auto *oldest = reinterpret_cast<const KORNET_FACE_RESULT *>(history.first().constData());
    QVERIFY(before < cap);
    QCOMPARE(LogicMdlHarness::text(oldest->szPicIndex), QStringLiteral("MARK-%1").arg(added - cap));
}

// Every run of the module names its captures anew: a box whose counter
// started again with every run named them alike, so the captures after a
// restart wrote over the pictures of alarms stored before it.
void tst_LogicMdlFaceCaptures::aModuleRunAgainWritesNoEarlierPicture()
{
    writeFile(installation(0));
    QHash<QString, QByteArray> earlier;
    const auto contentOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                              : QByteArray();
    };
    for (int run = 0; run < 2; ++run) {
        LogicMdlHarness h;
        QCOMPARE(h.login(QStringLiteral("9"), QStringLiteral("127.0.0.100"), 8000, QStringLiteral("admin"),
                         QStringLiteral("admin123")),
                 0);
        QVERIFY(h.waitFor(LM_ALARM_EVENT, 3));
        for (const LogicMdlHarness::Received &r : h.received(LM_ALARM_EVENT)) {
            const QString picture = LogicMdlHarness::text(r.record.szData);
            const QString name = LogicMdlHarness::text(faceOf(r).szPicName);
            QVERIFY2(name.endsWith(QLatin1String(".jpg")), qPrintable(name));
            QVERIFY2(picture.endsWith(QLatin1Char('/') + name), qPrintable(picture));
            if (run == 0)
                earlier.insert(picture, contentOf(picture));
            else
                QVERIFY2(!earlier.contains(picture), qPrintable(picture + " written again"));
        }
    }
    QVERIFY(!earlier.isEmpty());
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
        QVERIFY2(contentOf(it.key()) == it.value(), qPrintable(it.key() + " changed"));
}

TAVREX_TEST_MAIN(tst_LogicMdlFaceCaptures)
#include "tst_LogicMdlFaceCaptures.moc"
