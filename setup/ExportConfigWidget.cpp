/*
 * Runs the import and export dialog: it gathers a path and a set of type bits, hands them to a
 * worker object and acts on the signal that ends the work. One worker each reads a chosen
 * archive's header, builds an import and writes an export, and a guarded pointer to each shows
 * what is going on. setReading and setBusy lock the controls meanwhile. While an import or export
 * runs, reject only asks it to cancel, and the worker's end signal closes the dialog.
 */
#include "ExportConfigWidget.h"

#include "AppRestart.h"
#include "ConfigArchiveProbe.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "FileChooser.h"
#include "FramelessDrag.h"
#include "LogText.h"
#include "ReturnKey.h"
#include "PasswordConfirmDialog.h"
#include "SetupLog.h"
#include "ShadowMargin.h"
#include "TextWidth.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Compared with case: "backup.cfg" passes, "backup.CFG" does not.
const QString kSuffix = QStringLiteral(".cfg");

} // namespace

// setMode comes last because it resets the boxes, progress bar and status label, which must all
// exist by then. The close button is created after the title and so lies above it, which matters
// because the title has an opaque background across the full row.
ExportConfigWidget::ExportConfigWidget(QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(this))
    , m_closeButton(new QPushButton(this))
    , m_pathLabel(new QLabel(tr("Path:"), this))
    , m_pathEdit(new QLineEdit(this))
    , m_selectButton(new QPushButton(tr("Select..."), this))
    , m_importButton(new QPushButton(tr("import"), this))
    , m_exportButton(new QPushButton(tr("export"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_progress(new QProgressBar(this))
    , m_status(new QLabel(tr("Reading the file..."), this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere, 30);
    new ReturnKey(this);
    setMinimumSize(270, 140);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    setWindowModality(Qt::ApplicationModal);

    m_pathEdit->setObjectName(QStringLiteral("pathEdit"));
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/sysButton/exit);}"));
    m_title->setFixedHeight(33);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(
        QStringLiteral("QLabel{background-color:rgb(235,246,251);border-bottom:1px solid #dae5ea;}"));
    m_pathLabel->setFixedSize(45, 30);
    m_pathLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pathEdit->setFixedHeight(30);
    TextWidth::fixSize(m_selectButton, 64, 30);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->hide();

    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i) {
        m_boxes[i] = new QCheckBox(tr(ConfigArchive::type(i).box), this);
        m_boxes[i]->setObjectName(QStringLiteral("typeBox%1").arg(i));
        boxes->addWidget(m_boxes[i]);
        // clicked, unlike toggled, is not emitted by setChecked, so the slot can change other
        // boxes without being entered again for each of them.
        connect(m_boxes[i], &QCheckBox::clicked, this, &ExportConfigWidget::onSlotCheckBoxSelectedFunc);
    }
    auto *form = new QGridLayout;
    form->setContentsMargins(50, 20, 50, 20);
    form->addWidget(m_pathLabel, 0, 0);
    form->addWidget(m_pathEdit, 0, 1);
    form->addWidget(m_selectButton, 0, 2);
    form->setRowMinimumHeight(1, 15);
    form->addLayout(boxes, 2, 1);
    form->addWidget(m_progress, 3, 1);
    form->addWidget(m_status, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(50, 10, 50, 10);
    buttons->addStretch();
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(m_cancelButton);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 3, 4, 7);
    outer->addWidget(m_title);
    outer->addSpacing(10);
    outer->addLayout(form);
    outer->addStretch();
    outer->addLayout(buttons);
    outer->addSpacing(30);

    connect(m_selectButton, &QPushButton::clicked, this, &ExportConfigWidget::onSlotChoosePathToSave);
    connect(m_exportButton, &QPushButton::clicked, this, &ExportConfigWidget::onSlotExportConfigFunc);
    connect(m_importButton, &QPushButton::clicked, this, &ExportConfigWidget::onSlotImportConfigFunc);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    setMode(ImportMode);
}

