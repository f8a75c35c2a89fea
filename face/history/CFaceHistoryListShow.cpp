/*
 * Shows search results as table rows and opens a video dialog for a row. setResults() stores one
 * pointer per record; the page bar then asks buildPage() for the rows of a page, and the table's
 * signal brings an index back to slotShowAlarmVideo(). The records are not copied, so the array
 * must stay alive until clearResults() or the next setResults().
 */
#include "CFaceHistoryListShow.h"

#include "AlarmVideoPage.h"
#include "CompareInfoTable.h"
#include "EventDBInfo.h"
#include "PageBar.h"
#include "FacePanelStyle.h"
#include "FaceText.h"
#include "KORNET_FACE_RESULT.h"

#include <QVBoxLayout>

#include <cstring>
#include <memory>

CFaceHistoryListShow::CFaceHistoryListShow(QWidget *parent)
    : QWidget(parent)
    , m_table(new CompareInfoTable(this))
    , m_bar(new PageBar(this))
{
    setFont(FacePanelStyle::font());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addWidget(m_bar);
    connect(m_bar, &PageBar::clearPage, this, [this] {
        m_table->clearContents();
        m_table->setRowCount(0);
    });
    connect(m_bar, &PageBar::buildPage, this, &CFaceHistoryListShow::buildPage);
    connect(m_table, &CompareInfoTable::signalShowAlarmVideo, this, &CFaceHistoryListShow::slotShowAlarmVideo);
}

CFaceHistoryListShow::~CFaceHistoryListShow() = default;

void CFaceHistoryListShow::setResults(int deviceId, const KORNET_FACE_RESULT *records, int count)
{
    clearResults();
    m_deviceId = deviceId;
    if (!records || count <= 0)
        return;
    for (int i = 0; i < count; ++i)
        m_records.append(records + i);
    m_bar->setTotal(m_records.size());
    m_bar->showPage(1, true);
}

void CFaceHistoryListShow::clearResults()
{
    m_table->clearContents();
    m_table->setRowCount(0);
    m_records.clear();
    m_bar->setTotal(0);
    m_bar->reset();
}

void CFaceHistoryListShow::buildPage(int first, int last)
{
    // The row gets the index into the whole list, not its place on the page, because
    // slotShowAlarmVideo() looks up m_records with it.
    for (int i = first; i < last; ++i)
        m_table->addRow(i, m_records.at(i));
}

void CFaceHistoryListShow::slotShowAlarmVideo(int index)
{
    if (index < 0 || index >= m_records.size())
        return;
    const KORNET_FACE_RESULT &r = *m_records.at(index);
    EventDBInfo event;
    event.init();
    event.id = 1;
    event.alarmsubtype = 153;
    event.dev = m_deviceId;
    // Channel 0 in the record becomes 1 in the event.
    event.chan = r.nChannel + 1;
    const QByteArray time = FaceText::timeText(r.stDetectTime).toLatin1();
    // At most one byte less than the field is copied, leaving its last byte as init() set it;
    // longer text is cut.
    std::memcpy(event.alarmtime, time.constData(), size_t(qMin(time.size(), int(sizeof event.alarmtime) - 1)));
    // The event carries its own copy, independent of the caller's buffer while the dialog runs;
    // release() waits until exec() has returned.
    event.faceresult = new KORNET_FACE_RESULT(r);
    auto dialog = std::make_unique<AlarmVideoPage>();
    dialog->setEvent(&event);
    dialog->exec();
    event.release();
}
