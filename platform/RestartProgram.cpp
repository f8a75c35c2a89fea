/*
 * Starts the restart helper from the program's own folder and checks the names it may start.
 */
#include "RestartProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString RestartProgram::programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/gd");
}

bool RestartProgram::launch()
{
    // The order matters to the receiver: process id first, then the bare file name.
    const QStringList arguments{QString::number(QCoreApplication::applicationPid()),
                                QFileInfo(QCoreApplication::applicationFilePath()).fileName()};
    return QProcess::startDetached(programPath(), arguments, QDir::currentPath());
}

bool RestartProgram::isPlainProgramName(const QString &name)
{
    // Separators and the dot names could lead out of the folder, and a null character would end
    // the name early in a C string.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}
