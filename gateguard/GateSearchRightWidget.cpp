/*
 * Runs one pass-record query, keeps the records inside the asked time range and shows them by
 * page. slotSetAlarmInfo fills the m_records buffer and collects pointers to the matching entries
 * in m_kept; PageBar then signals when to clear the table and which part of m_kept to add. Paging
 * therefore works from memory, and the buffer and m_deviceId must stay unchanged while results are
 * on show.
 */
#include "GateSearchRightWidget.h"

#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "FerolaSDK.h"
#include "PageBar.h"
#include "QueryTable.h"
#include "ZMessageBox.h"

#include <QVBoxLayout>

#include <cstring>

GateSearchRightWidget::GateSearchRightWidget(QWidget *parent)
    : QWidget(parent)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    m_table = new QueryTable(this);
    // The pattern accepts 1 to 300: one or two digits, 100 to 299, or 300 itself.
    m_bar = new PageBar(this, QStringLiteral("^([1-9][0-9]{0,1}|[1-2][0-9]{2}|300)$"), 16);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_table);
    m_layout->addWidget(m_bar);

    connect(m_bar, &PageBar::clearPage, m_table, &QueryTable::clearRows);
    // first and end are indexes into m_kept, with end not included.
    connect(m_bar, &PageBar::buildPage, this, [this](int first, int end) {
        for (int i = first; i < end; ++i)
            m_table->addRecord(m_deviceId, i, m_kept[i]);
    });
    if (CDevManager *devices = CDevManager::existing())
        connect(devices, &CDevManager::signalDeviceChange, this, &GateSearchRightWidget::slotDeviceChange);
}

GateSearchRightWidget::~GateSearchRightWidget() = default;

int GateSearchRightWidget::currentPage() const
{
    return m_bar->currentPage();
}

void GateSearchRightWidget::slotResetWidget()
{
    m_deviceId = 0;
    m_table->clearRows();
    m_kept.clear();
    m_bar->setTotal(0);
    m_bar->reset();
}

void GateSearchRightWidget::slotSetAlarmInfo(int nDev, KPX_SEARCH *pCond, QDateTime begin, QDateTime end)
{
    // Must come first: the buffer is reused, so the old pointers in m_kept have to go before the
    // query writes over it. It also zeroes m_deviceId, which is why that is set afterwards.
    slotResetWidget();
    m_deviceId = nDev;
    if (!m_records)
        m_records.reset(new KpxRecordInfo[kRecordCapacity]);
    KpxRecordPage page;
    std::memset(&page, 0, sizeof page);
    int count = 0;
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates || !gates->QueryRecords(nDev, pCond, &page, m_records.get(), kRecordCapacity, &count)) {
        ZMessageBox::showMessage(tr("Search Failed!"), ZMessageBox::Ok);
        return;
    }
    // A terminal may answer records outside the range: only those inside are kept.
    for (int i = 0; i < count; ++i) {
        const KpxRecordInfo *record = &m_records[i];
        // The division drops the milliseconds, so a record 900 ms past the second of end still
        // counts as inside. Both ends of the range are included.
        const QDateTime time = QDateTime::fromSecsSinceEpoch(record->timeMs / 1000);
        if (time >= begin && time <= end)
            m_kept << record;
    }
    if (m_kept.isEmpty()) {
        ZMessageBox::showMessage(tr("No Records!"), ZMessageBox::Ok);
        return;
    }
    showPage(1, true);
}

void GateSearchRightWidget::showPage(int page, bool force)
{
    m_bar->setTotal(m_kept.size());
    m_bar->showPage(page, force);
}

void GateSearchRightWidget::slotDeviceChange(int nDev, int nMode)
{
    // Other modes and other devices leave the results on show.
    if (nMode == 2 && nDev == m_deviceId)
        slotResetWidget();
}
