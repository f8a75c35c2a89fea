#include "DebugLog.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTextStream>

QtMessageHandler DebugLog::install()
{
    return qInstallMessageHandler(&DebugLog::handleMessage);
}

bool DebugLog::installWhenEnabled(const QString &configPath)
{
    const QSettings config(configPath, QSettings::IniFormat);
    if (config.value(QStringLiteral("system/logging"), 0).toInt() != 1)
        return false;
    install();
    return true;
}

QString DebugLog::formatLine(QtMsgType type, const QMessageLogContext &context,
                             const QString &message, const QDateTime &when)
{
    QString level;
    switch (type) {
    case QtDebugMsg:
        level = QStringLiteral("Debug:");
        break;
    case QtCriticalMsg:
        level = QStringLiteral("Critical:");
        break;
    case QtFatalMsg:
        level = QStringLiteral("Fatal:");
        break;
    default:
        return QString();
    }
    if (!message.contains(QLatin1String("TvWall")))
        return QString();

    const QString place = QStringLiteral("File:(%1) Line:(%2)")
                              .arg(QString::fromUtf8(context.file ? context.file : ""),
                                   QString::number(context.line));
    const QString time = QStringLiteral("(%1)").arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // One multi-argument arg() fills the pattern in a single pass, so a "%1"
    // inside the message stays as it is.
    return QStringLiteral("%1 %2 %3 %4").arg(level, place, message, time);
}

void DebugLog::handleMessage(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    const QString line = formatLine(type, context, message, QDateTime::currentDateTime());
    if (line.isEmpty())
        return;
    // Taken only for lines that are written: a warning raised while writing
    // returns above instead of waiting on the lock its own thread holds.
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    QFile file(fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream << line << "\r\n";
    stream.flush();
    file.close();
}
