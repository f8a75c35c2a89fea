#include "PtzOperateWidget.h"

#include "ChannelKey.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzLineScanWidget.h"
#include "ToolButton.h"
#include "TrackLocusWidget.h"
#include "zulTaskBox.h"
#include "zulTaskPanel.h"
#include "zulTavrexTaskPanelScheme.h"

#include <QVBoxLayout>

PtzOperateWidget::PtzOperateWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_pad(new PtzBasicWidget(this))
    , m_taskPanel(new zulTaskPanel(this))
    , m_presetBox(new PresetPointWidget(this))
    , m_cruiseBox(new PointPatroWidget(this))
    , m_lineScanBox(new PtzLineScanWidget(this))
    , m_trackBox(new TrackLocusWidget(this))
    , m_mouseButton(new ToolButton(QStringLiteral(":/ptz/mouse"), this))
{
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

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(5);
    m_layout->addWidget(m_pad, 0, Qt::AlignHCenter);
    m_layout->addSpacing(5);
    m_layout->addWidget(m_taskPanel, 0, Qt::AlignHCenter);
    m_layout->addStretch();

    m_cruiseBox->setControlsEnabled(true);
    m_mouseButton->setCheckable(true);
    m_mouseButton->setToolTip(tr("virtual mouse"));
    connect(this, &PtzOperateWidget::presetPointMsg, this, &PtzOperateWidget::presetPointMsgSlot);
    connect(m_mouseButton, &ToolButton::clicked, this, &PtzOperateWidget::showPTZ);
}

void PtzOperateWidget::setPageIndex(int page)
{
    m_page = page;
    m_pad->setPageIndex(page);
}

void PtzOperateWidget::presetPointMsgSlot(int channelId)
{
    if (channelId <= 0) {
        m_devId = 0;
        m_way = 0;
        m_presetBox->setChannel(0, 0);
        return;
    }
    int kind = 0;
    splitChannelKey(channelId, m_devId, m_way, kind);
    m_pad->setChannel(m_devId, m_way);
    m_presetBox->setChannel(m_devId, m_way);
    m_cruiseBox->setChannel(m_devId, m_way, channelId);
    m_lineScanBox->setChannel(m_devId, m_way);
    m_trackBox->setChannel(m_devId, m_way);
}
