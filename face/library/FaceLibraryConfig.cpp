/*
 * Shows the face libraries of one device and runs the operations on them. setDeviceLibraries keeps
 * a copy of the records and builds the table from it; the row buttons come back as signals
 * carrying a library id, which record() looks up in that copy. Changes go to the device through
 * CCommon, after which signalRefreshLib asks for a new list rather than rows being patched here.
 * Because a dialog or a refresh can replace the copy, record pointers are good only until the next
 * setDeviceLibraries.
 */
#include "FaceLibraryConfig.h"

#include "AddLibraryPage.h"
#include "CCommon.h"
#include "FaceLibraryInfoTable.h"
#include "FaceText.h"
#include "FaceTransportPage.h"
#include "FaceDialogs.h"
#include "MyPushButton.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

using FaceDialogs::message;

FaceLibraryConfig::FaceLibraryConfig(QWidget *parent)
    : QWidget(parent)
    , m_add(new MyPushButton(tr("Add"), this))
    , m_delete(new MyPushButton(tr("Delete"), this))
    , m_table(new FaceLibraryInfoTable(this))
{
    m_add->setObjectName(QStringLiteral("add"));
    m_delete->setObjectName(QStringLiteral("delete"));
    auto *title = new QLabel(tr("FaceLibrary Information"), this);
    title->setStyleSheet(QStringLiteral("color:#333333"));
    QFont font = title->font();
    font.setPixelSize(12);
    title->setFont(font);
    m_add->setFixedSize(70, 22);
    m_delete->setFixedSize(70, 22);
    auto *row = new QHBoxLayout;
    row->addWidget(title);
    row->addStretch();
    row->addWidget(m_add);
    row->addWidget(m_delete);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 5);
    layout->addLayout(row);
    layout->addWidget(m_table);
    connect(m_add, &QPushButton::clicked, this, &FaceLibraryConfig::addClickedSlot);
    connect(m_delete, &QPushButton::clicked, this, &FaceLibraryConfig::delClickedSlot);
    connect(m_table, &FaceLibraryInfoTable::signalDeleteLib, this, &FaceLibraryConfig::slotDeleteLib);
    connect(m_table, &FaceLibraryInfoTable::signalModifyLib, this, &FaceLibraryConfig::slotModifyLib);
    connect(m_table, &FaceLibraryInfoTable::signalImportLib, this, &FaceLibraryConfig::slotImportLib);
    connect(m_table, &FaceLibraryInfoTable::signalExportLib, this, &FaceLibraryConfig::slotExportLib);
    // Face libraries are resources (0x100).
    UserRights::enableWith(m_add, UserRights::kResources);
    UserRights::enableWith(m_delete, UserRights::kResources);
}

FaceLibraryConfig::~FaceLibraryConfig() = default;

void FaceLibraryConfig::setDeviceLibraries(int deviceId, const KORNET_FACE_LIBRARY *records, int count)
{
    // Clearing comes before the check on records, so a null pointer or a count of 0 leaves an
    // empty page that still remembers deviceId. With an id of 0 or below, addClickedSlot then
    // refuses to add.
    m_table->clearTable();
    m_deviceId = deviceId;
    m_records.clear();
    if (!records || count <= 0)
        return;
    for (int i = 0; i < count; ++i)
        m_records.append(records[i]);
    // qAsConst keeps the range loop from detaching the list, which would copy the records.
    for (const KORNET_FACE_LIBRARY &r : qAsConst(m_records))
        m_table->addLibraryRow(r);
    m_table->slotItemChecked(0, false);
}

// Returns a pointer into m_records, or null when no record has this id. The next
// setDeviceLibraries clears the list and leaves the pointer dangling, so look the record up again
// after anything that can refresh.
KORNET_FACE_LIBRARY *FaceLibraryConfig::record(const QString &id)
{
    for (KORNET_FACE_LIBRARY &r : m_records) {
        if (FaceText::id(r.szLibId) == id)
            return &r;
    }
    return nullptr;
}

