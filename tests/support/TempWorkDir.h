#pragma once

#include <QDir>
#include <QTemporaryDir>

// Makes a fresh temporary folder the current working folder for the lifetime
// of the object and restores the previous one afterwards.
class TempWorkDir
{
public:
    TempWorkDir()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~TempWorkDir() { QDir::setCurrent(m_previous); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
