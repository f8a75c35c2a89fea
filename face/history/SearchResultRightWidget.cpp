/*
 * Runs a face-record search on one device and shows the outcome as a list, as pictures or in
 * detail. A click on search collects the device, time range and left-hand form into a condition,
 * fills a result buffer, drops records under the threshold and lends the buffer to the list and
 * picture views. Those views must be cleared before the buffer is overwritten or freed.
 * m_nDeviceId remembers the device the results belong to, and they are cleared when that device is
 * removed or another one is chosen.
 */
#include "SearchResultRightWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CFaceHistoryDetailShow.h"
#include "CFaceHistoryListShow.h"
#include "CFaceHistoryPicShow.h"
#include "DeviceDBInfo.h"
#include "FacePanelStyle.h"
#include "HCalendarWidget.h"
#include "KORNET_FACE_SEARCH_COND.h"
#include "MyPushButton.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Only devices whose devclass has this value are offered in the device box, both at start and when
// one is added later.
constexpr int kDeviceKindFaceBox = 3;
// Used to display the time fields and to parse their text again for the calendar, so both sides
// have to share it.
const char *kTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString viewStyle(const char *picture)
{
    return QStringLiteral("QPushButton{border-style:hidden;image:url(:/compare/%1)}").arg(QLatin1String(picture));
}

// The first element is set to 0 and the date starts at the second: 2024-03-05 14:07:09 becomes 0,
// 2024, 3, 5, 14, 7, 9. Months count from 1, as QDate gives them.
void putTime(int32_t (&out)[7], const QDateTime &t)
{
    out[0] = 0;
    out[1] = t.date().year();
    out[2] = t.date().month();
    out[3] = t.date().day();
    out[4] = t.time().hour();
    out[5] = t.time().minute();
    out[6] = t.time().second();
}

} // namespace

SearchResultRightWidget::SearchResultRightWidget(QWidget *parent)
    : QWidget(parent)
    , m_device(new QComboBox(this))
    , m_start(new QDateTimeEdit(this))
    , m_end(new QDateTimeEdit(this))
    , m_startCalendar(new QPushButton(this))
    , m_endCalendar(new QPushButton(this))
    , m_threshold(new QLineEdit(QStringLiteral("60"), this))
    , m_search(new MyPushButton(tr("Search"), this))
    , m_reset(new MyPushButton(tr("Reset"), this))
    , m_listButton(new QPushButton(this))
    , m_picButton(new QPushButton(this))
    , m_views(new QStackedWidget(this))
    , m_list(new CFaceHistoryListShow(m_views))
    , m_pictures(new CFaceHistoryPicShow(m_views))
    , m_detail(new CFaceHistoryDetailShow(m_views))
    , m_calendar(new HCalendarWidget(this))
{
    setFont(FacePanelStyle::font());
    m_device->setObjectName(QStringLiteral("device"));
    m_threshold->setObjectName(QStringLiteral("threshold"));
    m_search->setObjectName(QStringLiteral("search"));
    m_reset->setObjectName(QStringLiteral("reset"));
    m_listButton->setObjectName(QStringLiteral("listView"));
    m_picButton->setObjectName(QStringLiteral("pictureView"));
    m_threshold->setFixedWidth(120);
    m_threshold->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_threshold));
    for (QDateTimeEdit *field : {m_start, m_end})
        field->setDisplayFormat(QLatin1String(kTimeFormat));
    const QDate today = QDate::currentDate();
    // The range starts out as the whole of today, up to its last second.
    m_start->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    for (QPushButton *button : {m_startCalendar, m_endCalendar})
        button->setIcon(QIcon(QStringLiteral(":/face/rili-icon")));
    m_search->setFixedSize(70, 23);
    m_reset->setFixedSize(70, 23);
    m_calendar->hide();

    // The device list is read once here; after that slotDeviceChange keeps the box up to date.
    QMap<int, DeviceDBInfo> devices;
    CDevManager::instance()->GetDeviceMap(devices);
    for (const DeviceDBInfo &d : qAsConst(devices)) {
        if (d.devclass == kDeviceKindFaceBox)
            m_device->addItem(d.name, d.deviceId);
    }
    // 120 pixels, wider where a device's name needs it.
    TextWidth::fixWidth(m_device, 120);

    // Two lines of fields: on one line they need more than the page has
    // beside the search panel in a 1024 px window, and overlap.
    auto *row1 = new QGridLayout;
    row1->setContentsMargins(0, 10, 0, 10);
    row1->setVerticalSpacing(6);
    const auto timeField = [](QDateTimeEdit *field, QPushButton *calendar) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(field);
        row->addWidget(calendar);
        row->addStretch();
        return row;
    };
    row1->addWidget(new QLabel(tr("Device Chose"), this), 0, 0);
    row1->addWidget(m_device, 0, 1);
    row1->addWidget(new QLabel(tr("Start Time"), this), 0, 3);
    row1->addLayout(timeField(m_start, m_startCalendar), 0, 4);
    auto *thresholdLabel = new QLabel(tr("Threshold"), this);
    row1->addWidget(thresholdLabel, 1, 0);
    row1->addWidget(m_threshold, 1, 1);
    row1->addWidget(new QLabel(tr("End Time"), this), 1, 3);
    row1->addLayout(timeField(m_end, m_endCalendar), 1, 4);
    row1->setColumnMinimumWidth(2, 20);
    row1->setColumnStretch(5, 1);
    auto *row2 = new QHBoxLayout;
    row2->setContentsMargins(0, 0, 0, 0);
    row2->addWidget(m_search);
    row2->addWidget(m_reset);
    row2->addStretch();
    row2->addWidget(m_listButton);
    row2->addWidget(m_picButton);
    // The order of these calls fixes the page numbers used below: 0 for the list, 1 for the
    // pictures and 2 for the detail.
    m_views->addWidget(m_list);
    m_views->addWidget(m_pictures);
    m_views->addWidget(m_detail);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 5);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addWidget(m_views);
    showView(0);

    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this,
            &SearchResultRightWidget::slotDeviceChange);
    connect(m_startCalendar, &QPushButton::clicked, this, &SearchResultRightWidget::popCalenderStart);
    connect(m_endCalendar, &QPushButton::clicked, this, &SearchResultRightWidget::popCalenderStop);
    connect(m_calendar, &HCalendarWidget::clicked, this, &SearchResultRightWidget::selectCurrentCalender);
    connect(m_search, &QPushButton::clicked, this, &SearchResultRightWidget::onSearchBtnClicked);
    connect(m_reset, &QPushButton::clicked, this, &SearchResultRightWidget::onResetBtnClicked);
    connect(m_listButton, &QPushButton::clicked, this, &SearchResultRightWidget::slotShowCompareInfo);
    connect(m_picButton, &QPushButton::clicked, this, &SearchResultRightWidget::slotShowComparePic);
    // Connected after the box was filled, so adding the first device above does not run the slot.
    connect(m_device, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SearchResultRightWidget::slotDeviceBoxChanged);
    connect(m_pictures, &CFaceHistoryPicShow::signalShowDetail, this, &SearchResultRightWidget::slotShowDetail);
    connect(m_detail, &CFaceHistoryDetailShow::signalReturnToPic, this, &SearchResultRightWidget::slotReturnToPic);
}

