#pragma once

#include "LogicMdlTestControl.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

// Virtual screens that tests make a decoder report in place of its built-in
// one, by client device id. Process-wide, so they hold across instances.
class DecoderScreens
{
public:
    static DecoderScreens &instance();

    void set(const QString &decoder, const QList<LogicMdlTest::DecoderScreen> &screens);
    // False when the decoder reports its built-in screen.
    bool get(const QString &decoder, QList<LogicMdlTest::DecoderScreen> *screens) const;
    void clear();

private:
    DecoderScreens() = default;

    mutable QMutex m_mutex;
    QHash<QString, QList<LogicMdlTest::DecoderScreen>> m_screens;
};
