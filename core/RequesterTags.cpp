/*
 * Gives objects integer tags that can be turned back into a pointer while the object lives. Two
 * maps, one for each direction, change together under one mutex, and an object's destruction
 * removes its entries.
 */
#include "RequesterTags.h"

#include <QObject>

QMutex RequesterTags::s_mutex;
QHash<int, QPointer<QObject>> RequesterTags::s_objects;
QHash<QObject *, int> RequesterTags::s_tags;
int RequesterTags::s_nextTag = 1;

int RequesterTags::tagFor(QObject *object)
{
    if (!object)
        return 0;
    QMutexLocker locker(&s_mutex);
    auto it = s_tags.find(object);
    if (it != s_tags.end()) {
        // An address can be reused by a new object after the old one died.
        if (s_objects.value(it.value()))
            return it.value();
        s_objects.remove(it.value());
        s_tags.erase(it);
    }
    const int tag = s_nextTag++;
    // Tags stay positive because 0 stands for no object.
    if (s_nextTag <= 0)
        s_nextTag = 1;
    s_objects.insert(tag, object);
    s_tags.insert(object, tag);
    QObject::connect(object, &QObject::destroyed, object, [tag, object]() {
        QMutexLocker locker(&s_mutex);
        s_objects.remove(tag);
        // After reset() an object can get a second tag while the first connection still exists, so
        // the entry goes only if it holds this tag.
        if (s_tags.value(object) == tag)
            s_tags.remove(object);
    });
    return tag;
}

QObject *RequesterTags::objectFor(int tag)
{
    QMutexLocker locker(&s_mutex);
    return s_objects.value(tag).data();
}

bool RequesterTags::isLiveOrUntagged(int tag)
{
    return tag == 0 || objectFor(tag) != nullptr;
}

void RequesterTags::reset()
{
    QMutexLocker locker(&s_mutex);
    s_objects.clear();
    s_tags.clear();
    s_nextTag = 1;
}
