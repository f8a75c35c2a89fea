/*
 * Picks the answers that name a written file out of the received records and stores each pair of
 * device and path in the database, normally once a run. noteAnswer filters by code and result, and
 * note() checks an in-memory set before it goes to the database.
 */
#include "DeviceFileLedger.h"

#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "SqlLogDatabase.h"

#include <QFile>
#include <QSet>

namespace {

// Progress reports name the same file many times a second.
QSet<QString> &noted()
{
    static QSet<QString> s_noted;
    return s_noted;
}

void note(int deviceId, const QString &path)
{
    if (deviceId <= 0 || path.isEmpty())
        return;
    const QString key = QString::number(deviceId) + QLatin1Char('|') + path;
    if (noted().contains(key))
        return;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    // Only a stored pair is remembered, so a failed insert or a missing database is tried again at
    // the next report.
    if (store && store->insertDeviceFile(deviceId, path))
        noted().insert(key);
}

} // namespace

void DeviceFileLedger::noteAnswer(const Kavo_Proto_t &rec)
{
    const bool success = rec.nArg1 == 0;
    switch (rec.nCode) {
    case LM_LOCALREC_STOP:
    case LM_REALPLAY_SNAPSHOT:
    case LM_PLAYBACK_SNAPSHOT:
        if (!success)
            return;
        break;
    // nArg1 is a percentage here, so the success test is left out: 40 would read as a failure.
    case LM_DOWNLOAD_PROGRESS:
        break;
    default:
        return;
    }
    const int deviceId = readFieldText(rec.szText1).toInt();
    // The bounded length matters when the path fills szText2 and no zero ends it.
    const QString path = QFile::decodeName(QByteArray(rec.szText2, int(qstrnlen(rec.szText2, sizeof rec.szText2))));
    note(deviceId, path);
    // A finished download is named with its suffix.
    if (rec.nCode == LM_DOWNLOAD_PROGRESS && rec.nArg1 >= 100 && !path.endsWith(QLatin1String(".dav")))
        note(deviceId, path + QStringLiteral(".dav"));
}

void DeviceFileLedger::reset()
{
    noted().clear();
}
