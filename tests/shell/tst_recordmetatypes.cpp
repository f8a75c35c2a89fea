/*
 * Checks that the client's record types survive Qt's queued delivery between threads once
 * registerMetaTypes() has made their names known. RecordSender builds a sample, emits it and
 * returns a fingerprint of its content. RecordReceiver, living in a worker thread, fingerprints
 * what arrives and notes the thread it ran in, and the test compares the two. One member name ties
 * it together: it picks the sample, the signal and the slot of the same name. A last test checks a
 * fresh TaskDownInfo and that type ids agree however they are asked for.
 */
#include "RecordMetaTypes.h"
#include "TestMain.h"

#include <QThread>
#include <QtTest>

#include <cstring>

namespace {

// Takes the object's memory as it lies, padding included. This suits plain data alone: a pointer
// inside, such as a QString's, would be compared by address and not by content.
template <class T>
QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof value));
}

// The overload is picked by the record's type. Records with QString members are spelled out as
// text, since a copy's raw bytes need not tell that the text is equal; the sample here gives "点
// 1/3/gate".
QByteArray fingerprint(const PRESETPOINTBIND &v)
{
    return v.name.toUtf8() + '/' + QByteArray::number(v.myPath) + '/' + v.demo.toUtf8();
}
// The text members are read up to their terminating zero, so bytes behind it do not count. The
// sample gives "42/2024-03-10 09:30:00/handled".
QByteArray fingerprint(const EventDBInfo &v)
{
    return QByteArray::number(v.id) + '/' + v.alarmtime + '/' + v.dealview;
}
QByteArray fingerprint(const QTreeWidgetItem &v)
{
    return v.text(0).toUtf8() + '/' + v.data(1, Qt::UserRole).toByteArray();
}
QByteArray fingerprint(const MapDevDBInfo &v) { return bytesOf(v); }
QByteArray fingerprint(const MapDBInfo &v) { return bytesOf(v); }
// Channels follow in the container's order as first:second, so a lost or changed pair shows. The
// sample gives "2024-03-01 00:00:00/5/1:2/3:0".
QByteArray fingerprint(const SearchEventInfo &v)
{
    QByteArray out = v.starttime.toUtf8() + '/' + QByteArray::number(v.alarmtype);
    for (const auto &channel : v.channels)
        out += '/' + QByteArray::number(channel.first) + ':' + QByteArray::number(channel.second);
    return out;
}
QByteArray fingerprint(const QTableWidgetItem &v)
{
    return v.text().toUtf8() + '/' + v.data(Qt::UserRole).toByteArray();
}
QByteArray fingerprint(const PLAYDATA &v) { return bytesOf(v); }
QByteArray fingerprint(const RecordAttribute &v) { return bytesOf(v); }
// Qt::ISODate writes whole seconds, so a difference in milliseconds goes unnoticed; a null time
// gives an empty part.
QByteArray fingerprint(const TaskDownInfo &v)
{
    return QByteArray::number(v.nTaskId) + '/' + v.strPath.toUtf8() + '/'
           + v.tmStart.toString(Qt::ISODate).toUtf8() + '/' + v.tmLastProgress.toString(Qt::ISODate).toUtf8();
}
QByteArray fingerprint(const QVariant &v) { return v.toString().toUtf8(); }

} // namespace

