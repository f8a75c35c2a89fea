#pragma once

#include <QMutex>
#include <QObject>

// Thread-safe reference count for objects that delete themselves when the last
// holder lets go. Whoever creates one takes the first reference at once; nobody
// deletes such an object directly.
class IAddRefAble : public QObject
{
    Q_OBJECT
public:
    explicit IAddRefAble(QObject *parent = nullptr);

    virtual int AddRef();
    // Returns the count after the subtraction. A Release on a count of 0 returns
    // -1, leaves the count at 0 and deletes nothing.
    virtual int Release();

    int refCount() const;

protected:
    ~IAddRefAble() override = default;

private:
    int m_nRefCount = 0;
    mutable QMutex m_mutex;
};

// Holds one reference for the lifetime of the holder.
template <class T>
class AddRefHolder
{
public:
    explicit AddRefHolder(T *object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ~AddRefHolder()
    {
        if (m_object)
            m_object->Release();
    }
    AddRefHolder(const AddRefHolder &) = delete;
    AddRefHolder &operator=(const AddRefHolder &) = delete;

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }

private:
    T *m_object;
};
