#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the Qt signal requested() on the thread that
// built the object, so that the program ends through its ordinary close (the
// shutdown log row, the logouts, the teardown) instead of dying in the middle.
// The handler only writes the signal number into a socket pair; everything
// else happens in the event loop. One object at a time; its destruction puts
// the previous handlers back.
class ShutdownSignals : public QObject
{
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    // False when the socket pair or the handlers could not be set up; the
    // signals then keep their previous effect.
    bool isInstalled() const { return m_installed; }
    // A signal arrived since construction (reported or not yet).
    bool wasRequested() const { return m_requested; }

signals:
    void requested(int signalNumber);

private:
    void onReadable();

    bool m_installed = false;
    bool m_requested = false;
    QSocketNotifier *m_notifier = nullptr;
};