void FaceLibraryConfig::addClickedSlot()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (m_deviceId <= 0) {
        message(tr("No device is selected,Please select again!"));
        return;
    }
    // With 31 rows one more library may be added; with 32 the request ends here, before the dialog
    // opens.
    if (m_table->rowCount() >= kMaxLibraries) {
        message(tr("The number of FaceLib can't greater than 32 !"));
        return;
    }
    auto dialog = std::make_unique<AddLibraryPage>(m_deviceId);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (dialog->exec() != 1)
        return;
    // The right may have gone while the dialog was open.
    if (!UserRights::check(UserRights::kResources))
        return;
    KORNET_FACE_LIBRARY library;
    dialog->getLibraryInfo(&library);
    // The record's own szLibId doubles as the buffer handed over with its size. It is read back
    // below to find the new row, and a negative result means failure.
    if (CCommon::instance()->AddFaceLibrary(m_deviceId, &library, library.szLibId, int(sizeof library.szLibId)) < 0) {
        message(tr("Add FaceLib Failed!"));
        return;
    }
    // The id is about to be read as a string, so the last byte is forced to a terminator in case
    // the field was filled to its end.
    library.szLibId[sizeof library.szLibId - 1] = '\0';
    // The refresh has to come before the selection: the connected slot runs directly within this
    // emit and rebuilds the table, and only then can a row with the new id exist.
    emit signalRefreshLib(m_deviceId);
    m_table->selectRowByKey(FaceText::id(library.szLibId));
}

void FaceLibraryConfig::delClickedSlot()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const bool removed = m_table->removeTicked(
        tr("No FaceLib is selected,please select again!"), tr("Sure to delete selected FaceLib?"),
        [this](const QString &id) {
            // The converted id needs a named variable so that the pointer from constData stays
            // valid during the call.
            const QByteArray text = id.toLocal8Bit();
            CCommon::instance()->DeleteFaceLibrary(m_deviceId, text.constData());
        });
    if (removed)
        emit signalRefreshLib(m_deviceId);
}

void FaceLibraryConfig::slotDeleteLib(QString str)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (ZMessageBox::showMessage(tr("Sure to delete this FaceLib?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    const QByteArray text = str.toLocal8Bit();
    if (CCommon::instance()->DeleteFaceLibrary(m_deviceId, text.constData()) < 0)
        message(tr("Delete FaceLib Failed!"));
    // Emitted after a failure too, so the table goes back to what the device reports.
    emit signalRefreshLib(m_deviceId);
}

void FaceLibraryConfig::slotModifyLib(QString str)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    // This pointer serves only to fill the dialog. It is not used after exec, where the list may
    // have been rebuilt.
    const KORNET_FACE_LIBRARY *shown = record(str);
    if (!shown)
        return;
    auto dialog = std::make_unique<AddLibraryPage>(m_deviceId);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setLibraryInfo(*shown);
    if (dialog->exec() != 1)
        return;
    // The list may have been read again while the dialog ran.
    KORNET_FACE_LIBRARY *kept = record(str);
    if (!kept)
        return;
    if (!UserRights::check(UserRights::kResources))
        return;
    dialog->getLibraryInfo(kept);
    if (CCommon::instance()->ModifyFaceLibrary(m_deviceId, kept) < 0) {
        message(tr("Modify FaceLib Failed!"));
        return;
    }
    // The refresh replaces m_records, so kept must not be touched after this line; the row is
    // selected again by the id string instead.
    emit signalRefreshLib(m_deviceId);
    m_table->selectRowByKey(str);
}

// Common part of import and export. The record supplies only the library name, read before the
// dialog runs, so no pointer into m_records is needed afterwards. Only an import that ends with
// result 1 asks for a refresh, since an export leaves the library as it was.
void FaceLibraryConfig::transfer(int mode, const QString &id)
{
    const KORNET_FACE_LIBRARY *kept = record(id);
    if (!kept)
        return;
    auto dialog = std::make_unique<FaceTransportPage>(mode, m_deviceId, FaceText::gbk(kept->szLibName), id);
    dialog->setWindowModality(Qt::ApplicationModal);
    const int result = dialog->exec();
    if (mode == FaceTransportPage::Import && result == 1)
        emit signalRefreshLib(m_deviceId);
}

void FaceLibraryConfig::slotImportLib(QString str)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    transfer(FaceTransportPage::Import, str);
}

void FaceLibraryConfig::slotExportLib(QString str)
{
    transfer(FaceTransportPage::Export, str);
}
