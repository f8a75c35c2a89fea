/*
 * Finds recordings and snapshots on the local disk, lists them and saves copies of them. A search
 * turns its condition into a file name prefix and a time range, and the matching paths become
 * table rows. Each row carries its full path in the time cell, which is where double click and
 * save read it back. Saving hands the path to the copy dialog; when that reports the copy done,
 * the copy is recorded as a kept clip and the refresh signal goes out.
 */
#include "LocalInfoWidget.h"

#include "CDevManager.h"
#include "DownloadFiles.h"
#include "DownloadProgressDialog.h"
#include "FileChooser.h"
#include "FileCreationTime.h"
#include "FileFolders.h"
#include "LocalFileIdentity.h"
#include "LocalTableWidget.h"
#include "RecordSearchCond.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QTableWidgetItem>
#include <QVBoxLayout>

namespace {

// A folder of "config.ini", relative to the working folder; the working
// folder's sub-folder when the value is empty.
QString configuredFolder(const QSettings &config, const char *key, const char *)
{
    // Keys known to FileFolders are resolved there; only another key is read straight from the
    // settings below.
    for (FileFolders::Kind kind : {FileFolders::Capture, FileFolders::Video, FileFolders::Download}) {
        if (FileFolders::key(kind) == QLatin1String(key))
            return FileFolders::path(kind, config);
    }
    return QDir::current().absoluteFilePath(config.value(QLatin1String(key)).toString());
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

LocalInfoWidget::LocalInfoWidget(QWidget *parent)
    : QWidget(parent)
    , m_table(new LocalTableWidget(this))
    , m_copy(new DownloadProgressDialog(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_table);
    m_copy->hide();
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &LocalInfoWidget::onSlotDoubleClicked);
    // The dialog's refresh request is passed on unchanged as this widget's own signal.
    connect(m_copy, &DownloadProgressDialog::signalRefreshKeepFileList, this,
            &LocalInfoWidget::signalRefreshKeepFileList);
    connect(m_copy, &DownloadProgressDialog::copied, this, &LocalInfoWidget::onSlotCopyFinished);
}

void LocalInfoWidget::searchLocalRecords(const QVariant &value)
{
    const RecordSearchCond cond = value.value<RecordSearchCond>();
    const QSettings config(QDir::current().absoluteFilePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    // File names count channels from 0, the condition from 1: device 3, channel 5 gives "3_4_".
    // The closing underscore keeps channel 41 from matching as well.
    const QString prefix = QStringLiteral("%1_%2_").arg(cond.nDevId).arg(cond.nChannel - 1);
    const QDateTime start = QDateTime::fromSecsSinceEpoch(cond.tmStart);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(cond.tmEnd);
    QStringList files;
    if (cond.nSearchKind == Pictures) {
        files = listFiles(configuredFolder(config, "FilePath/capturefile", "/capture"), prefix, Pictures,
                          start, end);
    } else if (cond.nSearchKind == Recordings) {
        files = listFiles(configuredFolder(config, "FilePath/videofile", "/video"), prefix, Recordings,
                          start, end);
        // Recordings can lie in two folders; the downloaded ones are listed after those of the
        // video folder.
        files += listFiles(configuredFolder(config, "FilePath/downfile", "/download"), prefix, Recordings,
                           start, end);
    }
    // Set before the message, so the rows of the previous search are already gone while it is
    // open.
    setFileList(files);
    if (files.isEmpty())
        ZMessageBox::showMessage(tr("No find any local file!!!"), ZMessageBox::Ok);
}

QStringList LocalInfoWidget::listFiles(const QString &folder, const QString &prefix, int kind,
                                       const QDateTime &start, const QDateTime &end)
{
    QStringList found;
    const QDir dir(folder);
    // An empty path has to be caught by itself, because QDir takes it for the working folder.
    if (folder.isEmpty() || !dir.exists())
        return found;
    const QStringList suffixes = kind == Pictures
                                     ? QStringList{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png")}
                                     : QStringList{QStringLiteral("dav")};
    // The condition counts whole seconds: a file created within the last
    // second of the range is in it.
    const qint64 from = start.toSecsSinceEpoch();
    const qint64 to = end.toSecsSinceEpoch();
    // Sorted by name without regard to case, which is also the row order in the table.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : entries) {
        if (!file.completeBaseName().startsWith(prefix, Qt::CaseInsensitive)
            || !suffixes.contains(file.suffix(), Qt::CaseInsensitive))
            continue;
        // The file's creation time decides, not the time written in its name; a file whose
        // creation time can't be read is left out.
        const QDateTime created = fileCreationTime(file.absoluteFilePath());
        if (!created.isValid())
            continue;
        const qint64 t = created.toSecsSinceEpoch();
        // Both ends belong to the range: for 100 to 200, a file created at 200.7 counts as 200 and
        // is found.
        if (t >= from && t <= to)
            found << file.absoluteFilePath();
    }
    return found;
}

void LocalInfoWidget::setFileList(const QStringList &paths)
{
    clearFileList();
    for (int i = 0; i < paths.size(); ++i)
        addFileRow(paths.at(i), i);
}

void LocalInfoWidget::addFileRow(const QString &path, int row)
{
    const QFileInfo file(path);
    const QString name = file.completeBaseName();
    // The name is split at its underscores. In "3_4_S_1" they stand at 1, 3 and 5, giving device
    // 3, channel 4 and the time part "S"; in "3_4_S" the last one is also the second, so the time
    // part runs to the end.
    const int first = name.indexOf(QLatin1Char('_'));
    const int second = first >= 0 ? name.indexOf(QLatin1Char('_'), first + 1) : -1;
    const int last = name.lastIndexOf(QLatin1Char('_'));
    QString timeText;
    int devId = 0;
    int channel = 0;
    // With fewer than two underscores the second position is -1 and this fails: the ids stay 0 and
    // the time cell stays empty, but the file still gets its row.
    if (second > first) {
        devId = name.left(first).toInt();
        channel = name.mid(first + 1, second - first - 1).toInt();
        const QString part = last > second ? name.mid(second + 1, last - second - 1) : name.mid(second + 1);
        // Its first 14 digits: snapshot names carry milliseconds after the seconds.
        const QDateTime time = QDateTime::fromString(part.left(14), QStringLiteral("yyyyMMddhhmmss"));
        if (time.isValid())
            timeText = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    ChannelDBInfo info;
    QString channelName;
    if (CDevManager *devices = CDevManager::instance()) {
        // Adds back the 1 that the file name's channel count lacks.
        if (devices->GetChannel(devId, channel + 1, 1, &info))
            channelName = info.name;
    }
    m_table->insertRow(row);
    m_table->setItem(row, LocalTableWidget::IndexColumn, centred(QString::number(row + 1)));
    QTableWidgetItem *time = centred(timeText);
    // The path travels with the item, so selectedFilePath finds the file without rebuilding its
    // name from the cells.
    time->setData(Qt::UserRole, file.absoluteFilePath());
    m_table->setItem(row, LocalTableWidget::TimeColumn, time);
    m_table->setItem(row, LocalTableWidget::TypeColumn,
                     centred(file.suffix() == QLatin1String("dav") ? tr("Video") : tr("Picture")));
    m_table->setItem(row, LocalTableWidget::ChannelColumn, centred(channelName));
    m_table->setItem(row, LocalTableWidget::NameColumn, centred(name));
    // Whole units of 1024 bytes, rounded down: 2047 bytes show as 1, and a file below 1024 bytes
    // as 0.
    m_table->setItem(row, LocalTableWidget::SizeColumn, centred(QString::number(file.size() / 1024)));
}

void LocalInfoWidget::clearFileList()
{
    m_table->clearContents();
    m_table->setRowCount(0);
}

QString LocalInfoWidget::selectedFilePath() const
{
    const int row = m_table->currentRow();
    // No current row means -1, which ends in an empty path; onSlotSaveRecord relies on that to ask
    // for a selection.
    const QTableWidgetItem *item = row >= 0 ? m_table->item(row, LocalTableWidget::TimeColumn) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void LocalInfoWidget::onSlotDoubleClicked(int, int)
{
    // The cell position is not needed, as a double click has already made its row the current one.
    emit signalShowSelectFileInfo(selectedFilePath());
}

void LocalInfoWidget::onSlotDownloadRecord()
{
    onSlotSaveRecord();
}

void LocalInfoWidget::onSlotSaveRecord()
{
    const QString source = selectedFilePath();
    if (source.isEmpty()) {
        ZMessageBox::showMessage(tr("Select a record,please!"), ZMessageBox::Ok);
        return;
    }
    const QFileInfo file(source);
    // The file may have been moved or deleted since the search listed it.
    if (!file.isFile() || !file.isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    const QString suffix = file.suffix();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString caption;
    QString filter;
    if (suffix == QLatin1String("dav")) {
        caption = tr("Save video");
        filter = QStringLiteral("Save Video Files (*.dav)");
    } else if (suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg") || suffix == QLatin1String("png")) {
        caption = tr("Save picture");
        filter = QStringLiteral("Save Capture Files (*.%1)").arg(suffix);
    } else {
        return;
    }
    // The suggested name is the present time with the source's suffix; an empty answer means the
    // operator cancelled.
    const QString chosen = FileChooser::saveFileName(nullptr, caption, QStringLiteral("./%1.%2").arg(stamp, suffix), filter);
    if (chosen.isEmpty())
        return;
    const QString name = file.completeBaseName();
    const int first = name.indexOf(QLatin1Char('_'));
    const int second = first >= 0 ? name.indexOf(QLatin1Char('_'), first + 1) : -1;
    // Without an underscore the whole name serves as device text and the channel is 0; "3_4_S"
    // gives "3" and 4. The channel keeps the file name's count from 0 here.
    const QString devText = first >= 0 ? name.left(first) : name;
    const int channel = second > first ? name.mid(first + 1, second - first - 1).toInt() : 0;
    // The path written to is the one copyTarget forms from the choice and the source's identity,
    // so later steps must use the target the dialog reports, not the chosen name.
    m_copy->startCopy(source, LocalFileIdentity::copyTarget(chosen, devText, channel, suffix));
    DownloadFiles::centreOnMainWindow(m_copy);
    m_copy->show();
}

// A saved copy is a kept clip: the kept-clip window lists it.
void LocalInfoWidget::onSlotCopyFinished(const QString &target)
{
    KeepDBInfo keep;
    setStoreText(keep.name, QFileInfo(target).fileName());
    setStoreText(keep.time, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    setStoreText(keep.path, QFileInfo(target).absoluteFilePath());
    // Stored before the signal goes out, so that a list reloading on it already finds the new
    // clip.
    SqlLogDatabase::instance()->insertKeep(keep);
    emit signalRefreshKeepFileList();
}

void LocalInfoWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#c7caca")));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height; without the
    // adjustment the right and bottom edges would fall outside the widget. The layout's margin of
    // 2 keeps the table off this frame.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
