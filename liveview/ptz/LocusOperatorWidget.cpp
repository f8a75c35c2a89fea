/*
 * Starts and stops one track on its device and hands deletion to the owner of the list. Run and
 * stop send the same command with a different last flag and swap the two buttons, so one of them
 * shows at a time. Each click also reports the row, so that the list can follow the selection.
 */
#include "LocusOperatorWidget.h"

#include "CCommon.h"
#include "PtzLog.h"
#include "PtzStyles.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int kRunLocus = 62;

QPushButton *pictureButton(int size, const QString &picture, const QString &tip, QWidget *parent)
{
    return makePtzPictureButton(QSize(size, size), picture, QString(), tip, parent);
}

} // namespace

LocusOperatorWidget::LocusOperatorWidget(const LocusDBInfo &locus, int row, int panelDeviceId, int panelWay,
                                         QWidget *parent)
    : QWidget(parent)
    , m_run(pictureButton(13, QStringLiteral(":/ptz/small-start"), tr("run locus"), this))
    , m_stop(pictureButton(13, QStringLiteral(":/ptz/small-stop"), tr("stop locus"), this))
    , m_delete(pictureButton(16, QStringLiteral(":/ptz/delete"), tr("delete locus"), this))
    , m_locus(locus)
    , m_row(row)
    , m_panelDevId(panelDeviceId)
    , m_panelWay(panelWay)
{
    // A new row starts out as not running, whatever the device is doing at that moment.
    m_stop->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(5);
    layout->addWidget(m_run);
    layout->addWidget(m_stop);
    layout->addSpacing(2);
    layout->addWidget(m_delete);
    layout->addSpacing(5);

    connect(m_run, &QPushButton::clicked, this, &LocusOperatorWidget::onSlotStartLocusFunc);
    connect(m_stop, &QPushButton::clicked, this, &LocusOperatorWidget::onSlotStopLocusFunc);
    connect(m_delete, &QPushButton::clicked, this, &LocusOperatorWidget::onSlotDeleteLocusFunc);
}

void LocusOperatorWidget::onSlotStartLocusFunc()
{
    // The buttons swap before the command goes out and do not depend on its outcome.
    m_run->hide();
    m_stop->show();
    qCDebug(lcPtz) << "----PtzLineScanWidget::onSlotMakeLeftBound----" << m_panelDevId << m_panelWay;
    CCommon::instance()->PtzLocus(m_locus.device.toInt(), m_locus.channel, kRunLocus, m_locus.name, m_locus.id,
                                  true);
    emit signalSelectRow(m_row);
}

void LocusOperatorWidget::onSlotStopLocusFunc()
{
    m_run->show();
    m_stop->hide();
    CCommon::instance()->PtzLocus(m_locus.device.toInt(), m_locus.channel, kRunLocus, m_locus.name, m_locus.id,
                                  false);
    emit signalSelectRow(m_row);
}

void LocusOperatorWidget::onSlotDeleteLocusFunc()
{
    // Selection is reported before deletion, so a receiver has the row selected when the delete
    // request arrives. Nothing is removed here.
    emit signalSelectRow(m_row);
    emit signalDeleteLocus(m_row);
}