SearchResultRightWidget::~SearchResultRightWidget()
{
    // The views point into the buffer.
    m_list->clearResults();
}

// Switches the page and lights the button that belongs to it. It is meant for pages 0 and 1; the
// detail page has no button and is opened by slotShowDetail.
void SearchResultRightWidget::showView(int view)
{
    m_views->setCurrentIndex(view);
    m_listButton->setStyleSheet(viewStyle(view == 0 ? "face-info" : "face-infoUn"));
    m_picButton->setStyleSheet(viewStyle(view == 1 ? "pic-info" : "pic-infoUn"));
}

void SearchResultRightWidget::clearResults()
{
    m_list->clearResults();
    m_pictures->clearResults();
    m_detail->clearRecords();
    // The detail page has just lost its records, so the view falls back to the pictures. The list
    // and picture pages stay where they are.
    if (m_views->currentIndex() == 2)
        showView(1);
}

void SearchResultRightWidget::slotDeviceChange(int nDev, int nMode)
{
    // Mode 0 adds a device and mode 2 removes one; other modes change nothing here. The findData
    // test keeps a device that is already listed from appearing twice.
    if (nMode == 0) {
        DeviceDBInfo d;
        if (CDevManager::instance()->GetDevice(nDev, &d) && d.devclass == kDeviceKindFaceBox
            && m_device->findData(nDev) < 0) {
            m_device->addItem(d.name, d.deviceId);
            TextWidth::fixWidth(m_device, 120);
        }
    } else if (nMode == 2) {
        const int index = m_device->findData(nDev);
        if (index >= 0) {
            m_device->removeItem(index);
            // Compares with the device that was searched, which is the one the shown records came
            // from.
            if (nDev == m_nDeviceId)
                clearResults();
        }
    }
}