// The pointers turn null when their object is deleted, so a worker that is already gone is not
// deleted twice.
ExportConfigWidget::~ExportConfigWidget()
{
    // Before the progress bar they report to goes.
    delete m_probe;
    delete m_import;
    delete m_export;
}

// Read anew for each import and export, so the working folder must still be the store folder when
// one starts.
QString ExportConfigWidget::storeFolder()
{
    return QDir::currentPath();
}

// Reading is stopped before the fields are cleared, or a late answer would fill in the path and
// boxes again. An unknown mode clears the fields but leaves the title and buttons as they were.
void ExportConfigWidget::setMode(int mode)
{
    stopReading();
    clearSelection();
    m_mode = mode;
    if (mode == ImportMode) {
        m_title->setText(tr("import config"));
        m_importButton->show();
        m_exportButton->hide();
    } else if (mode == ExportMode) {
        m_title->setText(tr("export config"));
        m_exportButton->show();
        m_importButton->hide();
    }
}

// Boxes are enabled as well as unticked, because onArchiveRead disables those whose type the last
// archive lacked.
void ExportConfigWidget::clearSelection()
{
    m_pathEdit->clear();
    for (QCheckBox *box : m_boxes) {
        box->setChecked(false);
        box->setEnabled(true);
    }
}

// Joins the bits of the ticked types, not their indexes, in one number; the callers take 0 as
// nothing chosen.
int ExportConfigWidget::checkedTypes() const
{
    int types = 0;
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i) {
        if (m_boxes[i]->isChecked())
            types |= ConfigArchive::type(i).bit;
    }
    return types;
}

// An export name is shown at once, with the suffix added if needed: "backup" becomes "backup.cfg".
// An import file goes to startReading instead, and its path is shown only after onArchiveRead has
// accepted the header. An empty answer from the chooser changes nothing.
void ExportConfigWidget::onSlotChoosePathToSave()
{
    if (m_mode == ImportMode) {
        const QString file = FileChooser::openFileName(this, tr("Select the config file!"), QStringLiteral("."),
                                                       QStringLiteral("Config Files(*.cfg)"));
        if (file.isEmpty())
            return;
        startReading(file);
    } else if (m_mode == ExportMode) {
        QString file = FileChooser::saveFileName(this, tr("Select the config file!"), QStringLiteral("."),
                                                 QStringLiteral("Config Files(*.cfg)"));
        if (file.isEmpty())
            return;
        if (!file.endsWith(kSuffix))
            file += kSuffix;
        m_pathEdit->setText(file);
    }
}

// Nothing of the file is read here: its header comes from the rebuild
// program, and the dialog shows that it is being read meanwhile.
void ExportConfigWidget::startReading(const QString &archive)
{
    // An earlier reading is dropped first, so only the last chosen file can answer. The signal is
    // connected before start, so that no answer is missed.
    stopReading();
    m_probe = new ConfigArchiveProbe(archive, this);
    connect(m_probe, &ConfigArchiveProbe::read, this, &ExportConfigWidget::onArchiveRead);
    setReading(true);
    m_probe->start();
}

// Can be called with no reading under way: deleting null does nothing, and the controls are simply
// set to their idle state.
void ExportConfigWidget::stopReading()
{
    delete m_probe;
    setReading(false);
}

// The order matters: Qt moves the focus off a widget that is disabled and gives none to a disabled
// one. So the keyboard is held before the controls are locked and given back after they are
// unlocked.
void ExportConfigWidget::setReading(bool reading)
{
    if (reading)
        m_keyboard.hold();
    for (QWidget *control : std::initializer_list<QWidget *>{m_importButton, m_selectButton, m_pathEdit})
        control->setEnabled(!reading);
    if (!reading)
        m_keyboard.giveBack();
    // A range of 0 to 0 makes the bar show activity without a percentage; 0 to 100 is needed again
    // for the progress of an import or export.
    m_progress->setRange(0, reading ? 0 : 100);
    m_progress->setVisible(reading);
    m_status->setVisible(reading);
}

