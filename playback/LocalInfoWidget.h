#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class DownloadProgressDialog;
class LocalTableWidget;

// The result list of the local record tab: the files of one channel in the
// snapshot, recording and download folders that were created within a time
// range. A double-click shows the file in the playback grid; "Save" copies it
// where the operator chooses.
class LocalInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // The kinds listFiles takes: recordings (".dav") or pictures.
    enum Kind { Recordings = 1, Pictures = 2 };

    explicit LocalInfoWidget(QWidget *parent = nullptr);

    LocalTableWidget *table() const { return m_table; }
    DownloadProgressDialog *copyDialog() const { return m_copy; }

    // Lists and shows the files the condition (a RecordSearchCond) names.
    void searchLocalRecords(const QVariant &cond);
    // The folder's plain files whose name starts with prefix (any case), of
    // the kind's suffixes (any case), created from start to end (both
    // included), sorted by name without regard to case.
    static QStringList listFiles(const QString &folder, const QString &prefix, int kind,
                                 const QDateTime &start, const QDateTime &end);
    void setFileList(const QStringList &paths);
    void addFileRow(const QString &path, int row);
    void clearFileList();
    QString selectedFilePath() const;

signals:
    void signalShowSelectFileInfo(QString filePath);
    void signalRefreshKeepFileList();

public slots:
    void onSlotSaveRecord();
    void onSlotDownloadRecord();

private slots:
    void onSlotDoubleClicked(int row, int column);
    void onSlotCopyFinished(const QString &target);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LocalTableWidget *m_table = nullptr;
    DownloadProgressDialog *m_copy = nullptr;
};
