/*
 * Lists the log store's kept clips in a table and lets the operator play one, show its folder or
 * delete it. freshData fills the table and m_kept in one loop, so table row i and m_kept entry i
 * describe the same clip. The row buttons do not say which row they sit in: their slots ask
 * senderRow first and work with that index. Both ways of deleting end in freshData, so the window
 * shows what the store then holds.
 */
#include "VideoKeepToWidget.h"

#include "DownloadFiles.h"
#include "DownloadTableLook.h"
#include "FramelessDrag.h"
#include "KeepOperatorWidget.h"
#include "OwnedFolders.h"
#include "ShadowMargin.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "VideoDisplayWidget.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column { FlagColumn, NameColumn, TimeColumn, ButtonColumn, ColumnCount };
} // namespace

VideoKeepToWidget::VideoKeepToWidget(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_close(new QPushButton(this))
    , m_count(new QLabel(this))
    , m_cleanAll(new QPushButton(tr("clean all"), this))
    , m_table(new QTableWidget(0, ColumnCount, this))
    , m_player(new VideoDisplayWidget)
{
    setFixedSize(640, 480);
    setWindowModality(Qt::ApplicationModal);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    setAttribute(Qt::WA_NativeWindow);
    new FramelessDrag(this);
    m_player->setFixedSize(640, 480);

    m_close->setFixedSize(20, 20);
    m_close->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/sysButton/exit); }"
                                          "QPushButton:hover{ image:url(:/sysButton/exit-hover); }"
                                          "QPushButton:pressed{ image:url(:/sysButton/exit-pressed); }"));
    DownloadTableLook::styleTopButton(m_cleanAll, 94, 26);
    DownloadTableLook::apply(m_table);

    auto *title = new QHBoxLayout;
    title->addStretch();
    title->addWidget(m_close);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(10, 5, 10, 0);
    top->addWidget(DownloadTableLook::centredPicture(QStringLiteral(":/download/ok"), this));
    top->addWidget(m_count);
    top->addStretch();
    top->addWidget(m_cleanAll);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(title);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_cleanAll, &QPushButton::clicked, this, &VideoKeepToWidget::onSlotClearAllDownloaded);
    connect(m_player, &VideoDisplayWidget::signalUpdateList, this, &VideoKeepToWidget::freshData);
    freshData();
}

// The player has no parent, which makes it a window of its own and leaves its deletion to this
// destructor. The table is still alive for clearRows, as children go later, in the QWidget
// destructor.
VideoKeepToWidget::~VideoKeepToWidget()
{
    clearRows();
    delete m_player;
}

KeepOperatorWidget *VideoKeepToWidget::rowButtons(int row) const
{
    return qobject_cast<KeepOperatorWidget *>(m_table->cellWidget(row, ButtonColumn));
}

// Empties the table and m_kept together, so that no old index points at a different clip in one of
// them. m_kept owns its records through raw pointers.
void VideoKeepToWidget::clearRows()
{
    DownloadTableLook::clearRows(m_table);
    m_table->clear();
    qDeleteAll(m_kept);
    m_kept.clear();
}

void VideoKeepToWidget::freshData()
{
    clearRows();
    KeepDBInfo filter;
    KeepDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectKeeps(filter, rows, count);
    for (int i = 0; i < count; ++i) {
        // The list needs its own copy: the rows array is given back by releaseRecords right after
        // the loop.
        m_kept.append(new KeepDBInfo(rows[i]));
        addRow(i, rows[i]);
    }
    SqlLogDatabase::releaseRecords(rows, count);
    m_count->setText(tr("total %1").arg(count));
}

