// The passes the simulated face terminals report by themselves: filed
// persons accepted or refused by their time permissions, strangers at their
// share, each with its picture, kept as pass records a query finds; the
// rates of the working folder's file; and records, the call log and the
// pictures kept made that stay bounded.

#include "FerolaSDK.h"
#include "FerolaTestControl.h"
#include "TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

const QString kAddress = QStringLiteral("127.0.0.150");
constexpr int kPort = 8090;

struct Seen
{
    QString personId;
    QString type;
    QByteArray picture;
};

QMutex s_mutex;
QList<Seen> s_seen;

int onEvent(int64_t, KpxEventInfo *event, void *, int)
{
    Seen s;
    s.personId = QString::fromUtf8(event->personId);
    s.type = QString::fromLatin1(event->eventType);
    if (event->pictureData && event->pictureLength > 0)
        s.picture = QByteArray(reinterpret_cast<const char *>(event->pictureData), event->pictureLength);
    QMutexLocker lock(&s_mutex);
    s_seen << s;
    return 0;
}

QList<Seen> seen()
{
    QMutexLocker lock(&s_mutex);
    return s_seen;
}

QByteArray permissionUntil(const QString &id, const QDateTime &until)
{
    KpxPermissionInfo p;
    std::memset(&p, 0, sizeof p);
    std::strncpy(p.personId, id.toUtf8().constData(), sizeof p.personId - 1);
    const int16_t fields[6] = {int16_t(until.date().year()), int16_t(until.date().month()),
                               int16_t(until.date().day()), int16_t(until.time().hour()),
                               int16_t(until.time().minute()), int16_t(until.time().second())};
    std::memcpy(p.until, fields, sizeof fields);
    return QByteArray(reinterpret_cast<const char *>(&p), sizeof p);
}

QByteArray period(const QString &id, const QTime &from, const QTime &to)
{
    KpxPassTimeInfo t;
    std::memset(&t, 0, sizeof t);
    std::strncpy(t.personId, id.toUtf8().constData(), sizeof t.personId - 1);
    t.periodCount = 1;
    const int16_t fields[6] = {int16_t(from.hour()), int16_t(from.minute()), int16_t(from.second()),
                               int16_t(to.hour()), int16_t(to.minute()), int16_t(to.second())};
    std::memcpy(t.periods[0], fields, sizeof fields);
    return QByteArray(reinterpret_cast<const char *>(&t), sizeof t);
}

FerolaTest::Person person(const QString &id, const QByteArray &permission, const QByteArray &passTime)
{
    FerolaTest::Person p;
    p.id = id;
    p.name = QStringLiteral("Person ") + id;
    p.icNumber = QStringLiteral("IC-") + id;
    p.permission = permission;
    p.passTime = passTime;
    return p;
}

} // namespace

class tst_FerolaPasses : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filedPersonsPassAsTheirPermissionsSay();
    void strangersAtTheirShare();
    void ratesComeFromTheWorkingFolder_data();
    void ratesComeFromTheWorkingFolder();
    void recordsStayBounded();
    void callLogKeepsTheLatestCalls();
    void keptPicturesStayBounded();

private:
    // Logged in to the terminal and listening for its events.
    void listen();
    QList<KpxRecordInfo> records(const QString &personId);
    int64_t m_handle = 0;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_FerolaPasses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    FerolaTest::reset();
    QMutexLocker lock(&s_mutex);
    s_seen.clear();
}

