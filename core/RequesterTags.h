#pragma once

#include <QHash>
#include <QMutex>
#include <QPointer>

class QObject;

// Small int tags that stand for requesting objects in the int field the module
// echoes back (nArg0 of commands, nParam0 of notices). No pointer is ever
// carried as an int: a sender asks for its tag, a receiver compares the notice's
// tag with its own, and the pump drops answers whose tag names no live object.
class RequesterTags
{
public:
    // The tag of object, handing out a new one on first use. Never 0.
    static int tagFor(QObject *object);
    // The live object of tag, or null when it is gone or unknown.
    static QObject *objectFor(int tag);
    // True for 0 (untagged) and for tags of live objects.
    static bool isLiveOrUntagged(int tag);
    // Forgets every tag (tests).
    static void reset();

private:
    static QMutex s_mutex;
    static QHash<int, QPointer<QObject>> s_objects;
    static QHash<QObject *, int> s_tags;
    static int s_nextTag;
};
