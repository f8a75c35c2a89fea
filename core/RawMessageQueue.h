#pragma once

#include <QList>
#include <QMutex>

struct Kavo_Proto_t;

// The process-wide queue of received records between the module's callback
// threads and the pump on the GUI thread. Holds heap copies; whoever takes one
// owns it.
class RawMessageQueue
{
public:
    static void append(Kavo_Proto_t *rec);
    static Kavo_Proto_t *takeFirst();
    static int count();
    // Frees every queued record and what the client owns of it.
    static void discardAll();

private:
    static QMutex s_mutex;
    static QList<Kavo_Proto_t *> s_records;
};