// A refused archive leaves the one chosen before, with its boxes.
void ExportConfigWidget::onArchiveRead(ConfigArchive::Header header, int flags)
{
    // The path is taken while the probe still exists. The probe is the sender of this signal, so
    // it is deleted later, not here; the pointer is cleared at once because a set m_probe blocks
    // an import, and the message boxes below may run for long.
    const QString file = m_probe->archive();
    m_probe->deleteLater();
    m_probe = nullptr;
    setReading(false);
    switch (header) {
    case ConfigArchive::Header::OldVersion:
        ZMessageBox::showMessage(tr("This version don't support old version config file!"), ZMessageBox::Ok);
        return;
    case ConfigArchive::Header::Ok:
        break;
    default:
        ZMessageBox::showMessage(tr("invalid config file!"), ZMessageBox::Ok);
        return;
    }
    // Every type the archive holds starts ticked; the others are unticked and locked.
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i) {
        const bool held = flags & ConfigArchive::type(i).bit;
        m_boxes[i]->setChecked(held);
        m_boxes[i]->setEnabled(held);
    }
    m_pathEdit->setText(file);
}

// Keeps the ticked types consistent. Ticking any box but User also ticks Devices and Groups, and
// AlarmEvent adds AlarmSub. Unticking Devices clears all; unticking Groups clears everything but
// Devices. For example, ticking AlarmEvent in an empty list gives Devices, Groups, AlarmSub and
// AlarmEvent; unticking Groups then leaves Devices alone. User can be ticked by itself. A call
// that does not come from a box is ignored.
void ExportConfigWidget::onSlotCheckBoxSelectedFunc()
{
    auto *sender = qobject_cast<QCheckBox *>(this->sender());
    if (!sender)
        return;
    const bool checked = sender->isChecked();
    const auto setBoxes = [this](std::initializer_list<int> indexes, bool on) {
        for (int i : indexes)
            m_boxes[i]->setChecked(on);
    };
    if (sender == m_boxes[ConfigArchive::Devices] && !checked) {
        for (int i = 0; i < ConfigArchive::kTypeCount; ++i)
            m_boxes[i]->setChecked(false);
    } else if (sender != m_boxes[ConfigArchive::User] && checked) {
        setBoxes({ConfigArchive::Devices, ConfigArchive::Groups}, true);
    }
    if (sender == m_boxes[ConfigArchive::Groups] && !checked)
        setBoxes({ConfigArchive::AlarmSub, ConfigArchive::EventPlan, ConfigArchive::TvWall, ConfigArchive::ViewPlan,
                  ConfigArchive::AlarmEvent, ConfigArchive::User},
                 false);
    if (sender == m_boxes[ConfigArchive::AlarmSub] && checked)
        setBoxes({ConfigArchive::Groups}, true);
    if (sender == m_boxes[ConfigArchive::AlarmEvent] && checked)
        setBoxes({ConfigArchive::Groups, ConfigArchive::AlarmSub}, true);
    if (checkedTypes() == 0 && sender != m_boxes[ConfigArchive::User]) {
        m_boxes[ConfigArchive::Devices]->setChecked(false);
        m_boxes[ConfigArchive::Devices]->setEnabled(true);
    }
}

// Looks at the text only, not at the disk, and tells the user itself what is wrong, so callers
// just return on false.
bool ExportConfigWidget::pathIsValid()
{
    const QString path = m_pathEdit->text();
    if (!path.isEmpty() && path.endsWith(kSuffix))
        return true;
    ZMessageBox::showMessage(tr("the path of config file is invalid!") + QLatin1Char('\n') + fileNameWanted(),
                             ZMessageBox::Ok);
    return false;
}

