/*
 * Writes every file path under Qt's resource root to a list while the plugin is created, then ends
 * the process, so create never returns.
 */
#include "ResourceListPlugin.h"

#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

QObject *ResourceListPlugin::create(const QString &name, const QString &spec)
{
    Q_UNUSED(name)
    Q_UNUSED(spec)
    QSaveFile out(QString::fromLocal8Bit(qgetenv("TAVREX_RESOURCE_LIST")));
    bool written = out.open(QIODevice::WriteOnly);
    for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories); written && it.hasNext();)
        written = out.write(it.next().toUtf8() + '\n') > 0;
    // After a failed open or write, commit is skipped, so a partial list never replaces the
    // target.
    written = written && out.commit();
    if (!written)
        std::fprintf(stderr, "resource list not written: %s\n", qPrintable(out.errorString()));
    // _Exit may leave stdio buffers unflushed.
    std::fflush(stderr);
    // The client goes no further than its application object: no window,
    // no store, no login.
    std::_Exit(written ? 0 : 3);
}