void tst_FerolaPasses::cleanup()
{
    FerolaTest::reset();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_FerolaPasses::listen()
{
    QVERIFY(KPX_Init("127.0.0.1", 6000));
    KPX_SetEventCallback(onEvent, nullptr, 0);
    int error = -1;
    m_handle = KPX_Login(kAddress.toLatin1().constData(), kPort, "admin", "admin123", &error, 0, 1000);
    QVERIFY(m_handle > 0);
    QVERIFY(KPX_StartListen(m_handle));
}

QList<KpxRecordInfo> tst_FerolaPasses::records(const QString &personId)
{
    KPX_SEARCH condition;
    std::memset(&condition, 0, sizeof condition);
    std::strncpy(condition.personId, personId.toUtf8().constData(), sizeof condition.personId - 1);
    condition.limit = -1;
    const QDate today = QDate::currentDate();
    const int16_t from[6] = {int16_t(today.year() - 1), 1, 1, 0, 0, 0};
    const int16_t to[6] = {int16_t(today.year() + 1), 12, 31, 23, 59, 59};
    std::memcpy(condition.start, from, sizeof from);
    std::memcpy(condition.end, to, sizeof to);
    KpxRecordPage page;
    std::memset(&page, 0, sizeof page);
    QVector<KpxRecordInfo> items(5000);
    int count = items.size();
    if (!KPX_RecordsQuery(m_handle, &condition, &page, items.data(), &count))
        return {};
    return QList<KpxRecordInfo>(items.cbegin(), items.cbegin() + count);
}

// Filed persons with a face pass: accepted within their permission and
// daily period, refused outside either, each with the face the terminal
// holds; a person without a face is never recognised. The terminal keeps
// every pass as a record a query by person finds.
void tst_FerolaPasses::filedPersonsPassAsTheirPermissionsSay()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime future(QDate(2099, 1, 1), QTime(0, 0));
    const QTime dayStart(0, 0, 0);
    const QTime dayEnd(23, 59, 59);
    FerolaTest::Terminal t = FerolaTest::terminal(kAddress, kPort);
    t.persons = {person(QStringLiteral("1"), permissionUntil(QStringLiteral("1"), future),
                        period(QStringLiteral("1"), dayStart, dayEnd)),
                 person(QStringLiteral("2"), permissionUntil(QStringLiteral("2"), now.addDays(-1)),
                        period(QStringLiteral("2"), dayStart, dayEnd)),
                 // A one-second period twelve hours away.
                 person(QStringLiteral("3"), QByteArray(),
                        period(QStringLiteral("3"), now.time().addSecs(12 * 3600), now.time().addSecs(12 * 3600 + 1))),
                 person(QStringLiteral("4"), QByteArray(), QByteArray()),
                 person(QStringLiteral("5"), QByteArray(), QByteArray())};
    for (const QString &id : QStringList{"1", "2", "3", "4"})
        t.faces << FerolaTest::Face{id, QStringLiteral("face-") + id, FerolaTest::testPicture(id), QString()};
    FerolaTest::setTerminals({t});
    listen();
    FerolaTest::setPassRates(10, 0);

    const QHash<QString, QString> expected{{"1", "face_0"}, {"2", "face_1"}, {"3", "face_1"}, {"4", "face_0"}};
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QSet<QString> ids;
                                 for (const Seen &s : seen())
                                     ids.insert(s.personId);
                                 return ids.size() >= expected.size();
                             }()),
                             30000);
    FerolaTest::setPassRates(0, 0);
    QVERIFY(FerolaTest::waitForEvents(5000));
    const QList<Seen> passes = seen();
    for (const Seen &s : passes) {
        QVERIFY2(expected.contains(s.personId), qPrintable(s.personId));
        QCOMPARE(s.type, expected.value(s.personId));
        QCOMPARE(s.picture, FerolaTest::testPicture(s.personId));
    }
    QCOMPARE(records(QStringLiteral(KPX_SEARCH_ALL)).size(), passes.size());
    const QList<KpxRecordInfo> refused = records(QStringLiteral("2"));
    QVERIFY(!refused.isEmpty());
    for (const KpxRecordInfo &r : refused) {
        QCOMPARE(QString::fromUtf8(r.personId), QStringLiteral("2"));
        QCOMPARE(r.recordType, int(KPX_RECORD_FACE_NO_RIGHT));
    }
}

// Strangers come at their share, each with a picture of its own, and the
// strangers' query finds them.
void tst_FerolaPasses::strangersAtTheirShare()
{
    FerolaTest::Terminal t = FerolaTest::terminal(kAddress, kPort);
    t.persons = {person(QStringLiteral("1"), QByteArray(), QByteArray())};
    t.faces = {FerolaTest::Face{QStringLiteral("1"), QStringLiteral("face-1"), FerolaTest::testPicture("1"), QString()}};
    FerolaTest::setTerminals({t});
    listen();
    FerolaTest::setPassRates(10, 100);
    QTRY_VERIFY_WITH_TIMEOUT(seen().size() >= 5, 30000);
    FerolaTest::setPassRates(0, 0);
    QVERIFY(FerolaTest::waitForEvents(5000));
    const QList<Seen> passes = seen();
    QSet<QString> ids;
    for (const Seen &s : passes) {
        QCOMPARE(s.type, QStringLiteral("face_2"));
        QVERIFY(!s.picture.isEmpty());
        ids.insert(s.personId);
    }
    QCOMPARE(ids.size(), passes.size());
    QVERIFY(!ids.contains(QStringLiteral("1")));
    QCOMPARE(records(QStringLiteral(KPX_SEARCH_STRANGERS)).size(), passes.size());
}

