#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The optional debug log "tavrexlog.txt" in the working folder. Once installed
// the handler replaces Qt's default output: only debug, critical and fatal
// messages that mention "TvWall" are kept, everything else is dropped.
class DebugLog
{
public:
    static QString fileName() { return QStringLiteral("tavrexlog.txt"); }

    // Installs the handler and returns the one it replaced.
    static QtMessageHandler install();

    // Installs the handler when "system/logging" of the given config.ini is 1;
    // true when it did.
    static bool installWhenEnabled(const QString &configPath);

    // The line written for a message, without the line end; empty when the
    // message is not written.
    static QString formatLine(QtMsgType type, const QMessageLogContext &context,
                              const QString &message, const QDateTime &when);

    static void handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message);
};
