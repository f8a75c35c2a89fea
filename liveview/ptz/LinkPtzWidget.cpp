/*
 * Builds the dialog with two native pictures, starts a live stream in each and passes rectangles
 * drawn on the wide one to the device. The constructor only lays out and connects; start() has to
 * follow, because it stores the ids and window handles that the rectangle slot and the destructor
 * work with.
 */
#include "LinkPtzWidget.h"

#include "CCommon.h"
#include "FramelessDrag.h"
#include "LinkPtzVideoWidget.h"
#include "NativeHandle.h"
#include "PLAYDATA.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kTitleSpace = 30;
constexpr int kSendRect = 2;
}

LinkPtzWidget::LinkPtzWidget()
    : ShadowPop(nullptr, false)
    , m_wide(new LinkPtzVideoWidget(this))
    , m_ptz(new QLabel(this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    m_wide->setFixedWidth(kWideWidth);
    m_ptz->setFixedWidth(kPtzWidth);
    m_ptz->setStyleSheet(QStringLiteral("QLabel{background-color:#606060;}"));
    // The module draws the PTZ channel into this window by its handle.
    m_ptz->setAttribute(Qt::WA_NativeWindow);

    auto *layout = new QVBoxLayout(this);
    layout->addSpacing(kTitleSpace);
    // The stretch factors share the free height 4 to 3, so 700 pixels would split into about 400
    // and 300.
    layout->addWidget(m_ptz, 4, Qt::AlignHCenter);
    layout->addWidget(m_wide, 3, Qt::AlignHCenter);

    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(1024, 768);
    setTitle(tr("PTZ Link"));
    moveToScreenCenter(this);

    connect(m_wide, &LinkPtzVideoWidget::signalPtzRect, this, &LinkPtzWidget::slotPtzRect);
}

LinkPtzWidget::~LinkPtzWidget()
{
    if (m_deviceId == 0)
        return;
    CCommon *common = CCommon::instance();
    // The pictures are child widgets and are destroyed only after this body, so both streams stop
    // while their windows still exist.
    common->StopRealPlay(m_wideHandle, 0, m_channel, m_deviceId, false);
    common->StopRealPlay(m_ptzHandle, 0, m_linkedChannel, m_deviceId, false);
}

void LinkPtzWidget::start(int deviceId, int channel, int linkedChannel)
{
    m_deviceId = deviceId;
    m_channel = channel;
    m_linkedChannel = linkedChannel;
    m_wideHandle = nativeHandleOf(m_wide);
    m_ptzHandle = nativeHandleOf(m_ptz);
    // A start the core refuses (device not usable) leaves that picture grey.
    CCommon *common = CCommon::instance();
    PLAYDATA wide;
    wide.hWnd = m_wideHandle;
    common->StartRealPlay(wide, 0, channel, deviceId, 0, 0);
    PLAYDATA ptz;
    ptz.hWnd = m_ptzHandle;
    common->StartRealPlay(ptz, 0, linkedChannel, deviceId, 0, 0);
}

void LinkPtzWidget::slotPtzRect(QRect rc)
{
    // The edges go out in the order left, top, right, bottom; a point at the centre gives {4096,
    // 4096, 4096, 4096}.
    qint32 rect[4] = {rc.left(), rc.top(), rc.right(), rc.bottom()};
    CCommon::instance()->SwitchStream(m_deviceId, m_channel, kSendRect, rect);
}

