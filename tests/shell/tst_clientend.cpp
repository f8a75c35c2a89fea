// The client's end loses no alarm: whatever the logic module delivered, on
// its own threads, until it stopped has its one alarm row once the client
// has ended, its picture kept under the client's own name.

#include "AlarmPictureFolder.h"
#include "CCommon.h"
#include "CoreText.h"
#include "EventCenterWidget.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MainWindow.h"
#include "MessageCenter.h"
#include "ServiceLifetime.h"
#include "SqlEventDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"
#include "Theme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// The stream's device, and the device of the alarms delivered at a chosen
// moment of the end.
constexpr int kStreamDevice = 7;
constexpr int kMomentDevice = 8;
constexpr int kFaceCapture = 153;   // always subscribed
constexpr int kWaitMs = 30000;
// The stream stops here if the module never does.
constexpr int kStreamLimit = 20000;

QString alarmTime(int n)
{
    return QDateTime(QDate(2024, 3, 1), QTime(0, 0)).addSecs(n).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The picture the module writes for alarm n of the device before it
// delivers the alarm. Empty when it cannot be written.
QString writePicture(int device, int n)
{
    const QDir folder(QDir(AlarmPictureFolder::root()).filePath(QString::number(device)));
    if (!folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString path = folder.filePath(QStringLiteral("cap_%1.jpg").arg(n));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("capture") == 7 ? path : QString();
}

// Posts a face capture with its picture to the module's report thread; false
// once the module takes no more (its picture then goes: nothing was sent).
bool sendCapture(int device, int n)
{
    const QString picture = writePicture(device, n);
    if (picture.isEmpty())
        return false;
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = kFaceCapture;
    writeFieldText(rec.szText1, QString::number(device));
    writeFieldText(rec.szText2, alarmTime(n));
    writeFieldText(rec.szData, picture);
    if (LogicMdlTest::injectReport(rec))
        return true;
    QFile::remove(picture);
    return false;
}

int deliveredOf(int device)
{
    int count = 0;
    const QString id = QString::number(device);
    for (const LogicMdlTest::DeliveryLogEntry &entry : LogicMdlTest::deliveryLog()) {
        if (entry.record.nCode == LM_ALARM_EVENT && readFieldText(entry.record.szText1) == id)
            ++count;
    }
    return count;
}

// Captures sent one after another from a thread of the test, each handed to
// the client on the module's report thread, until the module takes no more.
class CaptureStream
{
public:
    CaptureStream()
        : m_thread([this] { run(); })
    {
    }
    ~CaptureStream() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int sent() const { return m_sent.load(); }

private:
    void run()
    {
        for (int n = 0; n < kStreamLimit && !m_stop; ++n) {
            if (!sendCapture(kStreamDevice, n))
                return;
            m_sent = n + 1;
            // A steady stream rather than one burst: some of it meets each
            // step of the end.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic_bool m_stop{false};
    std::atomic_int m_sent{0};
    std::thread m_thread;
};

struct StoredAlarm
{
    int device;
    QString time;
    QString picture;
};

QList<StoredAlarm> storedAlarms(const QString &file)
{
    QList<StoredAlarm> alarms;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_end"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("select a.dev, a.alarmtime, m.picture from table_alarm a "
                                       "left join table_alarm_media m on m.alarmid = a.id"),
                        db);
            while (q.next())
                alarms.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_end"));
    return alarms;
}

} // namespace

class tst_ClientEnd : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void alarmsDeliveredUntilTheModuleStopsAreStored_data();
    void alarmsDeliveredUntilTheModuleStopsAreStored();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ClientEnd::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
    LogicMdlTest::setAutoAlarmInterval(0);
    LogicMdlTest::clearDeliveryLog();
}

void tst_ClientEnd::cleanup()
{
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

// The end took the alarms the module had delivered and then took the pages
// and services down while the module went on delivering into the core's
// queue, which nothing read any more: those alarms had no row, and their
// pictures stayed under the module's names. A steady stream of captures
// meets every step of the end; each row also delivers a few at one step.
void tst_ClientEnd::alarmsDeliveredUntilTheModuleStopsAreStored_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("the stream alone") << QString();
    QTest::newRow("while the pages go") << QStringLiteral("pages");
    QTest::newRow("while the alarm store closes") << QStringLiteral("store");
    QTest::newRow("while the alarm hub goes") << QStringLiteral("hub");
}