class RecordSender : public QObject
{
    Q_OBJECT
public:
    // Emits a distinctive sample of the named record; returns its fingerprint.
    QByteArray emitSample(const QByteArray &which)
    {
        if (which == "preset") {
            PRESETPOINTBIND v;
            v.name = QStringLiteral("点 1");
            v.myPath = 3;
            v.demo = QStringLiteral("gate");
            emit preset(v);
            // The queued connection has copied v during the emit, so v may go out of scope here
            // while the receiver still waits for its copy.
            return fingerprint(v);
        }
        if (which == "event") {
            EventDBInfo v;
            v.id = 42;
            std::strcpy(v.alarmtime, "2024-03-10 09:30:00");
            std::strcpy(v.dealview, "handled");
            emit event(v);
            return fingerprint(v);
        }
        if (which == "treeItem") {
            QTreeWidgetItem v(QStringList{QStringLiteral("Camera 1")});
            // The item was made with one column; setting data in column 1 enlarges it, so the copy
            // is checked beyond the first column as well.
            v.setData(1, Qt::UserRole, QByteArray("10001"));
            emit treeItem(v);
            return fingerprint(v);
        }
        if (which == "mapDevice") {
            MapDevDBInfo v;
            v.id = 5;
            std::strcpy(v.name, "Door");
            v.angle = 45.5;
            emit mapDevice(v);
            return fingerprint(v);
        }
        if (which == "map") {
            MapDBInfo v;
            v.id = 2;
            std::strcpy(v.url, "/opt/mapimg/floor.png");
            v.posx = 0.5;
            emit map(v);
            return fingerprint(v);
        }
        if (which == "search") {
            SearchEventInfo v;
            v.starttime = QStringLiteral("2024-03-01 00:00:00");
            v.alarmtype = 5;
            v.channels = {{1, 2}, {3, 0}};
            emit search(v);
            return fingerprint(v);
        }
        if (which == "tableItem") {
            QTableWidgetItem v(QStringLiteral("row"));
            v.setData(Qt::UserRole, QByteArray("77"));
            emit tableItem(v);
            return fingerprint(v);
        }
        if (which == "play") {
            PLAYDATA v;
            v.hWnd = 0x1234;
            v.nWayNum = 3;
            v.nGroupId = 9;
            emit play(v);
            return fingerprint(v);
        }
        if (which == "record") {
            RecordAttribute v = RecordAttribute::forSpan(1700000000, 1700003600);
            emit record(v);
            return fingerprint(v);
        }
        if (which == "task") {
            TaskDownInfo v;
            v.nTaskId = 7;
            v.strPath = QStringLiteral("/data/download/1_0.dav");
            // Five seconds after the start, so that the two times differ in the fingerprint; a new
            // task's last progress is null and would leave that part empty.
            v.tmLastProgress = v.tmStart.addSecs(5);
            emit task(v);
            return fingerprint(v);
        }
        // Reached by "variant" and by any name not matched above: a misspelt member name sends
        // this sample.
        QVariant v(QStringLiteral("any value"));
        emit variant(v);
        return fingerprint(v);
    }

signals:
    // moc keeps the "&" of a non-const reference in the signature, so a queued connection looks up
    // "PRESETPOINTBIND&", and that spelling must be registered too.
    void preset(PRESETPOINTBIND &value);
    void event(EventDBInfo &value);
    void treeItem(QTreeWidgetItem &value);
    void mapDevice(MapDevDBInfo &value);
    void map(MapDBInfo &value);
    void search(SearchEventInfo &value);
    void tableItem(QTableWidgetItem &value);
    void play(PLAYDATA &value);
    void record(RecordAttribute &value);
    void task(TaskDownInfo &value);
    void variant(QVariant value);
};

class RecordReceiver : public QObject
{
    Q_OBJECT
public:
    // Called from the test's thread while the slots run in the worker, hence the lock. Empty until
    // the first delivery, which lets the test poll it.
    QByteArray received() const
    {
        QMutexLocker locker(&m_mutex);
        return m_received;
    }
    QThread *receivingThread() const
    {
        QMutexLocker locker(&m_mutex);
        return m_thread;
    }

public slots:
    void preset(PRESETPOINTBIND &value) { note(fingerprint(value)); }
    void event(EventDBInfo &value) { note(fingerprint(value)); }
    void treeItem(QTreeWidgetItem &value) { note(fingerprint(value)); }
    void mapDevice(MapDevDBInfo &value) { note(fingerprint(value)); }
    void map(MapDBInfo &value) { note(fingerprint(value)); }
    void search(SearchEventInfo &value) { note(fingerprint(value)); }
    void tableItem(QTableWidgetItem &value) { note(fingerprint(value)); }
    void play(PLAYDATA &value) { note(fingerprint(value)); }
    void record(RecordAttribute &value) { note(fingerprint(value)); }
    void task(TaskDownInfo &value) { note(fingerprint(value)); }
    void variant(QVariant value) { note(fingerprint(value)); }

private:
    // Runs in the thread that delivers the slot. Print and thread are stored under one lock, so a
    // reader who has seen the print finds the thread that belongs to it.
    void note(const QByteArray &print)
    {
        QMutexLocker locker(&m_mutex);
        m_received = print;
        m_thread = QThread::currentThread();
    }

    mutable QMutex m_mutex;
    QByteArray m_received;
    QThread *m_thread = nullptr;
};

