/*
 * Runs the network search one step at a time and lists what it found. Each search notice stores
 * its matching devices under the current step, then either requests the next step or finishes; a
 * timeout finishes too. The step is the state that guards all this: above zero while a search
 * runs, and at zero both notices and timeouts are ignored. Finishing merges the stored steps into
 * the model and signals the owner. Ticks live in the model, and the header's box is kept in line
 * with them from here.
 */
#include "OnlineDeviceTable.h"

#include "BusyWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ColumnWidths.h"
#include "DeviceModels.h"
#include "DEVICENOTICE.h"
#include "DeviceRowDelegate.h"
#include "LogicMdlCode.h"
#include "OnlineDeviceModel.h"
#include "TreeStyle.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <algorithm>


OnlineDeviceTable::OnlineDeviceTable(QWidget *parent)
    : QTableView(parent)
    , m_model(new OnlineDeviceModel(this))
    , m_header(new ZHeaderView(Qt::Horizontal, this))
    , m_busy(new BusyWidget(this))
    , m_checks(new DeviceRowDelegate(DeviceRowDelegate::CheckColumn, this))
{
    setModel(m_model);
    setHorizontalHeader(m_header);
    m_header->setCheckable(0, true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(750, 210);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    setAlternatingRowColors(true);
    // Text too long for its cell loses its beginning, so the end stays readable.
    setTextElideMode(Qt::ElideLeft);
    verticalHeader()->setDefaultSectionSize(35);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setDefaultSectionSize(100);
    m_header->setStretchLastSection(true);
    m_header->setHighlightSections(false);
    m_header->setCascadingSectionResizes(true);
    setStyleSheet(QStringLiteral("QTableView::Item{ alternate-background-color:#eeeff1;"
                                 "selection-background-color:#228833;}")
                  + TreeStyle::thinVerticalScrollBar());
    m_model->setHeaderLabels({tr("Index"), tr("IP"), tr("Style"), tr("Port"), tr("Serial number")});
    m_busy->hide();
    // Only column 0 is drawn by the tick delegate; the other columns keep the view's default one.
    setItemDelegateForColumn(0, m_checks);

    connect(m_checks, &DeviceRowDelegate::checkClicked, this, &OnlineDeviceTable::slotCheckClicked);
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &OnlineDeviceTable::selectAllItemSlot);
    connect(m_busy, &BusyWidget::connectTimeout, this, &OnlineDeviceTable::slotSearchTimeout);
    // Without this connection no answer arrives, and a search ends only through the busy
    // indicator's timeout.
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &OnlineDeviceTable::onSlotReceiveNoticeFunc);
}

void OnlineDeviceTable::setDeviceType(int kind)
{
    m_kind = kind;
}

int OnlineDeviceTable::nextStep(int kind, int code)
{
    if (kind != 1)
        return 0;
    // Kind 1 walks the codes 1, 2 and 6, then gets 0. Every other kind has already got 0, so its
    // search ends after step 1.
    if (code == 1)
        return 2;
    if (code == 2)
        return 6;
    return 0;
}

void OnlineDeviceTable::startSearch()
{
    // The header's box is cleared along with the rows, or it would stay ticked over an empty
    // table.
    m_header->setCheckState(Qt::Unchecked, 0);
    m_model->clear();
    m_results.clear();
    m_step = 1;
    if (CCommon *common = CCommon::instance())
        common->SearchOnlineDevice(1);
    // The indicator is placed in screen coordinates, and moving the window raises no resize event,
    // so the place is worked out anew for each search.
    placeBusy();
    m_busy->startBusy(1000);
}