void SearchResultRightWidget::popCalendar(int target, QDateTimeEdit *field)
{
    // One calendar serves both fields, so the target is noted for selectCurrentCalender: 0 for the
    // start, 1 for the end.
    m_calendarTarget = target;
    m_calendar->moveBeside(QCursor::pos());
    m_calendar->setDateTime(QDateTime::fromString(field->text(), QLatin1String(kTimeFormat)));
    if (!m_calendar->isVisible())
        m_calendar->show();
}

void SearchResultRightWidget::popCalenderStart()
{
    popCalendar(0, m_start);
}

void SearchResultRightWidget::popCalenderStop()
{
    popCalendar(1, m_end);
}

void SearchResultRightWidget::selectCurrentCalender(const QDateTime &dateTime)
{
    (m_calendarTarget == 0 ? m_start : m_end)->setDateTime(dateTime);
    m_calendar->hide();
}

void SearchResultRightWidget::onSearchBtnClicked()
{
    // The views still point into the buffer that this search will overwrite, so they are emptied
    // first. It also means that a search given up further down leaves no old results on screen.
    clearResults();
    // An empty device box gives an invalid value, which converts to 0 and ends the search below.
    m_nDeviceId = m_device->currentData().toInt();
    if (m_nDeviceId < 1)
        return;
    const QDateTime start = m_start->dateTime();
    const QDateTime end = m_end->dateTime();
    // Equal times are refused too, since the start has to lie strictly before the end.
    if (!(start < end)) {
        ZMessageBox::showMessage(tr("End time must greater than begin time!"), ZMessageBox::Ok);
        return;
    }
    KORNET_FACE_SEARCH_COND condition;
    // The forms skip fields that were left blank, so these must already be zero. The null pPicPath
    // tested below comes from here as well.
    std::memset(&condition, 0, sizeof condition);
    putTime(condition.stBegin, start);
    putTime(condition.stEnd, end);
    // The slot connected in FaceHistorySearch runs inside this call, so the search mode and the
    // form's fields are in place on the next line.
    emit signalGetCurrentModel(&condition);
    condition.nOption = -1;
    // A picture search without a path means that the form had no usable picture or could not write
    // it. A condition search goes on without one.
    if (condition.nSearchMode == 1 && !condition.pPicPath)
        return;
    // Allocated on the first search that gets this far and reused by later ones; the closing
    // parentheses zero the records.
    if (!m_results)
        m_results.reset(new KORNET_FACE_RESULT[kCapacity]());
    int count = 0;
    if (CCommon::instance()->SearchFaceRecords(m_nDeviceId, &condition, m_results.get(), kCapacity, &count) < 0)
        ZMessageBox::showMessage(tr("Search Failed!"), ZMessageBox::Ok);
    // An empty threshold keeps all records. Otherwise the kept ones are moved forward in place and
    // in order: similarities 80, 40, 75 with threshold 60 leave 80 and 75, with the third record
    // copied to the second slot and a count of 2.
    if (!m_threshold->text().isEmpty()) {
        const int threshold = m_threshold->text().toInt();
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            if (m_results[i].nSimilarity < threshold)
                continue;
            if (kept != i)
                m_results[kept] = m_results[i];
            ++kept;
        }
        count = kept;
    }
    // Both views get the same buffer and the count after filtering, so an index means the same
    // record in each.
    m_list->setResults(m_nDeviceId, m_results.get(), count);
    m_pictures->setResults(m_nDeviceId, m_results.get(), count);
}

// Unlike clearResults, this goes back to the list from whichever page is open. It then has the
// left-hand forms cleared, while device, times and threshold keep their values.
void SearchResultRightWidget::onResetBtnClicked()
{
    m_list->clearResults();
    m_pictures->clearResults();
    m_detail->clearRecords();
    showView(0);
    emit signalResetLeftWidget();
}

void SearchResultRightWidget::slotShowCompareInfo()
{
    showView(0);
}

void SearchResultRightWidget::slotShowComparePic()
{
    showView(1);
}

void SearchResultRightWidget::slotDeviceBoxChanged(int)
{
    // Ids are compared because the position can change while the device stays the same, as when an
    // entry above it is removed. The results are then kept.
    if (m_device->currentData().toInt() != m_nDeviceId)
        clearResults();
}

void SearchResultRightWidget::slotShowDetail(QList<KORNET_FACE_RESULT> info)
{
    // Done by hand and not through showView, because both buttons have to be unlit on the detail
    // page.
    m_views->setCurrentIndex(2);
    m_listButton->setStyleSheet(viewStyle("face-infoUn"));
    m_picButton->setStyleSheet(viewStyle("pic-infoUn"));
    m_detail->setRecords(m_nDeviceId, info);
}

void SearchResultRightWidget::slotReturnToPic()
{
    // Opening the detail did not clear the picture view, so its results are still there to return
    // to.
    showView(1);
}
