#include "HeldReturn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

HeldReturn *installed()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<HeldReturn *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool isReturn(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

void HeldReturn::install(QApplication *app)
{
    if (!app || installed())
        return;
    app->installEventFilter(new HeldReturn(app));
}

bool HeldReturn::isRepeat(const QKeyEvent *press)
{
    if (const HeldReturn *held = installed())
        return held->repeats(press);
    return press->isAutoRepeat();
}

// Qt marks a repeat only when its press was already queued as the release
// was read, which under load it mostly is not; the shared stamp tells.
bool HeldReturn::repeats(const QKeyEvent *press) const
{
    return press->isAutoRepeat()
           || (press->timestamp() != 0 && press->key() == m_releasedKey && press->timestamp() == m_releaseStamp);
}

bool HeldReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !event->spontaneous() || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isReturn(key))
        return QObject::eventFilter(watched, event);
    // Seen again by every widget the key passes on its way to the window;
    // what is kept here is the same each time.
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (type == QEvent::KeyRelease) {
        m_releasedKey = key->key();
        m_releaseStamp = key->timestamp();
    } else if (!repeats(key)) {
        m_window = window;
    } else if (window != m_window) {
        key->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
