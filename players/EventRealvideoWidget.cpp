/*
 * Plays one device channel live in a native child window and stops it on request, on close or when
 * the device goes offline. Play and stop send commands to CCommon with the window handle and the
 * device and channel in m_event. The module's notices come back through onSlotReceiveMessage,
 * which repaints the area and reports the closed stream.
 */
#include "EventRealvideoWidget.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "LogicMdlCode.h"
#include "NativeHandle.h"
#include "PLAYDATA.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {
constexpr int kDeviceOffline = 22;
}

EventRealvideoWidget::EventRealvideoWidget(QWidget *parent)
    : QWidget(parent)
    , m_video(new QWidget(this))
{
    m_video->setStyleSheet(QStringLiteral("QWidget{ background-color:#575757; }"));
    m_video->setAutoFillBackground(true);
    // The module paints into the area itself.
    m_video->setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_TranslucentBackground, false);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this,
            &EventRealvideoWidget::onSlotReceiveMessage);
}

EventRealvideoWidget::~EventRealvideoWidget() = default;

// internalWinId, unlike winId, does not create a native window, so 0 means there is none yet and
// callers send no command.
int EventRealvideoWidget::videoHandle() const
{
    const WId id = m_video->internalWinId();
    return id ? nativeHandleFromWinId(quintptr(id)) : 0;
}

void EventRealvideoWidget::setEventInfo(const EventDBInfo *info)
{
    if (info)
        m_event = *info;
}

void EventRealvideoWidget::openLive(int devId, int channel)
{
    // Stored even when nothing can play yet, so that a later onClickedPlay can start this channel.
    m_event.dev = devId;
    m_event.chan = channel;
    if (channel > 0 && videoHandle() != 0)
        onClickedPlay();
}

void EventRealvideoWidget::onClickedPlay()
{
    const int hWnd = videoHandle();
    if (m_event.chan <= 0 || hWnd == 0)
        return;
    PLAYDATA target;
    target.hWnd = hWnd;
    CCommon::instance()->StartRealPlay(target, 0, m_event.chan, m_event.dev, 0, 0);
}

void EventRealvideoWidget::onClickedStop()
{
    const int hWnd = videoHandle();
    if (hWnd != 0)
        CCommon::instance()->StopRealPlay(hWnd, 0, m_event.chan, m_event.dev, false);
    m_video->update();
    update();
}

void EventRealvideoWidget::onClickedPause()
{
}

void EventRealvideoWidget::onSlotCloseMe()
{
    onClickedStop();
    update();
    hide();
}

void EventRealvideoWidget::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    onSlotCloseMe();
}

void EventRealvideoWidget::onSlotReceiveMessage(void *p)
{
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(p));
    if (!notice.get())
        return;
    switch (notice->nKind) {
    case LM_ALARM_STATUS:
        // Offline notices arrive for other devices too; only this event's device stops the stream.
        if (notice->nSubKind == kDeviceOffline && notice->nResult == 1
            && notice->strDevId.toInt() == m_event.dev)
            onClickedStop();
        break;
    case LM_REALPLAY_START:
        m_video->update();
        break;
    case LM_REALPLAY_STOP:
        // Without the test for 0, a notice that names no window would match an area that has no
        // native window.
        if (notice->nWindow != 0 && notice->nWindow == videoHandle()) {
            m_video->update();
            update();
            emit signalClosePlayingOk();
        }
        break;
    default:
        break;
    }
}
