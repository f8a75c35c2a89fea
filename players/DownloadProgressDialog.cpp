/*
 * Shows a file copy made by a WorkThread in a frameless window that an embedded QProgressDialog
 * fills. startCopy sizes the bar from the source file and starts the worker. Each progress signal
 * adds to m_total and moves the bar, and the end signal hides the window. Cancel runs straight
 * from the progress dialog to the worker.
 */
#include "DownloadProgressDialog.h"

#include "WorkThread.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QVBoxLayout>

#include <climits>

namespace {

const char kStyle[] =
    "QWidget{ background:white; }"
    "QPushButton{ width:74px; height:26px; background:white; border:1px solid #c8c9cd;"
    " border-radius:3px; }"
    "QPushButton:hover{ color:#d60000; }"
    "QProgressBar{ border:none; background:#dddddd; text-align:center; }"
    "QProgressBar::chunk{ background:#008800; }";

} // namespace

DownloadProgressDialog::DownloadProgressDialog(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_progress(new QProgressDialog(this))
    , m_worker(new WorkThread)
{
    setFixedSize(400, 100);
    setWindowModality(Qt::WindowModal);

    // A dialog would be a window of its own: embedded, it fills this one.
    m_progress->setWindowFlags(Qt::Widget);
    m_progress->setWindowTitle(tr("Please wait..."));
    m_progress->setFixedWidth(400);
    m_progress->setRange(0, 100);
    // The dialog shows and hides it, not the progress dialog itself.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->setStyleSheet(QLatin1String(kStyle));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_progress);

    connect(m_progress, &QProgressDialog::canceled, m_worker, &WorkThread::cancelTask);
    connect(m_worker, &WorkThread::progress, this, &DownloadProgressDialog::onSlotProgressTask);
    connect(m_worker, &WorkThread::finishedCopy, this, &DownloadProgressDialog::onSlotFinishedCopyFile);
    connect(m_worker, &WorkThread::copyFailed, this, &DownloadProgressDialog::onSlotCopyFailed);
}

// The worker is created without a parent, so Qt's clean-up of child objects does not reach it.
DownloadProgressDialog::~DownloadProgressDialog()
{
    // The worker's own destruction cancels a running copy and waits for it.
    delete m_worker;
}

void DownloadProgressDialog::startCopy(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return;
    m_total = 0;
    m_progress->setLabelText(tr("Saveas: %1").arg(QFileInfo(target).fileName()));
    const qint64 size = QFileInfo(source).size();
    // Rounds up, so the range fits an int. A file of 5,000,000,000 bytes gives a scale of 3 and a
    // range of 1,666,666,666; one up to INT_MAX bytes keeps one step per byte.
    m_scale = size > INT_MAX ? (size + INT_MAX - 1) / INT_MAX : 1;
    m_progress->setRange(0, int(size / m_scale));
    m_progress->setValue(0);
    // A cancelled progress dialog hides itself.
    m_progress->show();
    m_source = source;
    m_target = target;
    m_worker->setTaskFiles(source, target);
    m_worker->startTask();
}

void DownloadProgressDialog::onSlotProgressTask(int pos)
{
    // pos is added up as the bytes copied since the last signal, not taken as a position in the
    // file.
    m_total += pos;
    m_progress->setValue(int(m_total / m_scale));
}

void DownloadProgressDialog::onSlotFinishedCopyFile()
{
    // The end signal alone does not count as success: copied goes out only when the worker also
    // says it is complete.
    hide();
    if (m_worker->isComplete())
        emit copied(m_target);
}

void DownloadProgressDialog::onSlotCopyFailed(const QString &message)
{
    ZMessageBox::showMessage(message, ZMessageBox::Ok);
}
