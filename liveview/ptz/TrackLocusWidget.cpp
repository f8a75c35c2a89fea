/*
 * Lists the recorded tracks of one channel and keeps table, store and camera in step while tracks
 * are recorded, renamed and deleted. Starting a recording adds a row, stores it to obtain its id,
 * and only then tells the camera; stopping saves a changed name and ends the recording. Each row's
 * button widget carries its own copy of the track and its row number, which must be kept current.
 * While m_recording is set, m_currentRow has to stay valid, so deleting is refused and edits wait
 * for the stop.
 */
#include "TrackLocusWidget.h"

#include "CCommon.h"
#include "LocusOperatorWidget.h"
#include "PtzLocusDatabase.h"
#include "PtzLog.h"
#include "PtzStyles.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Sent together with a bool: Record with true begins and with false ends a recording, while Delete
// goes out with true.
enum LocusCommand { Record = 61, Run = 62, Delete = 63 };
} // namespace

TrackLocusWidget::TrackLocusWidget(QWidget *parent)
    : QWidget(parent)
    , m_recordStart(makePtzPictureButton(QSize(19, 19), QStringLiteral(":/ptz/record-start"), QString(),
                                         tr("record start"), this))
    , m_recordStop(makePtzPictureButton(QSize(19, 19), QStringLiteral(":/ptz/record-stop"), QString(),
                                        tr("record stop"), this))
    , m_table(new QTableWidget(0, 2, this))
{
    m_recordStop->hide();
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_recordStart);
    buttons->addWidget(m_recordStop);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addLayout(buttons);
    layout->addWidget(m_table);

    connect(m_recordStart, &QPushButton::clicked, this, &TrackLocusWidget::onSlotRecordStartFunc);
    connect(m_recordStop, &QPushButton::clicked, this, &TrackLocusWidget::onSlotRecordStopFunc);
    // itemChanged also fires when code fills a cell, which is why rows are added and removed under
    // a QSignalBlocker.
    connect(m_table, &QTableWidget::itemChanged, this, &TrackLocusWidget::onSlotItemChangedFunc);
}

// A recording still running when the panel goes is discarded, on the camera and in the store, so
// no half-finished track stays listed.
TrackLocusWidget::~TrackLocusWidget()
{
    // m_currentRow means something only while recording, so it is not looked up otherwise.
    LocusOperatorWidget *row = m_recording ? rowWidget(m_currentRow) : nullptr;
    if (!row)
        return;
    const LocusDBInfo locus = row->locus();
    // Asked before sendLocus(), which goes through instance(); the store is tidied up even when
    // there is no core.
    if (CCommon::existing()) {
        // The recording is ended before the track is deleted.
        sendLocus(locus, Record, false);
        sendLocus(locus, Delete, true);
    }
    PtzLocusDatabase store;
    store.openDatabase();
    store.deleteLocus(locus);
    store.closeDatabase();
}

QString TrackLocusWidget::defaultName(int number) const
{
    return tr("locus %1").arg(number);
}

LocusOperatorWidget *TrackLocusWidget::rowWidget(int row) const
{
    // Gives null for a row that does not exist or holds no button widget; callers test for it.
    return qobject_cast<LocusOperatorWidget *>(m_table->cellWidget(row, 1));
}

void TrackLocusWidget::sendLocus(const LocusDBInfo &locus, int command, bool on)
{
    // The track keeps its device id as text, while the core wants a number.
    CCommon::instance()->PtzLocus(locus.device.toInt(), locus.channel, command, locus.name, locus.id, on);
}

int TrackLocusWidget::addLocusRow(const LocusDBInfo &locus)
{
    const QSignalBlocker quiet(m_table);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // The row is already inserted and counted, so the first unnamed track becomes "locus 1" and
    // not "locus 0".
    auto *name = new QTableWidgetItem(locus.name.isEmpty() ? defaultName(m_table->rowCount()) : locus.name);
    name->setTextAlignment(Qt::AlignCenter);
    name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    m_table->setItem(row, 0, name);
    // Created without a parent because setCellWidget() takes ownership; removing the row later
    // disposes of it.
    auto *buttons = new LocusOperatorWidget(locus, row, m_devId, m_way);
    m_table->setCellWidget(row, 1, buttons);
    connect(buttons, &LocusOperatorWidget::signalSelectRow, m_table, &QTableWidget::selectRow);
    connect(buttons, &LocusOperatorWidget::signalDeleteLocus, this, &TrackLocusWidget::onSlotRecordDeleteFunc);
    return row;
}

void TrackLocusWidget::clearRows()
{
    const QSignalBlocker quiet(m_table);
    while (m_table->rowCount() > 0) {
        m_table->removeRow(0);
    }
}

// Rebuilds the table from the store. With no device it stays empty, and entries with id 0 are
// passed over.
void TrackLocusWidget::reloadLoci()
{
    clearRows();
    if (m_devId <= 0)
        return;
    LocusDBInfo filter;
    filter.device = QString::number(m_devId);
    filter.channel = m_way;
    LocusDBInfo *loci = nullptr;
    int count = 0;
    PtzLocusDatabase store;
    store.openDatabase();
    store.selectLoci(filter, loci, count);
    store.closeDatabase();
    for (int i = 0; i < count; ++i) {
        if (loci[i].id != 0)
            addLocusRow(loci[i]);
    }
    // selectLoci() hands out an array through the pointer, so it is released once the rows are
    // built.
    PtzLocusDatabase::releaseLoci(loci, count);
}