// The running check comes first, so a second call during an export ends without a message. Only an
// export that includes Devices asks about passwords, and any answer but Yes drops it. The signals
// are connected before start, so neither progress nor the end can be lost.
void ExportConfigWidget::onSlotExportConfigFunc()
{
    if (isExporting() || !pathIsValid())
        return;
    const int types = checkedTypes();
    if (types == 0) {
        ZMessageBox::showMessage(tr("select the type of export data!"), ZMessageBox::Ok);
        return;
    }
    if (!UserRights::check(UserRights::kUserManage))
        return;
    if ((types & ConfigArchive::type(ConfigArchive::Devices).bit)
        && ZMessageBox::showMessage(tr("The archive holds the passwords of the devices. Keep it where only "
                                       "administrators can read it. Export?"),
                                    ZMessageBox::Yes | ZMessageBox::No)
               != ZMessageBox::Yes)
        return;
    delete m_export;
    m_export = new ConfigExport(m_pathEdit->text(), types, storeFolder(), this);
    connect(m_export, &ConfigExport::progress, m_progress, &QProgressBar::setValue);
    connect(m_export, &ConfigExport::finished, this, &ExportConfigWidget::onExportEnded);
    setBusy(true);
    m_export->start();
}

QString ExportConfigWidget::fileNameWanted()
{
    return tr("Give the name of a file ending in .cfg, such as backup.cfg.");
}

// Why an export failed and what to do about it, for the operator; the
// details go to the log.
QString ExportConfigWidget::exportFailure(ConfigArchive::Failure failure)
{
    // Stays empty for a failure without advice of its own; the operator then sees the bare "export
    // failed!".
    QString reason;
    switch (failure) {
    case ConfigArchive::Failure::NotAFile:
        reason = tr("The path names a folder.") + QLatin1Char('\n') + fileNameWanted();
        break;
    case ConfigArchive::Failure::ArchiveDiskFull:
        reason = tr("The disk of the chosen file is full (no space left on the device).\n"
                    "Free some space on it, or choose a file on another disk, and export again.");
        break;
    case ConfigArchive::Failure::SnapshotDiskFull:
        reason = tr("The disk of the temporary folder %1 is full (no space left on the device).\n"
                    "The stores are copied there before they are packed: free some space on it and export again.")
                     .arg(QDir::toNativeSeparators(QDir::tempPath()));
        break;
    default:
        break;
    }
    return reason.isEmpty() ? tr("export failed!") : tr("export failed!") + QLatin1Char('\n') + reason;
}

// The results are read before the pointer is cleared, and the worker, as sender, is deleted later.
// A cancel counts only if the export did not succeed: one that comes too late still ends in the
// success message. The controls are freed before any message is shown.
void ExportConfigWidget::onExportEnded(bool ok, const QString &error)
{
    const bool cancelled = m_export->isCancelled();
    const ConfigArchive::Failure failure = m_export->failure();
    m_export->deleteLater();
    m_export = nullptr;
    setBusy(false);
    if (!ok && cancelled) {
        QDialog::reject();
        return;
    }
    if (!ok) {
        qCWarning(lcSetup).noquote() << "export config:" << logEscaped(error);
        ZMessageBox::showMessage(exportFailure(failure), ZMessageBox::Ok);
        return;
    }
    hide();
    ZMessageBox::showMessage(tr("export successfully!"), ZMessageBox::Ok);
}

// Cancel and the close button stay live: they stop the import or export.
void ExportConfigWidget::setBusy(bool busy)
{
    if (busy)
        m_keyboard.hold();
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_importButton, m_exportButton, m_selectButton, m_pathEdit})
        control->setEnabled(!busy);
    // In import mode the boxes are left alone: enabling them all afterwards would also unlock the
    // types the archive lacks. Ticks changed during an import have no effect on it, as its types
    // were passed at the start.
    if (m_mode == ExportMode) {
        for (QCheckBox *box : m_boxes)
            box->setEnabled(!busy);
    }
    if (!busy)
        m_keyboard.giveBack();
    m_progress->setValue(0);
    m_progress->setVisible(busy);
}

