/*
 * Appends a tab-separated line to a file for an alarm report and parses such a file back into
 * alarm records. The writing object is created on first use and opens its file once; reading is
 * static and takes any path, so it needs neither that object nor its lock. Both sides rely on the
 * same seven columns in the same order, so a change to one must be made in the other.
 */
#include "AlarmJournal.h"

#include "KavoText.h"
#include "LogicMdlCode.h"

namespace {

// Texts may hold anything but a line's separators once encoded.
QByteArray field(const QByteArray &text)
{
    // A tab becomes %09 and a newline %0A, so the splitting in read() cannot cut a text in two.
    return text.toPercentEncoding();
}

} // namespace

AlarmJournal &AlarmJournal::instance()
{
    static AlarmJournal journal;
    return journal;
}

AlarmJournal::AlarmJournal()
{
    const QString path = qEnvironmentVariable(LogicMdlTest::kAlarmJournalVariable);
    if (path.isEmpty())
        return;
    m_file.setFileName(path);
    // Unbuffered: each line is one write, whole for a reader in another
    // process as soon as it returns.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        qWarning("stand-in: alarm journal %s: %s", qPrintable(path), qPrintable(m_file.errorString()));
}

void AlarmJournal::note(const Kavo_Proto_t &report)
{
    if (report.nCode != LM_ALARM_EVENT && report.nCode != LM_ALARM_STATUS)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen())
        return;
    // The last column is empty for an 801, but its tab is written all the same, since read() drops
    // a line that has not exactly seven fields.
    QByteArray line = QByteArray::number(report.nCode) + '\t' + field(KavoText::read(report.szText1)) + '\t'
                      + QByteArray::number(report.nArg4) + '\t' + QByteArray::number(report.nArg1) + '\t'
                      + QByteArray::number(report.nArg2) + '\t' + field(KavoText::read(report.szText2)) + '\t'
                      + field(report.nCode == LM_ALARM_EVENT ? KavoText::read(report.szData) : QByteArray())
                      + '\n';
    m_file.write(line);
}

QList<LogicMdlTest::JournalAlarm> AlarmJournal::read(const QString &path)
{
    QList<LogicMdlTest::JournalAlarm> alarms;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return alarms;
    const QByteArray bytes = file.readAll();
    // A line still being written has no end yet.
    const QList<QByteArray> lines = bytes.left(bytes.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split('\t');
        // The piece after the final newline is empty and splits into one field, so it is dropped
        // here.
        if (f.size() != 7)
            continue;
        LogicMdlTest::JournalAlarm a;
        a.code = f.at(0).toInt();
        a.devId = QString::fromUtf8(QByteArray::fromPercentEncoding(f.at(1)));
        a.channel = f.at(2).toInt();
        a.type = f.at(3).toInt();
        a.state = f.at(4).toInt();
        a.time = QString::fromUtf8(QByteArray::fromPercentEncoding(f.at(5)));
        a.picture = QByteArray::fromPercentEncoding(f.at(6));
        alarms << a;
    }
    return alarms;
}