void OnlineDeviceTable::onSlotReceiveNoticeFunc(void *p)
{
    // The cast is unchecked: whatever is connected to this slot must pass a DEVICENOTICE.
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(p));
    if (!notice.get() || notice->nKind != LM_DEVICE_SEARCH || m_step <= 0)
        return;
    // A failed or empty answer stores nothing but still moves the search on below.
    if (notice->nResult == 1 && notice->nCount > 0) {
        // The array lives only for this signal: keep copies.
        QList<SearchDeviceInfo> kept;
        const QList<SearchDeviceInfo> found =
            SearchDeviceInfo::decodeBlock(notice->pData, notice->nExtra60, notice->nCount);
        for (const SearchDeviceInfo &info : found) {
            // The manufacturer must match the step: a device of code 2 in the answer to step 1 is
            // dropped here, and is listed only if step 2 finds it.
            if (info.deviceKind() == m_kind && info.manufacturer == m_step)
                kept << info;
        }
        m_results[m_step] = kept;
    }
    const int next = nextStep(m_kind, m_step);
    if (next > 0) {
        // The step changes before the request goes out, because the next answer is filtered and
        // stored by it.
        m_step = next;
        if (CCommon *common = CCommon::instance())
            common->SearchOnlineDevice(next);
        return;
    }
    finishSearch();
}

void OnlineDeviceTable::slotSearchTimeout()
{
    if (m_step <= 0)
        return;
    // An answer that never came must not block every later search.
    if (CCommon *common = CCommon::instance())
        common->SetSearchRunning(false);
    // Steps answered before the timeout are still listed: if step 6 stays silent, the devices of
    // steps 1 and 2 appear.
    finishSearch();
}

void OnlineDeviceTable::finishSearch()
{
    // Zero comes first, so a late notice is ignored, and a slot that starts a new search from the
    // signal below does not have its step overwritten.
    m_step = 0;
    m_busy->stopBusy();
    setEnabled(true);
    fillTable();
    emit signalRefreshSuccessful();
}

void OnlineDeviceTable::fillTable()
{
    QVector<SearchDeviceInfo> rows;
    // The map runs in ascending key order, so the rows are grouped by step code, 1, 2, 6, and
    // sorted by address within each group.
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it) {
        // Each address split once, not at every comparison.
        const QList<SearchDeviceInfo> &list = it.value();
        QVector<QPair<QVector<int>, int>> keys;
        keys.reserve(list.size());
        for (int i = 0; i < list.size(); ++i)
            keys.append(qMakePair(SearchDeviceInfo::addressParts(list.at(i).ip), i));
        // The sort moves pairs of address parts and list position, not whole devices. Being
        // stable, it keeps equal addresses in the order they were found.
        std::stable_sort(keys.begin(), keys.end(), [](const QPair<QVector<int>, int> &a, const QPair<QVector<int>, int> &b) {
            return SearchDeviceInfo::addressPartsLess(a.first, b.first);
        });
        for (const auto &key : qAsConst(keys))
            rows.append(list.at(key.second));
    }
    m_model->setDevices(rows);
}

int OnlineDeviceTable::rowCount() const
{
    return m_model->rowCount();
}

Qt::CheckState OnlineDeviceTable::rowCheckState(int row) const
{
    return m_model->checkState(row);
}

void OnlineDeviceTable::setRowCheckState(int row, Qt::CheckState state)
{
    m_model->setCheckState(row, state);
}

int OnlineDeviceTable::rowNumber(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? row : -1;
}

QRect OnlineDeviceTable::checkRect(int row) const
{
    // A row outside the model gives an invalid index, whose rectangle is empty.
    const QRect cell = visualRect(m_model->index(row, 0));
    return cell.isValid() ? DeviceRowDelegate::checkRect(cell) : QRect();
}

int OnlineDeviceTable::headerCheckState() const
{
    return m_header->checkState(0);
}

void OnlineDeviceTable::setAllChecked(bool on)
{
    const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
    m_model->setAllChecked(state);
    m_header->setCheckState(state, 0);
}

void OnlineDeviceTable::selectAllItemSlot(Qt::CheckState state, int)
{
    // Any state but Checked, a partial one included, unticks every row.
    setAllChecked(state == Qt::Checked);
}