void tst_ClientEnd::alarmsDeliveredUntilTheModuleStopsAreStored()
{
    QFETCH(QString, moment);
    auto *window = new MainWindow;
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    window->showMainWidget();
    const QString store = QDir::current().filePath(QStringLiteral("db_alarm.db"));

    int momentSent = 0;
    const auto sendAtTheMoment = [&momentSent] {
        const int before = deliveredOf(kMomentDevice);
        int sent = 0;
        for (int i = 0; i < 3; ++i)
            sent += sendCapture(kMomentDevice, momentSent + i) ? 1 : 0;
        momentSent += 3;
        // Handed to the client before the end goes on, without a turn of
        // the event loop in the middle of the end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (deliveredOf(kMomentDevice) < before + sent && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    QObject *watched = nullptr;
    if (moment == QLatin1String("pages"))
        watched = window->eventCenterPage();
    else if (moment == QLatin1String("store"))
        watched = SqlEventDatabase::instance();
    else if (moment == QLatin1String("hub"))
        watched = MessageCenter::instance();
    if (watched)
        connect(watched, &QObject::destroyed, this, sendAtTheMoment, Qt::DirectConnection);

    CaptureStream stream;
    QTRY_VERIFY_WITH_TIMEOUT(deliveredOf(kStreamDevice) >= 40, kWaitMs);
    // Some on their way at the hub's turn, some in the core's queue.
    QTRY_VERIFY_WITH_TIMEOUT(MessageCenter::instance()->pendingCount() > 0
                                 || window->eventCenterPage()->queuedCount() > 0,
                             kWaitMs);
    sendAtTheMoment();
    delete window;
    stream.stop();

    QHash<QString, int> rows;
    QHash<QString, QString> pictureOf;
    for (const StoredAlarm &alarm : storedAlarms(store)) {
        const QString key = QStringLiteral("%1 %2").arg(alarm.device).arg(alarm.time);
        ++rows[key];
        pictureOf.insert(key, alarm.picture);
    }
    QStringList lost, twice, pictures;
    int delivered = 0;
    for (const LogicMdlTest::DeliveryLogEntry &entry : LogicMdlTest::takeDeliveryLog()) {
        if (entry.record.nCode != LM_ALARM_EVENT)
            continue;
        ++delivered;
        const QString key = readFieldText(entry.record.szText1) + QLatin1Char(' ') + readFieldText(entry.record.szText2);
        const QString sentAs = readFieldText(entry.record.szData);
        const int count = rows.take(key);
        if (count == 0)
            lost << key;
        else if (count > 1)
            twice << key;
        const QString kept = pictureOf.value(key);
        if (count > 0 && (kept == sentAs || !QFileInfo::exists(kept) || QFileInfo::exists(sentAs)))
            pictures << QStringLiteral("%1: %2 kept as %3").arg(key, sentAs, kept);
        else if (count == 0 && QFileInfo::exists(sentAs))
            pictures << QStringLiteral("%1: %2 left without a row").arg(key, sentAs);
    }
    QVERIFY2(delivered >= 40, qPrintable(QString::number(delivered)));
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 delivered alarms have no row: %3")
                                            .arg(lost.size())
                                            .arg(delivered)
                                            .arg(lost.mid(0, 10).join(QStringLiteral(", ")))));
    QVERIFY2(twice.isEmpty(), qPrintable(twice.mid(0, 10).join(QStringLiteral(", "))));
    QVERIFY2(rows.isEmpty(), qPrintable(QStringLiteral("rows of alarms never delivered: ")
                                        + QStringList(rows.keys()).mid(0, 10).join(QStringLiteral(", "))));
    QVERIFY2(pictures.isEmpty(), qPrintable(pictures.mid(0, 10).join(QStringLiteral("; "))));
}

TAVREX_TEST_MAIN(tst_ClientEnd)
#include "tst_clientend.moc"
