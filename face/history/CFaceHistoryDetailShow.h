#pragma once

#include "FaceTileView.h"
#include "KORNET_FACE_RESULT.h"

class QPushButton;

// The detail view of the face history: every record of one person as a tile
// with the snapshot the box took, fetched one at a time when missing. Tiles
// are keyed by the snapshot's picture index, which the download answer names.
class CFaceHistoryDetailShow : public FaceTileView
{
    Q_OBJECT
public:
    explicit CFaceHistoryDetailShow(QWidget *parent = nullptr);
    ~CFaceHistoryDetailShow() override;

    void setRecords(int deviceId, const QList<KORNET_FACE_RESULT> &records);
    void clearRecords();
    int deviceId() const { return m_deviceId; }
    QPushButton *returnButton() const { return m_return; }

signals:
    void signalReturnToPic();

public slots:
    void slotReturnToPic();
    void slotAlarmPicDownload(int nDev, QString index, QString path);
    void onClickedChangePage();

private:
    void clearPage();
    void buildPage(int first, int last);

    int m_deviceId = 0;
    QList<KORNET_FACE_RESULT> m_records;
    QPushButton *m_return;
};
