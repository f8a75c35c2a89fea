#pragma once

#include <QString>
#include <QWidget>

class QProgressDialog;
class WorkThread;

// The progress of a save-as copy, with a Cancel button. The owner asks the
// operator for the target, calls startCopy, then places and shows the dialog;
// it hides itself when the copy ends and reports a failure in a message box.
class DownloadProgressDialog : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadProgressDialog(QWidget *parent = nullptr);
    ~DownloadProgressDialog() override;

    void startCopy(const QString &source, const QString &target);

    WorkThread *worker() const { return m_worker; }
    QProgressDialog *progressDialog() const { return m_progress; }
    qint64 copiedBytes() const { return m_total; }

signals:
    // For the owners, which repeat it; the dialog never emits it.
    void signalRefreshKeepFileList();
    // A copy reached its target whole.
    void copied(const QString &target);

private slots:
    void onSlotProgressTask(int pos);
    void onSlotFinishedCopyFile();
    void onSlotCopyFailed(const QString &message);

private:
    QProgressDialog *m_progress = nullptr;
    WorkThread *m_worker = nullptr;
    QString m_source;
    QString m_target;
    qint64 m_total = 0;
    // Bytes per step of the bar, so that files of 2 GiB and more fit its range.
    qint64 m_scale = 1;
};
