/*
 * Sends the line scan commands for the channel set last and swaps the start and stop buttons.
 * Marking a bound or starting passes two checks: channelChosen() tells the user when there is no
 * device, then send() drops the command if the channel does not play.
 */
#include "PtzLineScanWidget.h"

#include "CCommon.h"
#include "PtzCapability.h"
#include "PtzLog.h"
#include "PtzStyles.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Passed to PtzLineScan() as they are; the bool beside them tells start from stop for Scan and is
// true for both bounds.
enum LineScanCommand { LeftBound = 51, RightBound = 52, Scan = 53 };

QPushButton *pictureButton(const QString &picture, const QString &hover, const QString &tip,
                           QWidget *parent)
{
    return makePtzPictureButton(QSize(23, 23), picture, hover, tip, parent);
}

} // namespace

PtzLineScanWidget::PtzLineScanWidget(QWidget *parent)
    : QWidget(parent)
    , m_left(pictureButton(QStringLiteral(":/ptz/bound-left"), QStringLiteral(":/ptz/bound-left_hover"),
                           tr("LeftBound"), this))
    , m_right(pictureButton(QStringLiteral(":/ptz/bound-right"), QStringLiteral(":/ptz/bound-right_hover"),
                            tr("RightBound"), this))
    , m_start(pictureButton(QStringLiteral(":/ptz/start"), QString(), tr("StartScan"), this))
    , m_stop(pictureButton(QStringLiteral(":/ptz/stop"), QString(), tr("StopScan"), this))
{
    // Start and stop take turns in the row: one of them is hidden at any time, beginning with
    // stop.
    m_stop->hide();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *button : {m_left, m_right, m_start, m_stop})
        row->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addStretch();

    connect(m_left, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotMakeLeftBound);
    connect(m_right, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotMakeRightBound);
    connect(m_start, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotStartLineScan);
    connect(m_stop, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotStopLineScan);
}

void PtzLineScanWidget::setChannel(int deviceId, int way)
{
    m_devId = deviceId;
    m_way = way;
}

// Not a plain query: with no device it opens a message box, so call it only in answer to a user's
// click.
bool PtzLineScanWidget::channelChosen()
{
    if (m_devId > 0)
        return true;
    ZMessageBox::showMessage(tr("not ptz selected!"), ZMessageBox::Ok);
    return false;
}

void PtzLineScanWidget::send(int command, bool on)
{
    // Unlike the pad, this gives no sign when the command is skipped.
    if (ptzChannelPlays(m_devId, m_way))
        CCommon::instance()->PtzLineScan(m_devId, m_way, command, on);
}

void PtzLineScanWidget::onSlotMakeLeftBound()
{
    if (!channelChosen())
        return;
    qCDebug(lcPtz) << "----PtzLineScanWidget::onSlotMakeLeftBound----" << m_devId << m_way;
    send(LeftBound, true);
}

void PtzLineScanWidget::onSlotMakeRightBound()
{
    if (!channelChosen())
        return;
    send(RightBound, true);
}

void PtzLineScanWidget::onSlotStartLineScan()
{
    if (!channelChosen())
        return;
    // The swap follows the click and not an answer from the camera.
    m_start->hide();
    m_stop->show();
    send(Scan, true);
}

void PtzLineScanWidget::onSlotStopLineScan()
{
    // Needs no channelChosen(): the stop button becomes visible only after a start that passed
    // that check.
    m_start->show();
    m_stop->hide();
    send(Scan, false);
}
