#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// What the client receives of the operator's pointer and keyboard, for the
// end-to-end tests: the presses and focus changes the X server sends to the
// client's windows, the window Qt takes for active, and the windows and
// widgets Qt hands presses and keys to, one line each on stderr
// ("ui-trace: ..."). A click that did nothing then shows
// whether it reached the client at all, and where it went. Installed by the
// step-file seam when the environment variable TAVREX_UI_TRACE is set.
class InputTrace : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    static void installWhenRequested();

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
