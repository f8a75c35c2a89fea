/*
 * Runs one import, export or batch add as a task on the device and shows its progress. slotOK
 * starts the task or stops the running one; startTask fills the request, obtains a handle and sets
 * it running, and SlotDeviceNotify follows the reports until failure or the end. A positive
 * m_handle marks a running task, and the button, the notices, closing and destruction all go by
 * it. m_accepted decides whether closing ends the dialog with result 1, which tells the caller
 * that something may have changed.
 */
#include "FaceTransportPage.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "FramelessDrag.h"
#include "FaceText.h"
#include "FileChooser.h"
#include "IAddRefAble.h"
#include "KORNET_FACELIB_TRANSFER.h"
#include "KORNET_FACE_BATCH_ADD.h"
#include "LogicMdlCode.h"
#include "FaceDialogs.h"
#include "MyPushButton.h"
#include "TextWidth.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cstring>

using FaceDialogs::formLabel;
using FaceDialogs::message;

FaceTransportPage::FaceTransportPage(int mode, int deviceId, const QString &libraryName,
                                     const QString &libraryId, QWidget *parent)
    : ShadowPop(parent, true)
    , m_mode(mode)
    , m_deviceId(deviceId)
    , m_libraryName(libraryName)
    , m_libraryId(libraryId)
    , m_target(new QLineEdit(libraryName, this))
    , m_path(new QLineEdit(this))
    , m_browse(new MyPushButton(tr("Browse"), this))
    , m_progress(new QProgressBar(this))
    , m_start(new MyPushButton(tr("Start"), this))
    , m_naming(new QComboBox(this))
{
    resize(500, 200);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    m_path->setObjectName(QStringLiteral("path"));
    m_browse->setObjectName(QStringLiteral("browse"));
    m_start->setObjectName(QStringLiteral("start"));
    m_naming->setObjectName(QStringLiteral("naming"));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_target->setReadOnly(true);
    m_target->setStyleSheet(QStringLiteral("border:none;"));
    m_path->setReadOnly(true);
    TextWidth::fixSize(m_browse, 70, 22);
    TextWidth::fixSize(m_start, 70, 22);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setFormat(QStringLiteral("%v/%m = %p%"));
    m_progress->setValue(0);
    m_naming->addItems({tr("Picture Name"), tr("Subfolder Name")});
    m_naming->setStyleSheet(QStringLiteral("QComboBox{border:1px solid #bbbbbb;}QComboBox::drop-down{width:12px;}"));

    auto *grid = new QGridLayout;
    grid->setAlignment(Qt::AlignCenter);
    grid->addWidget(formLabel(tr("Target FaceLibrary:"), this), 0, 0);
    grid->addWidget(m_target, 0, 1);
    grid->addWidget(formLabel(tr("Path"), this), 1, 0);
    grid->addWidget(m_path, 1, 1, 1, 2);
    grid->addWidget(m_browse, 1, 3);
    // Batch add uses row 2 for the naming choice, which pushes the progress line down to row 3.
    int progressRow = 2;
    if (mode == BatchAdd) {
        setTitle(tr("Batch Add Face"));
        grid->setContentsMargins(10, 10, 20, 10);
        grid->addWidget(formLabel(tr("Naming Pattern"), this), 2, 0);
        grid->addWidget(m_naming, 2, 1, 1, 2);
        progressRow = 3;
    } else {
        setTitle(mode == Import ? tr("Import Face Library") : tr("Export Face Library"));
        grid->setContentsMargins(10, 10, 10, 10);
        m_naming->hide();
    }
    grid->addWidget(formLabel(tr("Progress"), this), progressRow, 0);
    grid->addWidget(m_progress, progressRow, 1, 1, 2);
    grid->addWidget(m_start, progressRow, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    layout->addLayout(grid);

    connect(m_browse, &QPushButton::clicked, this, &FaceTransportPage::browseBtnClicked);
    connect(m_start, &QPushButton::clicked, this, &FaceTransportPage::slotOK);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &FaceTransportPage::SlotDeviceNotify);
    new FramelessDrag(this);
}

