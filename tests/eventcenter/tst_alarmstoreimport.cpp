// An import of the alarm store replaces the store in place; the alarms the
// module delivers while the import runs go on being stored there, and must
// reach the new store with the swap, wherever they are on their road when it
// comes.

#include "EventCentreFixture.h"

#include "AlarmPictureFolder.h"
#include "ConfigArchive.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "ConfigStoreSwap.h"
#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "TestMain.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <memory>

using namespace EventCentreTest;

namespace {

constexpr int kBox = 5;
constexpr int kFaceCapture = 153;   // always subscribed
constexpr int kWaitMs = 60000;

QString captureTime(int n)
{
    return QDateTime(QDate(2024, 3, 1), QTime(9, 0)).addSecs(n).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

int deliveredCaptures()
{
    int count = 0;
    for (const LogicMdlTest::DeliveryLogEntry &entry : LogicMdlTest::deliveryLog())
        count += entry.record.nCode == LM_ALARM_EVENT ? 1 : 0;
    return count;
}

} // namespace

class tst_AlarmStoreImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmsDeliveredDuringTheImportReachTheNewStore();

private:
    // Capture n of the box with its picture, handed to the client on the
    // module's report thread; returns once the client's callback took it.
    // The picture's name as the module gave it.
    QString deliver(int n);
    void takeIntoTheHub();
    void drain();

    DevicesFixture f;
    std::unique_ptr<EventCenterWidget> m_page;
    QHash<QString, QString> m_sentPictures;
};

void tst_AlarmStoreImport::initTestCase()
{
    f.start();
    LogicMdlTest::setAutoAlarmInterval(0);
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, kEveryRight);
    SqlEventDatabase::instance();
    m_page = std::make_unique<EventCenterWidget>();
    m_page->resize(1200, 800);
    // The store runs when the test says so.
    m_page->storeTimer()->stop();
}

void tst_AlarmStoreImport::cleanupTestCase()
{
    m_page.reset();
    CCommon::instance()->SetAppRebooting(false);
    stop(f);
}

QString tst_AlarmStoreImport::deliver(int n)
{
    const QDir folder(QDir(AlarmPictureFolder::root()).filePath(QString::number(kBox)));
    if (!folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString picture = folder.filePath(QStringLiteral("face_%1.jpg").arg(n));
    QFile file(picture);
    if (!file.open(QIODevice::WriteOnly) || file.write("face") != 4)
        return QString();
    file.close();
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = kFaceCapture;
    writeFieldText(rec.szText1, QString::number(kBox));
    writeFieldText(rec.szText2, captureTime(n));
    writeFieldText(rec.szData, picture);
    const int before = deliveredCaptures();
    if (!LogicMdlTest::injectReport(rec))
        return QString();
    // Without a turn of the event loop, which would move the alarms before
    // it along their road.
    QElapsedTimer waited;
    waited.start();
    while (deliveredCaptures() <= before) {
        if (waited.elapsed() > kWaitMs)
            return QString();
        QThread::msleep(1);
    }
    m_sentPictures.insert(captureTime(n), picture);
    return picture;
}

void tst_AlarmStoreImport::takeIntoTheHub()
{
    QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
}

void tst_AlarmStoreImport::drain()
{
    do {
        takeIntoTheHub();
        runStore(m_page.get());
    } while (MessageCenter::instance()->pendingCount() > 0 || m_page->queuedCount() > 0);
}

// The import wrote what came while it ran to the store it then replaced:
// 212 of 216 alarms sent during an import of a large store were lost, many
// of them already shown. Every alarm delivered after the import started is
// in the new store, once, with its picture under the client's name; the
// archive's alarms are there; an alarm stored before the import went with
// the old store, as the import means.
void tst_AlarmStoreImport::alarmsDeliveredDuringTheImportReachTheNewStore()
{
    int n = 0;
    QVERIFY(!deliver(n++).isEmpty());
    QVERIFY(!deliver(n++).isEmpty());
    drain();
    const QString archive = QDir::current().filePath(QStringLiteral("alarms.cfg"));
    QString error;
    QVERIFY2(ConfigExport::run(archive, ConfigArchive::AlarmEventBit, QDir::currentPath(), &error), qPrintable(error));
    const QStringList inTheArchive{captureTime(0), captureTime(1)};
    const QString beforeTheImport = captureTime(n);
    QVERIFY(!deliver(n++).isEmpty());
    drain();

    ConfigImport import(archive, ConfigArchive::AlarmEventBit, QDir::currentPath());
    QSignalSpy built(&import, &ConfigImport::built);
    import.start();
    QStringList duringTheImport;
    // Stored in the store in place while the import builds its new one.
    for (int i = 0; i < 3; ++i) {
        duringTheImport << captureTime(n);
        QVERIFY(!deliver(n++).isEmpty());
        drain();
    }
    QVERIFY(built.count() > 0 || built.wait(kWaitMs));
    QVERIFY2(built.first().first().toBool(), qPrintable(built.first().last().toString()));
    // From here no turn of the event loop until the swap. At the store's
    // writer when the swap comes.
    for (int i = 0; i < 2; ++i) {
        duringTheImport << captureTime(n);
        QVERIFY(!deliver(n++).isEmpty());
    }
    takeIntoTheHub();
    m_page->onSlotTimerRunning();
    // In the event centre's queue, and in the core's.
    for (int i = 0; i < 2; ++i) {
        duringTheImport << captureTime(n);
        QVERIFY(!deliver(n++).isEmpty());
    }
    takeIntoTheHub();
    duringTheImport << captureTime(n);
    QVERIFY(!deliver(n++).isEmpty());

    QVERIFY2(import.replace(&error), qPrintable(error));
    // After the swap, until the client ends for its restart.
    duringTheImport << captureTime(n);
    QVERIFY(!deliver(n++).isEmpty());
    MessageCenter::instance()->handOverForStoring();
    m_page.reset();
    SqlEventDatabase::instance()->waitForWrites();

    QHash<QString, int> stored;
    QHash<QString, QString> pictureOf;
    for (const QVariantList &row :
         rows(QStringLiteral("select a.alarmtime, m.picture from table_alarm a "
                             "left join table_alarm_media m on m.alarmid = a.id where a.dev = %1")
                  .arg(kBox))) {
        ++stored[row.at(0).toString()];
        pictureOf.insert(row.at(0).toString(), row.at(1).toString());
    }
    QStringList wrong;
    for (const QString &time : inTheArchive + duringTheImport) {
        if (stored.value(time) != 1)
            wrong << QStringLiteral("%1 stored %2 times").arg(time).arg(stored.value(time));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    QCOMPARE(stored.value(beforeTheImport), 0);
    for (const QString &time : qAsConst(duringTheImport)) {
        const QString kept = pictureOf.value(time);
        QVERIFY2(kept != m_sentPictures.value(time) && QFileInfo(kept).isFile(), qPrintable(time + QLatin1Char(' ') + kept));
    }
    QCOMPARE(QDir().entryList({QStringLiteral("db_alarm.db.*")}, QDir::Files), QStringList());
}

TAVREX_TEST_MAIN(tst_AlarmStoreImport)
#include "tst_alarmstoreimport.moc"
