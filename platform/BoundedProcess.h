#pragma once

#include <QProcess>
#include <QStringList>

// A helper program of the client's that cannot outlive the client nor take
// more memory than it is given. It is a plain file name of the client's own
// folder, started by absolute path with an argument list, never through a
// shell. It is killed when the thread that started it ends (the client
// quits or crashes with it running) and when this object goes. Its memory
// is bounded by its address space; under a sanitizer that reserves shadow
// memory (address, thread or memory), terabytes of address space for
// itself, by its resident memory instead (a program past the bound is
// ended), and its allocations past the bound fail instead of ending it
// where the sanitizer allows.
class BoundedProcess : public QProcess
{
public:
    explicit BoundedProcess(qint64 memoryBytes, QObject *parent = nullptr);
    ~BoundedProcess() override;

    // The program inherits this open descriptor under its number (-1: none).
    void inheritDescriptor(int fd) { m_inherited = fd; }
    // False when the program is no plain file name or did not start.
    bool startBeside(const QString &program, const QStringList &arguments);
    // Kills the program and waits until it is gone.
    void end();

protected:
    // Runs in the new process between fork and exec.
    void setupChildProcess() override;

private:
    const qint64 m_memory;
    qint64 m_starter = 0;
    int m_inherited = -1;
};