FaceTransportPage::~FaceTransportPage()
{
    // A task must not outlive its dialog.
    if (m_handle > 0)
        runTask(m_handle, 0);
}

// The notice kind that reports progress for this mode; SlotDeviceNotify drops the other kinds. The
// default branch stands for BatchAdd.
int FaceTransportPage::progressCode() const
{
    switch (m_mode) {
    case Import: return LM_FACELIB_IMPORT_PROGRESS;
    case Export: return LM_FACELIB_EXPORT_PROGRESS;
    default: return LM_BATCH_ADD_PROGRESS;
    }
}

// Passes run to the call that matches the mode: 1 sets a prepared task going, 0 ends it. The
// handle must come from the start call of the same mode.
int FaceTransportPage::runTask(int handle, int run)
{
    CCommon *common = CCommon::instance();
    switch (m_mode) {
    case Import: return common->ImportFaceLibData(m_deviceId, handle, run);
    case Export: return common->ExportFaceLibData(m_deviceId, handle, run);
    default: return common->BatchAddPersonData(m_deviceId, handle, run);
    }
}

void FaceTransportPage::browseBtnClicked()
{
    QString path;
    if (m_mode == Import)
        path = FileChooser::openFileName(this, tr("Chose FaceLib File"), QStringLiteral("/"),
                                         QStringLiteral("FaceLib(*.face *.FACE)"));
    else if (m_mode == Export)
        path = FileChooser::saveFileName(this, tr("Save FaceLib File"), QStringLiteral("/"),
                                         QStringLiteral("FaceLib(*.face *.FACE)"));
    else
        path = FileChooser::existingFolder(this, tr("Chose Folder"), QString());
    // An empty result is stored as well, which is why slotOK tests the field again after calling
    // this.
    m_path->setText(path);
}

// Writes the chosen path into a fixed request field as GBK bytes, or shows a message and returns
// false with the field untouched. The length is checked after conversion because a Chinese
// character takes two bytes in GBK. A field of 260 bytes, for example, takes a path of up to 259.
bool FaceTransportPage::fillPath(char *field, int size)
{
    QByteArray bytes;
    if (!FaceText::gbkPath(m_path->text(), &bytes)) {
        message(tr("The path has characters the device cannot take; choose another name!"));
        return false;
    }
    // A cut path would name another file or folder.
    if (bytes.size() > size - 1) {
        message(tr("The path is too long!"));
        return false;
    }
    // Zeroing the whole field first supplies the terminator, since the copy below brings only the
    // path bytes.
    std::memset(field, 0, size_t(size));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}

void FaceTransportPage::startTask()
{
    CCommon *common = CCommon::instance();
    int handle = 0;
    if (m_mode == BatchAdd) {
        // Set before the task starts, so closing after any batch attempt gives result 1, even if
        // it was stopped midway with some persons already added. Import and export set it only on
        // completion.
        m_accepted = true;
        KORNET_FACE_BATCH_ADD request;
        std::memset(&request, 0, sizeof request);
        FaceText::setId(request.szLibId, m_libraryId);
        if (!fillPath(request.szFolderPath, int(sizeof request.szFolderPath)))
            return;
        // The index follows the order of addItems in the constructor: 0 is Picture Name, 1 is
        // Subfolder Name.
        request.nNamingPattern = m_naming->currentIndex();
        handle = common->StartBatchAddPerson(m_deviceId, &request);
        if (handle > 0)
            m_progress->setFormat(QStringLiteral("%v/%m = %p%"));
    } else {
        KORNET_FACELIB_TRANSFER request;
        std::memset(&request, 0, sizeof request);
        FaceText::setId(request.szLibId, m_libraryId);
        if (!fillPath(request.szFilePath, int(sizeof request.szFilePath)))
            return;
        handle = m_mode == Import ? common->StartFaceLibImport(m_deviceId, &request)
                                  : common->StartFaceLibExport(m_deviceId, &request);
        if (handle > 0)
            m_progress->setFormat(QStringLiteral("%vKB/%mKB = %p%"));
    }
    // Starting takes two steps: the start call only yields a handle, and this call sets the task
    // running. If that is refused, the task is ended and the handle zeroed, so both kinds of
    // failure meet in the branch below.
    if (handle > 0 && runTask(handle, 1) < 0) {
        runTask(handle, 0);
        handle = 0;
    }
    if (handle <= 0) {
        m_handle = 0;
        message(tr("Operate Failed!"));
        return;
    }
    // Stored only once the task is running, so a failed start never leaves the page looking busy.
    m_handle = handle;
    m_done = 0;
    m_total = 0;
    m_start->setText(tr("Stop"));
}

