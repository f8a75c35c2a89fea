#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Replaces several store files at once, all or none, also across a crash.
// Each new file is first staged next to its target ("db_x.db.import") and
// made durable; each target is kept under a second name ("db_x.db.undo");
// then a journal in the store folder names the swap until every rename is
// done. A refused rename undoes the renames made so far. At the next start
// recover() finishes a swap its journal names (or undoes it when a rename is
// refused again) and removes every copy, before any store is opened.
class ConfigStoreSwap
{
public:
    static QString stagedName(const QString &target);
    static QString journalPath(const QString &storeDir);

    // Answers true when a staging is to stop.
    using Stopped = std::function<bool()>;
    // Stages a copy of every source next to its target, private and durable,
    // a block at a time, stopping between blocks when stopped answers true.
    // On failure no staged copy is left.
    static bool stage(const QStringList &sources, const QStringList &targets, QString *error,
                      const Stopped &stopped = {});
    // Stages a copy of every source, then commits. A failed copy leaves
    // every target as it was.
    static bool swapIn(const QStringList &sources, const QStringList &targets, QString *error);
    // Puts the staged copy of every target in place of it. On failure every
    // target is as it was before; in both cases no copy is left behind.
    static bool commit(const QStringList &targets, QString *error);
    // Removes the staged copies of the targets.
    static void discard(const QStringList &targets);
    // Finishes or undoes an interrupted swap in storeDir and removes copies.
    static void recover(const QString &storeDir);
};