// KPX_Init reads the rates from the working folder; what the file does not
// name, and a test run without a file, passes nothing by itself.
void tst_FerolaPasses::ratesComeFromTheWorkingFolder_data()
{
    QTest::addColumn<QByteArray>("json");   // empty: no file
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("strangers");
    QTest::newRow("no file") << QByteArray() << 0 << 0;
    QTest::newRow("both set") << QByteArray(R"({"passIntervalMs": 1234, "strangerPercent": 40})") << 1234 << 40;
    QTest::newRow("share above 100") << QByteArray(R"({"passIntervalMs": 900, "strangerPercent": 250})") << 900
                                     << 100;
    QTest::newRow("only the share") << QByteArray(R"({"strangerPercent": 10})") << 0 << 10;
    QTest::newRow("not json") << QByteArray("passIntervalMs=5") << 0 << 0;
}

void tst_FerolaPasses::ratesComeFromTheWorkingFolder()
{
    QFETCH(QByteArray, json);
    QFETCH(int, interval);
    QFETCH(int, strangers);
    QVERIFY2(qEnvironmentVariable("TAVREX_STANDIN_RATES") == QLatin1String("none"),
             "run through ctest: the test runs pass nothing by default");
    if (!json.isEmpty()) {
        QFile file(QStringLiteral("ferolasdk.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    QVERIFY(KPX_Init("127.0.0.1", 6000));
    QCOMPARE(FerolaTest::passInterval(), interval);
    QCOMPARE(FerolaTest::strangerPercent(), strangers);
    KPX_UnInit();
}

// A terminal that runs for months keeps its latest records only.
void tst_FerolaPasses::recordsStayBounded()
{
    const int cap = FerolaTest::maxRecords();
    QList<FerolaTest::PassRecord> list;
    const qint64 base = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < cap + 5; ++i)
        list << FerolaTest::PassRecord{QString::number(i), base + i, KPX_RECORD_STRANGER, QByteArray("x"), QString()};
    QVERIFY(FerolaTest::addRecords(kAddress, kPort, list));
    const FerolaTest::Terminal t = FerolaTest::terminal(kAddress, kPort);
    QCOMPARE(t.records.size(), cap);
    QCOMPARE(t.records.first().personId, QStringLiteral("5"));
    QCOMPARE(t.records.last().personId, QString::number(cap + 4));
}

// A client listening for hours queries the terminal for every pass: the log
// keeps the latest calls and drops the oldest.
void tst_FerolaPasses::callLogKeepsTheLatestCalls()
{
    listen();
    const int cap = FerolaTest::maxCallLogLines();
    KpxPersonInfo person;
    for (int i = 0; i < cap + 10; ++i) {
        int count = 1;
        KPX_PersonQuery(m_handle, QByteArray::number(i).constData(), &person, &count);
    }
    const QStringList log = FerolaTest::callLog();
    QCOMPARE(log.size(), cap);
    QVERIFY2(log.first().startsWith(QStringLiteral("KPX_PersonQuery %1 10 ").arg(m_handle)), qPrintable(log.first()));
    QVERIFY2(log.last().startsWith(QStringLiteral("KPX_PersonQuery %1 %2 ").arg(m_handle).arg(cap + 9)),
             qPrintable(log.last()));
}

// Every stranger's picture has a seed of its own: the pictures kept made stay
// bounded, and a seed made again gives the same bytes.
void tst_FerolaPasses::keptPicturesStayBounded()
{
    const QByteArray first = FerolaTest::testPicture(QStringLiteral("stranger-0"));
    const int cap = FerolaTest::maxKeptPictures();
    for (int i = 1; i <= cap + 10; ++i) {
        QVERIFY(!FerolaTest::testPicture(QStringLiteral("stranger-%1").arg(i)).isEmpty());
        QVERIFY(FerolaTest::keptPictures() <= cap);
    }
    QCOMPARE(FerolaTest::testPicture(QStringLiteral("stranger-0")), first);
}

TAVREX_TEST_MAIN(tst_FerolaPasses)
#include "tst_FerolaPasses.moc"
