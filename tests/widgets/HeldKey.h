#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QtTest>

// A key held down, as the X server reports it to the program: the press,
// after a moment its repeats as pairs of a release and a press that carry one
// time stamp, then the release. Each event goes, as a keyboard's do, to the
// widget that has the keyboard when it comes: the focus widget of an open
// drop-down list, else of the active window (wait for the window to have it).
class HeldKey
{
public:
    explicit HeldKey(int key = Qt::Key_Return, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        : m_key(key)
        , m_modifiers(modifiers)
    {
    }

    // False when no widget had the keyboard. The repeats and the release of
    // a key that no window has the keyboard for go nowhere, as on a display.
    bool press() { return send(QEvent::KeyPress, nextStamp()); }
    void repeat(int times)
    {
        for (int i = 0; i < times; ++i) {
            const ulong stamp = nextStamp();
            send(QEvent::KeyRelease, stamp);
            send(QEvent::KeyPress, stamp);
        }
    }
    void release() { send(QEvent::KeyRelease, nextStamp()); }
    // Pressed and let go at once.
    bool tap()
    {
        const bool pressed = press();
        release();
        return pressed;
    }

    static QWidget *keyboardWidget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget *focus = QApplication::focusWidget())
            return focus;
        return QApplication::activeWindow();
    }

private:
    // As the window system does: a press is offered as a shortcut first (a
    // drop-down list takes Return there), then goes to the same widget.
    bool send(QEvent::Type type, ulong stamp)
    {
        const QPointer<QWidget> target = keyboardWidget();
        if (!target)
            return false;
        const bool enter = m_key == Qt::Key_Return || m_key == Qt::Key_Enter;
        const QString text = enter ? QStringLiteral("\r") : QString();
        if (type == QEvent::KeyPress) {
            QKeyEvent shortcut(QEvent::ShortcutOverride, m_key, m_modifiers, text);
            shortcut.setTimestamp(stamp);
            shortcut.ignore();
            QSpontaneKeyEvent::setSpontaneous(&shortcut);
            qApp->notify(target, &shortcut);
            if (!target)
                return true;
        }
        QKeyEvent event(type, m_key, m_modifiers, text);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
        return true;
    }
    // Milliseconds of the server's clock: every keystroke later than the last.
    static ulong nextStamp()
    {
        static ulong stamp = 100000;
        return stamp += 40;
    }

    int m_key;
    Qt::KeyboardModifiers m_modifiers;
};
