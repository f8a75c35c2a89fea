#pragma once

#include "LogicMdlTestControl.h"

#include <QFile>
#include <QMutex>

// The alarm reports the module delivered, one line each, appended to the
// file the environment names (LogicMdlTest::kAlarmJournalVariable) once the
// client's callback has returned: a test that runs the real client in a
// process of its own reads from it what was delivered, and by when. Without
// the variable nothing is written.
class AlarmJournal
{
public:
    static AlarmJournal &instance();

    // Any thread; reports other than 801 and 804 are left out.
    void note(const Kavo_Proto_t &report);
    // The alarms of the file's whole lines, oldest first.
    static QList<LogicMdlTest::JournalAlarm> read(const QString &path);

private:
    AlarmJournal();

    QMutex m_mutex;
    QFile m_file;
};
