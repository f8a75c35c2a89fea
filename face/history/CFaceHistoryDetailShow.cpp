/*
 * Pages through a list of records and fills in pictures as they arrive. The page bar drives it:
 * setRecords() sets the total and asks for page 1, and the bar's signals come back to clearPage()
 * and buildPage(). A picture that is not at hand leaves its tile empty until
 * slotAlarmPicDownload() finds the tile by picture index.
 */
#include "CFaceHistoryDetailShow.h"

#include "CCommon.h"
#include "CFaceManager.h"
#include "CPicLabel.h"
#include "PageBar.h"
#include "FaceText.h"

#include <QHBoxLayout>
#include <QPushButton>

CFaceHistoryDetailShow::CFaceHistoryDetailShow(QWidget *parent)
    : FaceTileView(parent)
    , m_return(new QPushButton(this))
{
    m_return->setObjectName(QStringLiteral("return"));
    m_return->setFixedSize(40, 23);
    m_return->setToolTip(tr("Return"));
    m_return->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background-image:url(:/compare/back);background-repeat:no-repeat;}"
        "QPushButton:hover{background-image:url(:/compare/back-hover);background-repeat:no-repeat;}"));
    // Without a horizontal layout on the bar the button stays a child of this view, outside the
    // row.
    if (auto *row = qobject_cast<QHBoxLayout *>(pageBar()->layout())) {
        row->addWidget(m_return);
        row->addSpacing(10);
    }
    connect(m_return, &QPushButton::clicked, this, &CFaceHistoryDetailShow::slotReturnToPic);
    connect(pageBar(), &PageBar::clearPage, this, &CFaceHistoryDetailShow::clearPage);
    connect(pageBar(), &PageBar::buildPage, this, &CFaceHistoryDetailShow::buildPage);
    connect(CCommon::instance(), &CCommon::signalAlarmPicDownload, this,
            &CFaceHistoryDetailShow::slotAlarmPicDownload);
}

CFaceHistoryDetailShow::~CFaceHistoryDetailShow() = default;

// Clearing comes first because it zeroes m_deviceId and the total, which are then set anew.
void CFaceHistoryDetailShow::setRecords(int deviceId, const QList<KORNET_FACE_RESULT> &records)
{
    clearRecords();
    m_deviceId = deviceId;
    m_records = records;
    pageBar()->setTotal(m_records.size());
    pageBar()->showPage(1, true);
}

void CFaceHistoryDetailShow::clearRecords()
{
    clearPage();
    m_records.clear();
    m_deviceId = 0;
    pageBar()->setTotal(0);
    pageBar()->reset();
}

void CFaceHistoryDetailShow::clearPage()
{
    CFaceManager::instance()->resetDownload(0);
    removeTiles();
}

void CFaceHistoryDetailShow::onClickedChangePage()
{
    pageBar()->onClickedChangePage();
}

void CFaceHistoryDetailShow::buildPage(int first, int last)
{
    // first and last index m_records, while tiles count from 0 on each page: with first = 16,
    // record 20 becomes tile 4.
    for (int i = first; i < last; ++i) {
        const KORNET_FACE_RESULT &r = m_records.at(i);
        CPicLabel *tile = addTile(i - first, FaceText::id(r.szPicIndex), 20);
        tile->setPicture(QString());
        QString path;
        if (CFaceManager::instance()->getAlarmPicture(m_deviceId, &r, &path))
            tile->setPicture(path, QString::number(m_deviceId));
        tile->setText(FaceText::timeText(r.stDetectTime, QStringLiteral("%1-%2-%3\n%4:%5:%6")));
        tile->show();
    }
}

void CFaceHistoryDetailShow::slotReturnToPic()
{
    emit signalReturnToPic();
}

void CFaceHistoryDetailShow::slotAlarmPicDownload(int nDev, QString index, QString path)
{
    // Runs before the device check, so an answer for another device also reaches the manager.
    CFaceManager::instance()->resetDownload(1);
    // Device 0 marks a cleared view, so an answer arriving after clearRecords() is dropped.
    if (nDev != m_deviceId || m_deviceId == 0)
        return;
    for (CPicLabel *tile : tiles()) {
        if (tile->userText() == index) {
            tile->setPicture(path, QString::number(m_deviceId));
            return;
        }
    }
}