// Ends the task and returns the page to its idle state; also used after a normal finish or a
// reported failure. With m_handle at 0, late reports of the old task are ignored. m_done and
// m_total stay until the next start.
void FaceTransportPage::stopTask()
{
    runTask(m_handle, 0);
    m_handle = 0;
    m_start->setText(tr("Start"));
    m_progress->reset();
}

void FaceTransportPage::slotOK(bool)
{
    if (m_handle > 0) {
        // Stopped by the operator before the end: what was done stays.
        const int done = m_done;
        const int total = m_total;
        // Stopping comes before the message, so a report arriving while the message is up no
        // longer matches a running task.
        stopTask();
        if (m_mode == BatchAdd)
            message(tr("Batch Add Person Stopped! %1 of %2 pictures were added.").arg(done).arg(total));
        else if (m_mode == Import)
            message(tr("Import Face Library Stopped! The persons read so far were added."));
        else
            message(tr("Export Face Library Stopped! No file was written."));
        return;
    }
    // Import and batch add change the box's persons.
    if (m_mode != Export && !UserRights::check(UserRights::kResources))
        return;
    // With no path yet, Start opens the chooser itself and gives up quietly if the field is still
    // empty afterwards.
    if (m_path->text().isEmpty()) {
        browseBtnClicked();
        if (m_path->text().isEmpty())
            return;
    }
    startTask();
}

void FaceTransportPage::SlotDeviceNotify(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    // Created ahead of the filter below, so its destructor also runs for notices that are ignored.
    const AddRefHolder<DEVICENOTICE> hold(notice);
    // A device id that is not a number converts to 0 and so cannot match a positive m_deviceId.
    if (m_handle <= 0 || notice->nKind != progressCode() || notice->strDevId.toInt() != m_deviceId
        || notice->nParam0 != m_handle)
        return;
    // For these notices nWindow carries the amount done and nExtra60 the total: pictures for a
    // batch add, bytes for a file transfer.
    const int done = notice->nWindow;
    const int total = notice->nExtra60;
    // Zero of zero is the failure report. It must be tested before the comparison of done with
    // total further down, which it would also satisfy and so be announced as a success.
    if (done == 0 && total == 0) {
        message(m_mode == Import   ? tr("Import Face Library Failed!")
                : m_mode == Export ? tr("Export Face Library Failed!")
                                   : tr("Batch Add Person Failed!"));
        stopTask();
        return;
    }
    m_done = done;
    m_total = total;
    if (m_mode == BatchAdd) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
    } else {
        // Shown in KB to match the format set in startTask: 2621440 of 5242880 bytes becomes
        // 2560KB/5120KB = 50%.
        m_progress->setRange(0, total / 1024);
        m_progress->setValue(done / 1024);
    }
    // Compares the raw amounts, not the KB values: 1024 of 2047 bytes shows as 1KB of 1KB but is
    // not finished.
    if (done == total) {
        message(m_mode == Import   ? tr("Import Face Library Succeed!")
                : m_mode == Export ? tr("Export Face Library Succeed!")
                                   : tr("Batch Add Person Succeed!"));
        if (m_mode != BatchAdd)
            m_accepted = true;
        stopTask();
    }
}

void FaceTransportPage::closeEvent(QCloseEvent *event)
{
    // The task is ended first, as both ways of closing below would otherwise leave it running
    // behind a closed page.
    if (m_handle > 0)
        stopTask();
    if (m_accepted) {
        event->accept();
        // Makes exec return 1, the value FaceLibraryConfig::transfer checks before it asks for a
        // refresh.
        done(1);
        return;
    }
    ShadowPop::closeEvent(event);
}
