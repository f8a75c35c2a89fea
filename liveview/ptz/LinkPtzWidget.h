#pragma once

#include "ShadowPop.h"

#include <QPoint>
#include <QRect>

class LinkPtzVideoWidget;
class QLabel;

// The "PTZ Link" dialog: a device's wide channel below, the PTZ channel the
// device links to it above. A rectangle drawn on the wide picture is sent to
// the device, which turns the PTZ camera to it. Deleted when closed; closing
// stops both live streams.
class LinkPtzWidget : public ShadowPop
{
    Q_OBJECT
public:
    static constexpr int kWideWidth = 1000;
    static constexpr int kPtzWidth = 533;

    LinkPtzWidget();
    ~LinkPtzWidget() override;

    // channel and linkedChannel are 1-based; both play on the main stream.
    void start(int deviceId, int channel, int linkedChannel);

    LinkPtzVideoWidget *widePicture() const { return m_wide; }
    QLabel *ptzPicture() const { return m_ptz; }
    int deviceId() const { return m_deviceId; }
    int channel() const { return m_channel; }
    int linkedChannel() const { return m_linkedChannel; }

private slots:
    void slotPtzRect(QRect rc);

private:
    LinkPtzVideoWidget *m_wide;
    QLabel *m_ptz;
    int m_channel = 0;
    int m_linkedChannel = 0;
    int m_deviceId = 0;
    int m_wideHandle = 0;
    int m_ptzHandle = 0;
};