void TrackLocusWidget::setChannel(int deviceId, int way)
{
    // Recording and running tracks are stopped while their rows still exist: reloadLoci() removes
    // the rows, and with them the ids needed for the stop. This happens even when the same channel
    // is set again.
    if (m_recording)
        onSlotRecordStopFunc();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (LocusOperatorWidget *buttons = rowWidget(row))
            buttons->onSlotStopLocusFunc();
    }
    m_devId = deviceId;
    m_way = way;
    reloadLoci();
}

void TrackLocusWidget::onSlotRecordStartFunc()
{
    if (m_devId <= 0) {
        ZMessageBox::showMessage(tr("no ptz selected!"), ZMessageBox::Ok);
        return;
    }
    if (m_recording)
        return;
    // Set before the row is added, so that from here on the delete and rename slots leave the
    // table alone.
    m_recording = true;
    m_recordStop->show();
    m_recordStart->hide();

    LocusDBInfo locus;
    locus.device = QString::number(m_devId);
    locus.channel = m_way;
    m_currentRow = addLocusRow(locus);
    // The name is read back from the cell because addLocusRow() made up the default there; locus
    // itself still has none.
    locus.name = m_table->item(m_currentRow, 0)->text();
    // The row is stored now, so that its number is the one the camera gets
    // even when another panel stores a track before this one stops.
    PtzLocusDatabase store;
    store.openDatabase();
    locus.id = store.insertLocus(locus);
    store.closeDatabase();
    // Until now the row's copy had neither name nor id; later stop, rename and delete commands
    // take both from it.
    rowWidget(m_currentRow)->setLocus(locus);
    sendLocus(locus, Record, true);
}

void TrackLocusWidget::onSlotRecordStopFunc()
{
    // setChannel() and the button both lead here, so a stop without a recording must do nothing.
    if (!m_recording)
        return;
    m_recording = false;
    m_recordStart->show();
    m_recordStop->hide();

    LocusOperatorWidget *buttons = rowWidget(m_currentRow);
    if (!buttons)
        return;
    LocusDBInfo locus = buttons->locus();
    const QTableWidgetItem *name = m_table->item(m_currentRow, 0);
    locus.name = name ? name->text() : defaultName(m_currentRow);
    // onSlotItemChangedFunc() ignores edits during a recording, so a name typed meanwhile is saved
    // here. The row's copy still holds the old name for comparison, hence setLocus() comes
    // afterwards.
    if (locus.name != buttons->locus().name && locus.id > 0) {
        PtzLocusDatabase store;
        store.openDatabase();
        store.renameLocus(locus);
        store.closeDatabase();
    }
    buttons->setLocus(locus);
    sendLocus(locus, Record, false);
}

void TrackLocusWidget::onSlotRecordDeleteFunc(int row)
{
    // Removing a row above the one being recorded would shift it away from m_currentRow.
    if (row < 0 || m_recording)
        return;
    LocusOperatorWidget *buttons = rowWidget(row);
    if (!buttons)
        return;
    // Copied out first, as the row's widget does not outlive removeRow().
    const LocusDBInfo locus = buttons->locus();
    sendLocus(locus, Delete, true);
    PtzLocusDatabase store;
    store.openDatabase();
    store.deleteLocus(locus);
    store.closeDatabase();
    {
        const QSignalBlocker quiet(m_table);
        m_table->removeRow(row);
    }
    // Rows below the gap move up: after deleting row 1 of 0, 1, 2, the last one is row 1 but its
    // widget still says 2 and would select or delete the wrong row.
    for (int i = 0; i < m_table->rowCount(); ++i) {
        if (LocusOperatorWidget *other = rowWidget(i))
            other->setRow(i);
    }
}

void TrackLocusWidget::onSlotRecordDeleteAllFunc()
{
}

void TrackLocusWidget::onSlotItemChangedFunc(QTableWidgetItem *item)
{
    if (!item || item->row() < 0 || m_recording)
        return;
    const int row = item->row();
    LocusOperatorWidget *buttons = rowWidget(row);
    if (!buttons)
        return;
    LocusDBInfo locus = buttons->locus();
    // A rename updates the row's copy and the store; no command goes to the camera.
    locus.name = item->text();
    buttons->setLocus(locus);
    qCDebug(lcPtz) << "TrackLocusWidget::onSlotItemChangedFunc——row=" << row << locus.id << locus.name
                   << locus.device << locus.channel;
    PtzLocusDatabase store;
    store.openDatabase();
    store.renameLocus(locus);
    store.closeDatabase();
}

void TrackLocusWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The name takes six tenths, 120 of 200 pixels; the button column stretches over the rest.
    m_table->setColumnWidth(0, m_table->width() * 6 / 10);
}