class TestRecordMetaTypes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests; the record names they look up at run time must be
    // registered by then.
    void initTestCase()
    {
        registerMetaTypes();
    }

    // Each registered record crosses a queued, name-connected signal by
    // reference to a receiver on another thread and arrives intact.
    void crossesQueuedConnection_data()
    {
        // "type" must be spelled as in the signal's declaration, because the signature is put
        // together from it; "member" is also the key emitSample() takes.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<bool>("byReference");
        QTest::newRow("PRESETPOINTBIND") << QByteArray("PRESETPOINTBIND") << QByteArray("preset") << true;
        QTest::newRow("EventDBInfo") << QByteArray("EventDBInfo") << QByteArray("event") << true;
        QTest::newRow("QTreeWidgetItem") << QByteArray("QTreeWidgetItem") << QByteArray("treeItem") << true;
        QTest::newRow("MapDevDBInfo") << QByteArray("MapDevDBInfo") << QByteArray("mapDevice") << true;
        QTest::newRow("MapDBInfo") << QByteArray("MapDBInfo") << QByteArray("map") << true;
        QTest::newRow("SearchEventInfo") << QByteArray("SearchEventInfo") << QByteArray("search") << true;
        QTest::newRow("QTableWidgetItem") << QByteArray("QTableWidgetItem") << QByteArray("tableItem") << true;
        QTest::newRow("PLAYDATA") << QByteArray("PLAYDATA") << QByteArray("play") << true;
        QTest::newRow("RecordAttribute") << QByteArray("RecordAttribute") << QByteArray("record") << true;
        QTest::newRow("TaskDownInfo") << QByteArray("TaskDownInfo") << QByteArray("task") << true;
        // Registered by value only.
        QTest::newRow("QVariant") << QByteArray("QVariant") << QByteArray("variant") << false;
    }
    void crossesQueuedConnection()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, member);
        QFETCH(bool, byReference);

        const int id = QMetaType::type(type.constData());
        QVERIFY2(id != QMetaType::UnknownType, type.constData());
        // The reference spelling must lead to the same id as the plain name, so that the argument
        // is copied as the record itself.
        if (byReference)
            QCOMPARE(QMetaType::type((type + '&').constData()), id);

        QThread worker;
        RecordReceiver receiver;
        receiver.moveToThread(&worker);
        worker.start();
        // Declared after the receiver, so it runs before the receiver is destroyed, also when a
        // check returns early. The worker has then ended: no slot can still be using the receiver,
        // and no running QThread is destroyed.
        const auto stop = qScopeGuard([&] {
            worker.quit();
            worker.wait();
        });

        RecordSender sender;
        // Gives "preset(PRESETPOINTBIND&)" for the first row and "variant(QVariant)" for the last.
        const QByteArray signature = member + '(' + type + (byReference ? "&)" : ")");
        // "2" and "1" are the prefixes the SIGNAL() and SLOT() macros add, written out because the
        // signature is known only at run time. A queued connect fails if an argument type's name
        // is unknown.
        QVERIFY(QObject::connect(&sender, ("2" + signature).constData(), &receiver,
                                 ("1" + signature).constData(), Qt::QueuedConnection));
        const QByteArray expected = sender.emitSample(member);
        // The emit returns before delivery, so the result is polled until it matches or the time
        // runs out.
        QTRY_COMPARE(receiver.received(), expected);
        QCOMPARE(receiver.receivingThread(), &worker);
    }

    void newTaskHasEqualTimesAndNoProgress()
    {
        const TaskDownInfo task;
        QVERIFY(task.tmStart.isValid());
        QCOMPARE(task.tmStart, task.tmEnd);
        // Null stands for no progress yet, unlike the start time, which is valid from the
        // beginning.
        QVERIFY(task.tmLastProgress.isNull());
        QCOMPARE(task.nState, 0);
        QVERIFY(task.strFileName.isEmpty() && task.strPath.isEmpty());
        // The id the compiler's type gives and the id found by name must be one; otherwise code
        // using the one would not recognise values registered under the other.
        QCOMPARE(qMetaTypeId<TaskDownInfo>(), QMetaType::type("TaskDownInfo"));
        QCOMPARE(qMetaTypeId<MapDBInfo>(), QMetaType::type("MapDBInfo&"));
        QCOMPARE(qMetaTypeId<PLAYDATA>(), QMetaType::type("PLAYDATA"));
    }
};

TAVREX_TEST_MAIN(TestRecordMetaTypes)
#include "tst_recordmetatypes.moc"
