/*
 * Shows a single pass event: its picture, the registered face, and the device, time, name and IC
 * number. showAlarm is the one way in for new content, and slotShowAlarmPic enters it as
 * PickedRow. The pause box is the state that decides between the modes: a live event is refused
 * while it is ticked, and a picked row ticks it. An accepted event rewrites both pictures and the
 * four value labels, so nothing of the previous event stays beside it.
 */
#include "RealtimeLeftShow.h"

#include "CDevManager.h"
#include "GateGuardAlarm.h"
#include "CPicLabel.h"
#include "DeviceDBInfo.h"
#include "Label.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RealtimeLeftShow::RealtimeLeftShow(QWidget *parent)
    : QWidget(parent)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    auto *match = new Label(tr("Match Pic"), this);
    match->setFixedSize(120, 22);
    match->setAlignment(Qt::AlignCenter);
    m_pause = new QCheckBox(tr("Pause Receive"), this);
    m_pause->setObjectName(QStringLiteral("pauseReceive"));
    m_pause->setStyleSheet(QStringLiteral(
        "QCheckBox{background:transparent;}"
        "QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
        "QCheckBox::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}"
        "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"));
    auto *top = new QHBoxLayout;
    top->addWidget(match);
    top->addStretch();
    top->addWidget(m_pause);

    m_eventPicture = new CPicLabel(this);
    m_facePicture = new CPicLabel(this);
    auto *pictures = new QVBoxLayout;
    pictures->setContentsMargins(30, 10, 10, 10);
    for (CPicLabel *picture : {m_eventPicture, m_facePicture}) {
        picture->setFixedSize(160, 180);
        // Both pictures start with an empty path, the same call that showAlarm uses when there is
        // no face to show.
        picture->setPicture(QString());
        pictures->addWidget(picture);
    }

    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    m_device = valueLabel();
    m_time = valueLabel();
    m_name = valueLabel();
    m_icNumber = valueLabel();
    const QList<QPair<QString, QLabel *>> rows = {
        {tr("Device: "), m_device}, {tr("Time: "), m_time}, {tr("Name: "), m_name}, {tr("IC Number: "), m_icNumber}};
    for (int r = 0; r < rows.size(); ++r) {
        auto *caption = new QLabel(rows[r].first, this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, r, 0);
        // The value spans columns 1 and 2, while the caption keeps to column 0.
        grid->addWidget(rows[r].second, r, 1, 1, 2);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    layout->addLayout(pictures);
    layout->addLayout(grid);
    layout->addStretch();
}

RealtimeLeftShow::~RealtimeLeftShow() = default;

QLabel *RealtimeLeftShow::valueLabel()
{
    // Names and device names come from terminals and the store.
    auto *label = new QLabel(this);
    // QLabel guesses the format by default, so a name such as "<b>x</b>" would be rendered as
    // markup; plain text shows it as it is.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void RealtimeLeftShow::showAlarm(int deviceId, const GateGuardAlarm &alarm, int mode)
{
    // A refused live event is not kept for later: after the box is unticked, the panel changes
    // with the next event that arrives.
    if (mode == LiveEvent && m_pause->isChecked())
        return;
    // Ticked on the operator's behalf, or the next live event would replace the picked row at
    // once.
    if (mode == PickedRow)
        m_pause->setChecked(true);

    const QString device = QString::number(deviceId);
    m_eventPicture->setPicture(alarm.picturePath, device);
    // A stranger has no registered person, so the other branch empties the face, name and number
    // that an earlier event may have left.
    if (alarm.verifyMode != GateGuardAlarm::Stranger) {
        m_facePicture->setPicture(alarm.facePicture, device);
        m_name->setText(alarm.name);
        m_icNumber->setText(alarm.icNumber);
    } else {
        m_facePicture->setPicture(QString());
        m_name->clear();
        m_icNumber->clear();
    }
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::existing();
    // The name is left empty when there is no device manager or it does not know the id.
    m_device->setText(devices && devices->GetDevice(deviceId, &dev) ? dev.name : QString());
    // alarm.time is already in seconds, unlike the milliseconds of KpxRecordInfo, so it is not
    // divided here.
    m_time->setText(QDateTime::fromSecsSinceEpoch(alarm.time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void RealtimeLeftShow::slotShowAlarmPic(int nDevId, GateGuardAlarm *pAlarm)
{
    // A null alarm leaves both the panel and the pause box as they were.
    if (pAlarm)
        showAlarm(nDevId, *pAlarm, PickedRow);
}

QString RealtimeLeftShow::deviceText() const { return m_device->text(); }
QString RealtimeLeftShow::timeText() const { return m_time->text(); }
QString RealtimeLeftShow::nameText() const { return m_name->text(); }
QString RealtimeLeftShow::icNumberText() const { return m_icNumber->text(); }