// Fills the table alone and leaves m_kept untouched. A row added from outside freshData has no
// record there, so the slots that index m_kept compare with its size first.
void VideoKeepToWidget::addRow(int row, const KeepDBInfo &record)
{
    if (row < 0)
        return;
    m_table->insertRow(row);
    m_table->setCellWidget(row, FlagColumn, DownloadTableLook::centredPicture(QStringLiteral(":/download/videoflag")));
    m_table->setCellWidget(row, NameColumn, DownloadTableLook::centredLabel(storeText(record.name)));
    m_table->setCellWidget(row, TimeColumn, DownloadTableLook::centredLabel(storeText(record.time)));
    auto *buttons = new KeepOperatorWidget(record);
    // Queued, so that the click is finished before the slot runs: the remove slot takes these very
    // buttons out of the table, which must not happen while they are still emitting.
    connect(buttons, &KeepOperatorWidget::onClickedPlayButton, this,
            &VideoKeepToWidget::onSlotToolPlayButtonClicked, Qt::QueuedConnection);
    connect(buttons, &KeepOperatorWidget::onClickedOpenDirButton, this,
            &VideoKeepToWidget::onSlotToolOpenDirButtonClicked, Qt::QueuedConnection);
    connect(buttons, &KeepOperatorWidget::onClickedClearButton, this,
            &VideoKeepToWidget::onSlotToolClearButtonClicked, Qt::QueuedConnection);
    m_table->setCellWidget(row, ButtonColumn, buttons);
}

// Compares the sender with the button widget of each row, so the answer stays right after other
// rows have gone. When a slot is called directly, sender() is null, the loop does not run and the
// result is -1.
int VideoKeepToWidget::senderRow()
{
    const QObject *from = sender();
    for (int row = 0; from && row < m_table->rowCount(); ++row) {
        if (m_table->cellWidget(row, ButtonColumn) == from) {
            m_table->selectRow(row);
            return row;
        }
    }
    return -1;
}

void VideoKeepToWidget::onSlotToolPlayButtonClicked()
{
    const int row = senderRow();
    if (row < 0)
        return;
    const QString path = storeText(rowButtons(row)->record().path);
    const QString suffix = QFileInfo(path).suffix();
    // Pictures are turned away before the file is looked for, so a missing jpg is reported as not
    // being a video rather than as missing.
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp")) {
        ZMessageBox::showMessage(tr("File is not a video!"), ZMessageBox::Ok);
        return;
    }
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    m_player->setDisplayType(VideoDisplayWidget::FilePage);
    m_player->playLocalFile(path);
    DownloadFiles::centreOnMainWindow(m_player);
    m_player->setVisible(!m_player->isVisible());
}

void VideoKeepToWidget::onSlotToolOpenDirButtonClicked()
{
    const int row = senderRow();
    if (row < 0 || row >= m_kept.size())
        return;
    const QString path = storeText(m_kept.at(row)->path);
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    DownloadFiles::reveal(path);
}

// The store row goes; the file goes too when it lies in one of the program's
// own folders (a clip saved elsewhere stays on the disk).
void VideoKeepToWidget::removeClip(const KeepDBInfo &record)
{
    // The store row is deleted whatever becomes of the file, so an entry whose file has already
    // vanished can still be cleared.
    SqlLogDatabase::instance()->deleteKeeps(record);
    const QString path = storeText(record.path);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Owned folders decide first: a file outside them is left exactly as it is.
    OwnedFolders::fileFolders().removeFile(path);
}

void VideoKeepToWidget::onSlotToolClearButtonClicked()
{
    const int row = senderRow();
    if (row >= 0) {
        // senderRow has to run before this, while the buttons are still in the table. With clips
        // 0, 1 and 2 and a click in row 1, table row 1 goes, then m_kept entry 1 is used by
        // removeClip and freed.
        DownloadTableLook::removeRow(m_table, row);
        if (row < m_kept.size()) {
            removeClip(*m_kept.at(row));
            delete m_kept.takeAt(row);
        }
    }
    freshData();
}

void VideoKeepToWidget::onSlotClearAllDownloaded()
{
    DownloadTableLook::clearRows(m_table);
    while (!m_kept.isEmpty()) {
        removeClip(*m_kept.first());
        delete m_kept.takeFirst();
    }
    freshData();
}

void VideoKeepToWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    DownloadTableLook::setColumnShares(m_table, {10, 30, 30});
}

void VideoKeepToWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_margin->paint(painter);
    const int w = width();
    const int h = height();
    // At 640 by 480 the body covers x 5 to 634 and y 5 to 474, over the margin painted before it.
    // The title band then covers y 5 to 37, as a QRect built from two points includes both, and
    // the line follows at 38.
    painter.fillRect(QRect(5, 5, w - 10, h - 10), Qt::white);
    painter.fillRect(QRect(QPoint(5, 5), QPoint(w - 6, 37)), QColor(QStringLiteral("#ebf6fb")));
    painter.setPen(QColor(QStringLiteral("#dae5ea")));
    painter.drawLine(5, 38, w - 6, 38);
}
