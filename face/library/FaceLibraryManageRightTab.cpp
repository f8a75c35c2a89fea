/*
 * Reads a device's face libraries and hands the same list to the library page and the person page.
 * A read is started by a new device selection, by a refresh request from the library page, or by a
 * change signal from CCommon. m_deviceId remembers the last requested device so that the change
 * signal, which brings no id, knows what to read.
 */
#include "FaceLibraryManageRightTab.h"

#include "CCommon.h"
#include "FaceLibraryConfig.h"
#include "KORNET_FACE_LIBRARY.h"
#include "PersonInformationManage.h"
#include "ZMessageBox.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

FaceLibraryManageRightTab::FaceLibraryManageRightTab(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_libraries(new FaceLibraryConfig(m_tabs))
    , m_persons(new PersonInformationManage(m_tabs))
{
    m_tabs->addTab(m_libraries, tr("FaceLibrary Config"));
    m_tabs->addTab(m_persons, tr("PersonInfor Manage"));
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab{width:180;height:40;font:13px;color:#333333;border-style:hidden}"
        "QTabBar::tab:selected{font:bold;border-bottom:2px solid #429be8}"
        "QTabWidget::pane{border-style:hidden;border-top:2px solid #DDDDDD}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    connect(m_libraries, &FaceLibraryConfig::signalRefreshLib, this, &FaceLibraryManageRightTab::slotRefreshDeviceLib);
    connect(CCommon::instance(), &CCommon::signalFaceLibChanged, this, &FaceLibraryManageRightTab::slotLibChanged);
    connect(m_persons, &PersonInformationManage::signalJumpPage, this, &FaceLibraryManageRightTab::slotJumpPage);
}

FaceLibraryManageRightTab::~FaceLibraryManageRightTab() = default;

void FaceLibraryManageRightTab::resetWidget()
{
    m_libraries->setDeviceLibraries(-1, nullptr, 0);
    m_persons->setDeviceLibraries(-1, nullptr, 0);
}

void FaceLibraryManageRightTab::slotRefreshDeviceLib(int nDev)
{
    std::vector<KORNET_FACE_LIBRARY> buffer(kLibraryCapacity);
    int count = 0;
    m_deviceId = nDev;
    // For an id of 0 or below the read is skipped and count stays 0, so both pages are emptied
    // without an error message.
    if (nDev > 0
        && CCommon::instance()->GetFaceLibraries(nDev, buffer.data(), kLibraryCapacity, &count, kLibraryWait) != 0)
        ZMessageBox::showMessage(tr("Get FaceLib Failed"), ZMessageBox::Ok);
    m_libraries->setDeviceLibraries(nDev, buffer.data(), count);
    m_persons->setDeviceLibraries(nDev, buffer.data(), count);
}

// Quieter than slotRefreshDeviceLib: it shows no message when the read fails and renews only the
// library page, leaving the person page as it stands.
void FaceLibraryManageRightTab::slotLibChanged()
{
    if (m_deviceId <= 0)
        return;
    std::vector<KORNET_FACE_LIBRARY> buffer(kLibraryCapacity);
    int count = 0;
    CCommon::instance()->GetFaceLibraries(m_deviceId, buffer.data(), kLibraryCapacity, &count, kLibraryWait);
    m_libraries->setDeviceLibraries(m_deviceId, buffer.data(), count);
}

void FaceLibraryManageRightTab::slotJumpPage()
{
    // The page is switched first because addClickedSlot runs a modal dialog and returns only once
    // that is closed.
    m_tabs->setCurrentWidget(m_libraries);
    m_libraries->addClickedSlot();
}
