#pragma once

#include "DownloadDBInfo.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class VideoDisplayWidget;

// The downloaded tab of the download window: every download the log store
// recorded, finished or broken off, with Play, Open and delete per row and
// "clean all". It reloads whenever the manager writes a row.
class DownloadFinishedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadFinishedWidget(QWidget *parent = nullptr);
    ~DownloadFinishedWidget() override;

    void reload();

    // The row's file: download folder/name + ".dav"; empty for a name that
    // is not a plain file name.
    static QString fileOf(const DownloadDBInfo &record);

    QTableWidget *table() const { return m_table; }
    QLabel *countLabel() const { return m_count; }
    QPushButton *cleanAllButton() const { return m_cleanAll; }
    VideoDisplayWidget *player() const { return m_player; }
    QVector<DownloadDBInfo> records() const { return m_records; }

signals:
    void onSignalFinishedTask();

public slots:
    void onSlotClearAllDownloaded();
    void onSlotToolPlayButtonClicked();
    void onSlotToolOpenDirButtonClicked();
    void onSlotToolClearButtonClicked();
    void onSlotUpdateDownloadedNum();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void insertFinishedRow(int row, const DownloadDBInfo &record);
    // The row whose buttons sent; the sender is only compared, never used,
    // as a queued call may come after its row went.
    int senderRow() const;
    // The readable file of the sender's row, which is selected; empty after
    // telling the operator that it is missing.
    QString senderFile();
    static bool readable(const QString &path);
    static void removeRecord(const DownloadDBInfo &record);

    QLabel *m_ok;
    QLabel *m_count;
    QPushButton *m_cleanAll;
    QTableWidget *m_table;
    QVector<DownloadDBInfo> m_records;
    VideoDisplayWidget *m_player;
};