void OnlineDeviceTable::slotCheckClicked(int row)
{
    setRowCheckState(row, rowCheckState(row) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // Read after the row has changed, so the header reflects the new ticks.
    m_header->setCheckState(m_model->overallState(), 0);
}

void OnlineDeviceTable::addSelectedDevices(const QString &user, const QString &password)
{
    CDevManager *devices = CDevManager::instance();
    int selected = 0;
    int added = 0;
    QStringList refused;
    for (int r = 0; r < rowCount(); ++r) {
        if (rowCheckState(r) != Qt::Checked)
            continue;
        // Counts ticked rows, while added counts those whose address and port are not yet managed.
        // The messages at the end are chosen by these two.
        ++selected;
        if (!devices)
            continue;
        // A copy: the rows may change while the question below waits.
        const SearchDeviceInfo found = m_model->device(r);
        DeviceDBInfo dev;
        dev.ip = found.ip;
        dev.port = found.port;
        DeviceDBInfo existing;
        // Address and port together identify a device: the same address on another port counts as
        // new.
        if (devices->GetDeviceByAddress(dev.ip, dev.port, &existing))
            continue;
        dev.deviceId = devices->NewDeviceId();
        // Counted before the question below, so an operator who answers No to the only ticked
        // device (selected 1, added 1) is not told that it was already there.
        ++added;
        dev.name = dev.ip;
        dev.devstyle = found.model;
        dev.seqNum = found.serial;
        dev.devclass = m_kind;
        if (m_kind == 2) {
            if (dev.devstyle.startsWith(DeviceModels::kNvd) && !dev.devstyle.endsWith(DeviceModels::kMasterSuffix)) {
                const int answer = ZMessageBox::showMessage(
                    dev.ip + QLatin1Char(' ') + tr("not a master, force to add?"),
                    ZMessageBox::Yes | ZMessageBox::No);
                if (answer != ZMessageBox::Yes)
                    continue;
                dev.masterFlag = 1;
            }
            // Replaces the found model for every device of kind 2, so it must come after the check
            // above that reads that model.
            dev.devstyle = DeviceModels::kXdr4410Master;
            dev.videoOutNum = 1;
        } else {
            dev.myGroup = devices->NewGroupId();
        }
        dev.user = user;
        dev.passwd = password;
        dev.manufactory = found.manufacturer;
        dev.addingMode = found.addingMode();
        if (!devices->AddDevice(dev, true))
            refused << dev.ip;
    }
    // Refusals outrank the other messages: with three new devices and one refused, only the
    // refused address is reported.
    if (!refused.isEmpty())
        ZMessageBox::showMessage(tr("These devices could not be saved: the device store cannot be written.")
                                     + QLatin1Char('\n') + refused.join(QLatin1Char('\n')),
                                 ZMessageBox::Ok);
    else if (selected == 0)
        ZMessageBox::showMessage(tr("No device is selected,please select again !"), ZMessageBox::Ok);
    else if (added == 0)
        ZMessageBox::showMessage(tr("There has a same device has been added, please select again !"),
                                 ZMessageBox::Ok);
}

void OnlineDeviceTable::placeBusy()
{
    // Centres the indicator 20 pixels right of and below the table's middle. In a 750 by 210 table
    // the middle is (374, 104), so a 100 by 100 indicator starts at (344, 74) from the table's
    // corner.
    m_busy->move(mapToGlobal(rect().center() + QPoint(20, 20))
                 - QPoint(m_busy->width() / 2, m_busy->height() / 2));
}

void OnlineDeviceTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const int w = width();
    // Ninths round down: a width of 750 gives 83 and four times 166, 747 in all, and the stretched
    // last section takes the rest.
    ColumnWidths::apply(this, {w / 9, 2 * w / 9, 2 * w / 9, 2 * w / 9, 2 * w / 9});
    placeBusy();
}
