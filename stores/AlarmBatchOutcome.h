#pragma once

#include <QObject>

// Carries one alarm batch's outcome from the writer's thread to the object
// that asked for it, over a queued connection to that object. Qt drops the
// connection when the receiver goes; nothing else can lose the outcome, so a
// receiver that lives is told even when the writer and its store were
// released (and opened again) before the outcome was delivered.
class AlarmBatchOutcome : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void written();
};
