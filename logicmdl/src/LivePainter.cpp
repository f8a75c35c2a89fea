/*
 * Draws the test picture into foreign windows by filtering their paint events. Requests from other
 * threads are queued to the GUI thread, which alone changes the target table; a timer then asks
 * the targets to repaint, and the event filter paints in place of the window. Frame counts sit in
 * a separate table under their own mutex, so they can be read from outside the GUI thread.
 */
#include "LivePainter.h"

#include "TestPicture.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kFrameIntervalMs = 100;
}

LivePainter *LivePainter::create()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(app))
        return nullptr;
    auto *painter = new LivePainter;
    // The object may be created on another thread, but widgets and their events belong to the
    // application's thread. The timer is a child and moves along.
    if (painter->thread() != app->thread())
        painter->moveToThread(app->thread());
    return painter;
}

LivePainter::LivePainter()
    : m_timer(new QTimer(this))
{
    m_timer->setInterval(kFrameIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &LivePainter::tick);
}

LivePainter::~LivePainter()
{
    for (const Target &t : qAsConst(m_targets)) {
        disconnect(t.destroyed);
        if (t.widget) {
            t.widget->removeEventFilter(this);
            t.widget->update();
        }
    }
}

void LivePainter::setOverlayProvider(OverlayProvider provider)
{
    // The paint code holds this mutex while it runs the provider, so this call waits for a running
    // one to finish.
    QMutexLocker lock(&m_providerMutex);
    m_provider = std::move(provider);
}

void LivePainter::start(int hWnd, const QString &devId, int channel, const QString &label)
{
    QMetaObject::invokeMethod(
        this, [this, hWnd, devId, channel, label] { startOnGuiThread(hWnd, devId, channel, label); },
        Qt::QueuedConnection);
}

void LivePainter::stop(int hWnd)
{
    QMetaObject::invokeMethod(this, [this, hWnd] { stopOnGuiThread(hWnd); }, Qt::QueuedConnection);
}

void LivePainter::stopAll()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The keys are copied first because stopOnGuiThread erases from the table.
            const QList<int> all = m_targets.keys();
            for (int hWnd : all)
                stopOnGuiThread(hWnd);
        },
        Qt::QueuedConnection);
}

QList<int> LivePainter::handles() const
{
    QMutexLocker lock(&m_mutex);
    QList<int> list = m_frames.keys();
    std::sort(list.begin(), list.end());
    return list;
}

// Gives -1 for a handle that is not being painted, and 0 for one whose first paint is still to
// come.
int LivePainter::frames(int hWnd) const
{
    QMutexLocker lock(&m_mutex);
    return m_frames.value(hWnd, -1);
}

void LivePainter::startOnGuiThread(int hWnd, const QString &devId, int channel,
                                   const QString &label)
{
    // Starting again on a handle replaces its target and restarts its frame count at 0.
    stopOnGuiThread(hWnd);
    // Going through quint32 stops a negative int from being sign-extended: -1 becomes 0xFFFFFFFF,
    // not a 64-bit value with all bits set.
    QWidget *widget = QWidget::find(WId(quint32(hWnd)));
    if (!widget)
        return;
    Target t;
    t.widget = widget;
    t.devId = devId;
    t.channel = channel;
    t.label = label;
    t.destroyed = connect(widget, &QObject::destroyed, this, [this, hWnd] { stopOnGuiThread(hWnd); });
    widget->installEventFilter(this);
    m_targets.insert(hWnd, t);
    {
        QMutexLocker lock(&m_mutex);
        m_frames.insert(hWnd, 0);
    }
    widget->update();
    if (!m_timer->isActive())
        m_timer->start();
}

void LivePainter::stopOnGuiThread(int hWnd)
{
    const auto it = m_targets.find(hWnd);
    if (it == m_targets.end())
        return;
    disconnect(it->destroyed);
    // The pointer is null when the window was destroyed, which is one of the ways this gets
    // called.
    if (it->widget) {
        it->widget->removeEventFilter(this);
        it->widget->update();
    }
    m_targets.erase(it);
    {
        QMutexLocker lock(&m_mutex);
        m_frames.remove(hWnd);
    }
    if (m_targets.isEmpty())
        m_timer->stop();
}

void LivePainter::tick()
{
    for (const Target &t : qAsConst(m_targets)) {
        if (t.widget)
            t.widget->update();
    }
}

bool LivePainter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    for (auto it = m_targets.constBegin(); it != m_targets.constEnd(); ++it) {
        if (it->widget != watched)
            continue;
        int frame = 0;
        {
            QMutexLocker lock(&m_mutex);
            frame = ++m_frames[it.key()];
        }
        TestPicture::Overlay overlay;
        {
            QMutexLocker lock(&m_providerMutex);
            if (m_provider)
                overlay = m_provider(it.key(), it->widget->size());
        }
        // Painting on a widget is allowed here because the filter runs within the delivery of its
        // paint event.
        QPainter painter(it->widget);
        TestPicture::paint(painter, it->widget->rect(), it->devId, it->channel, it->label, frame,
                           overlay);
        // The picture replaces whatever the window would paint itself.
        return true;
    }
    return false;
}
