#pragma once

#include <QDir>
#include <QTemporaryDir>

// Makes a fresh temporary folder the current working folder for the lifetime
// of the object and restores the previous one afterwards. The working folder
// lies inside a second private one, so that its parent ("..") is private too:
// a check that nothing reached the parent never sees a file another program
// left in the shared temporary folder.
class TempWorkDir
{
public:
    TempWorkDir()
        : m_previous(QDir::currentPath())
        , m_path(m_outer.filePath(QStringLiteral("work")))
    {
        m_valid = m_outer.isValid() && QDir().mkdir(m_path);
        QDir::setCurrent(m_path);
    }
    ~TempWorkDir() { QDir::setCurrent(m_previous); }

    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }
    bool isValid() const { return m_valid; }

private:
    QString m_previous;
    QTemporaryDir m_outer;
    QString m_path;
    bool m_valid = false;
};
