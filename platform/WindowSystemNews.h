#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWindow>

// Some of what the window system says about a window reaches Qt's own record
// of it and no event: a window manager's frame measured anew, a property it
// set on the window, the window put into its frame. Each such word is passed
// on as told(), once Qt has taken it in, so that a widget's belief about its
// window can be brought in line with Qt's record then, not on a timer.
class WindowSystemNews : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // The application's one, installed on first use; null without an application.
    static WindowSystemNews *instance();

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    // The window system spoke of the window with this native id.
    void told(WId window);

private:
    using QObject::QObject;
};
