/*
 * Assembles the pad and the foldable boxes and keeps them on one channel. A channel key arrives
 * through presetPointMsg, is split into device and way, and is handed to each box; showSteered()
 * then renews the text above the pad. This widget's own device id says whether the selected window
 * has a channel, while the pad may still hold an earlier one. A command the pad could not send
 * comes back as commandNotSent and turns that text into a warning.
 */
#include "PtzOperateWidget.h"

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "ChannelKey.h"
#include "DeviceDBInfo.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzLineScanWidget.h"
#include "ToolButton.h"
#include "TrackLocusWidget.h"
#include "zulTaskBox.h"
#include "zulTaskPanel.h"
#include "zulTavrexTaskPanelScheme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The channel's name as the device tree shows it; the device's name and the
// channel number when it has none.
QString channelName(int devId, int way)
{
    // Falls back in steps: the channel's name, then the device's name with the number, then the
    // device id. Device 7 without any names gives "7, channel 2" for way 2.
    ChannelDBInfo channel;
    if (CDevManager::instance()->GetChannel(devId, way, 1, &channel) && !channel.name.isEmpty())
        return channel.name;
    DeviceDBInfo device;
    const QString deviceName = CDevManager::instance()->GetDevice(devId, &device) && !device.name.isEmpty()
        ? device.name
        : QString::number(devId);
    // One arg() for both: a "%1" in the device's name stays as it is.
    return PtzOperateWidget::tr("%1, channel %2").arg(deviceName, QString::number(way));
}

} // namespace

PtzOperateWidget::PtzOperateWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_steering(new QLabel(this))
    , m_pad(new PtzBasicWidget(this))
    , m_taskPanel(new zulTaskPanel(this))
    , m_presetBox(new PresetPointWidget(this))
    , m_cruiseBox(new PointPatroWidget(this))
    , m_lineScanBox(new PtzLineScanWidget(this))
    , m_trackBox(new TrackLocusWidget(this))
    , m_mouseButton(new ToolButton(QStringLiteral(":/ptz/mouse"), this))
{
    // The preset box asks the cruise box before it deletes a point, so it has to know it before
    // the user can click.
    m_presetBox->setCruiseBox(m_cruiseBox);

    auto *presetTask = new zulTaskBox(tr("preset point"), true, m_taskPanel);
    auto *cruiseTask = new zulTaskBox(tr("point patrol"), true, m_taskPanel);
    auto *lineScanTask = new zulTaskBox(tr("linear scan"), true, m_taskPanel);
    auto *trackTask = new zulTaskBox(tr("track locus"), true, m_taskPanel);
    auto *mouseTask = new zulTaskBox(tr("mouse simulate"), true, m_taskPanel);
    for (zulTaskBox *box : {presetTask, cruiseTask, lineScanTask, trackTask, mouseTask})
        m_taskPanel->addWidget(box);
    m_taskPanel->addStretch(0);
    m_taskPanel->setFixedWidth(200);
    m_taskPanel->setScheme(zulTavrexTaskPanelScheme::defaultScheme());

    presetTask->foldMe(false);
    for (zulTaskBox *box : {cruiseTask, lineScanTask, trackTask, mouseTask})
        box->foldMe(true);
    m_lineScanBox->setFixedHeight(30);

    presetTask->groupLayout()->addWidget(m_presetBox);
    cruiseTask->groupLayout()->addWidget(m_cruiseBox);
    lineScanTask->groupLayout()->addWidget(m_lineScanBox);
    trackTask->groupLayout()->addWidget(m_trackBox);
    mouseTask->groupLayout()->addWidget(m_mouseButton, 0, Qt::AlignHCenter | Qt::AlignTop);

    m_steering->setObjectName(QStringLiteral("ptzSteering"));
    m_steering->setWordWrap(true);
    m_steering->setAlignment(Qt::AlignCenter);
    m_steering->setFixedWidth(200);
    // Names come from the database; as plain text, a "<" or "&" in one is shown and not read as
    // markup.
    m_steering->setTextFormat(Qt::PlainText);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(5);
    m_layout->addSpacing(5);
    m_layout->addWidget(m_steering, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_pad, 0, Qt::AlignHCenter);
    m_layout->addSpacing(5);
    m_layout->addWidget(m_taskPanel, 0, Qt::AlignHCenter);
    m_layout->addStretch();

    m_cruiseBox->setControlsEnabled(true);
    // Checkable, so that clicked carries the new on or off state into showPTZ.
    m_mouseButton->setCheckable(true);
    m_mouseButton->setToolTip(tr("virtual mouse"));
    // The panel listens to its own signal: whoever emits presetPointMsg on it makes it switch
    // channels.
    connect(this, &PtzOperateWidget::presetPointMsg, this, &PtzOperateWidget::presetPointMsgSlot);
    connect(m_mouseButton, &ToolButton::clicked, this, &PtzOperateWidget::showPTZ);
    connect(m_pad, &PtzBasicWidget::commandNotSent, this, [this] { showSteered(true); });
    showSteered(false);
}

void PtzOperateWidget::setPageIndex(int page)
{
    m_page = page;
    m_pad->setPageIndex(page);
}

void PtzOperateWidget::presetPointMsgSlot(int channelId)
{
    // An empty window clears the preset box and this widget's own channel only. The pad and the
    // other boxes keep theirs, and the zero device id lets followOpenedChannel() take the next
    // opened channel.
    if (channelId <= 0) {
        m_devId = 0;
        m_way = 0;
        m_presetBox->setChannel(0, 0);
        showSteered(false);
        return;
    }
    int kind = 0;
    // The key 70021 splits into device 7, way 2 and kind 1; the kind is not used further.
    splitChannelKey(channelId, m_devId, m_way, kind);
    m_pad->setChannel(m_devId, m_way);
    m_presetBox->setChannel(m_devId, m_way);
    // The cruise box takes the whole key besides its two parts.
    m_cruiseBox->setChannel(m_devId, m_way, channelId);
    m_lineScanBox->setChannel(m_devId, m_way);
    m_trackBox->setChannel(m_devId, m_way);
    showSteered(false);
}

void PtzOperateWidget::followOpenedChannel(int channelId)
{
    // A device id other than 0 means a channel is being followed already. After one channel is
    // taken here, further openings are ignored until an empty window is reported again.
    if (channelId <= 0 || m_devId != 0)
        return;
    presetPointMsgSlot(channelId);
}

// The pad keeps its channel when an empty window is selected, so the text
// names what a press of its buttons would move. A press that sent nothing
// says why, in red.
void PtzOperateWidget::showSteered(bool commandRefused)
{
    // Read from the pad and not from m_devId, which is 0 while an empty window is selected
    // although the pad can still steer.
    const int devId = m_pad->deviceId();
    const int way = m_pad->way();
    QString text;
    if (devId <= 0)
        text = tr("Nothing to steer: open a camera, or click a window that shows live video.");
    else if (commandRefused)
        text = tr("%1 shows no live video: open it in a window to steer it.").arg(channelName(devId, way));
    else
        text = tr("Steering: %1").arg(channelName(devId, way));
    // The colour depends on the refusal alone, so a press with no channel at all shows the first
    // text in red as well.
    m_steering->setStyleSheet(commandRefused ? QStringLiteral("QLabel{ color:#b00020; }")
                                             : QStringLiteral("QLabel{ color:#434343; }"));
    m_steering->setText(text);
}
