#pragma once

#include <QObject>

// The record index a row's video button carries.
class MyUserData : public QObjectUserData
{
public:
    explicit MyUserData(int index)
        : m_index(index)
    {
    }
    int index() const { return m_index; }

private:
    int m_index;
};