// During an import, Cancel, the close button and Escape stop it; the dialog
// closes once the build has stopped, with every store as it was. During an
// export they stop it and the dialog closes with no file written. While a
// chosen file is read they stop the reading and close the dialog.
void ExportConfigWidget::reject()
{
    // QDialog's close event calls reject and keeps the window open if it is still visible
    // afterwards. Returning here therefore holds the dialog open until onImportBuilt or
    // onExportEnded closes it through QDialog::reject.
    if (isImporting()) {
        m_import->cancel();
        return;
    }
    if (isExporting()) {
        m_export->cancel();
        return;
    }
    stopReading();
    QDialog::reject();
}

// The pointer alone is not enough: a finished import stays in m_import until the next one starts
// or the dialog goes.
bool ExportConfigWidget::isImporting() const
{
    return m_import && m_import->isBuilding();
}

bool ExportConfigWidget::isExporting() const
{
    return m_export && m_export->isRunning();
}

// Everything the import will put in place is unpacked, built and checked,
// away from the GUI thread, before the first live store is touched.
void ExportConfigWidget::startImport(const QString &archive, int types)
{
    // Removes the import left from an earlier try, which onImportBuilt does not delete.
    delete m_import;
    m_import = new ConfigImport(archive, types, storeFolder(), this);
    connect(m_import, &ConfigImport::progress, m_progress, &QProgressBar::setValue);
    connect(m_import, &ConfigImport::built, this, &ExportConfigWidget::onImportBuilt);
    setBusy(true);
    m_import->start();
}

// Cancel is checked before the result, so even a build that succeeded is dropped if the user
// stopped it; no store has been replaced at that point. Only then does replace swap the files.
// Each way out emits importEnded once, with true only when the swap succeeded and just before the
// restart is requested.
void ExportConfigWidget::onImportBuilt(bool ok, const QString &error)
{
    setBusy(false);
    if (m_import->isCancelled()) {
        emit importEnded(false);
        QDialog::reject();
        return;
    }
    if (!ok) {
        qCWarning(lcSetup).noquote() << "import config refused:" << logEscaped(error);
        ZMessageBox::showMessage(tr("invalid config file!"), ZMessageBox::Ok);
        emit importEnded(false);
        return;
    }
    QString failure;
    if (!m_import->replace(&failure)) {
        qCWarning(lcSetup).noquote() << "import config:" << logEscaped(failure);
        ZMessageBox::showMessage(tr("import failed!"), ZMessageBox::Ok);
        emit importEnded(false);
        return;
    }
    hide();
    emit importEnded(true);
    AppRestart::request();
}

// Refuses while a header is still being read, since the path and boxes would belong to the file
// chosen before. The password is asked last, after the user has agreed to overwrite and restart. A
// return from here emits no importEnded, because nothing has started.
void ExportConfigWidget::onSlotImportConfigFunc()
{
    if (isImporting() || isExporting() || m_probe || !pathIsValid())
        return;
    const int types = checkedTypes();
    if (types == 0) {
        ZMessageBox::showMessage(tr("select the type of import data!"), ZMessageBox::Ok);
        return;
    }
    if (!UserRights::check(UserRights::kUserManage))
        return;
    if (ZMessageBox::showMessage(tr("import will cover the old config and restart,continue?"),
                                 ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (!PasswordConfirmDialog::confirm(this))
        return;
    startImport(m_pathEdit->text(), types);
}

// The shadow goes first and the white body over its inner part. The one pixel pen adds a column
// and a row, so at width 270 the white covers x 5 to 265, which fits the layout's margins of 5 and
// 4.
void ExportConfigWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const int s = 5;
    m_margin->paint(painter);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRect(rect().adjusted(s, s, -s, -s));
}

// The close button is in no layout and has to follow the right edge by hand: at width 270 it sits
// at x 240.
void ExportConfigWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_closeButton->move(width() - 30, 5);
}
