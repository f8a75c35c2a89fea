#pragma once

// The main window's pages, and the dialogs and small windows the pages open,
// each made as its page makes it, for the checks that walk every one of them.
// Needs the main window's libraries.

#include "AccessRegisterWidget.h"
#include "AddCruisePointWidget.h"
#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "AddLibraryPage.h"
#include "AddPersonPage.h"
#include "AddPersonWidget.h"
#include "AddViewWidget.h"
#include "AlarmParameterList.h"
#include "AlarmSubscribeSet.h"
#include "AlarmVideoPage.h"
#include "BusyWidget.h"
#include "CustomSplitWidget.h"
#include "DownloadProgressDialog.h"
#include "EMapEditWidget.h"
#include "ExportConfigWidget.h"
#include "FaceTransportPage.h"
#include "FirstRun.h"
#include "GroupSetWidget.h"
#include "GuestEditWindow.h"
#include "HCalendarWidget.h"
#include "MainWindow.h"
#include "LibrarySupplementPage.h"
#include "LinkPtzWidget.h"
#include "LoginWindow.h"
#include "ModifyCruisePoint.h"
#include "NVDConfigWidget.h"
#include "NodeAccountDialog.h"
#include "PasswordConfirmDialog.h"
#include "PermissionConfigWidget.h"
#include "PersonTransportWidget.h"
#include "Picwindow.h"
#include "Popwindow.h"
#include "PushVideoWindow.h"
#include "QueryDetail.h"
#include "RefuseAccessWidget.h"
#include "RoleAddWidget.h"
#include "SkinChooseWidget.h"
#include "SlaveSelectWidget.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "TvWallSelectWidget.h"
#include "TvWallTaskCopyWidget.h"
#include "UserAddWidget.h"
#include "lockscreen.h"

#include <QList>
#include <QtTest>

#include <functional>
#include <memory>

namespace ClientWindows {

struct Dialog
{
    const char *name;
    std::function<QWidget *()> make;
    // Brings out the parts a dialog starts without, once it shows.
    std::function<void(QWidget *)> prepare = {};
};

// The lock screen shows its form once clicked; its tests make the click one
// whatever the time between press and release (lockscreen::setClock).
inline void unfold(QWidget *lock)
{
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(20, 20));
}

// The configuration archive's dialog in one of its modes, at the size the
// setup page opens it.
inline QWidget *archiveDialog(int mode)
{
    auto *archive = new ExportConfigWidget;
    archive->setMode(mode);
    archive->resize(500, 400);
    return archive;
}

using PageSlot = void (MainWindow::*)();

// Every page of the main window, as its title bar or home page opens it.
inline const QList<PageSlot> &pages()
{
    static const QList<PageSlot> all = {
        &MainWindow::showHome, &MainWindow::showReal1, &MainWindow::showEventCenter, &MainWindow::showPlayback,
        &MainWindow::showEventDeal, &MainWindow::showPlanConfig, &MainWindow::showAlarmSubscription,
        &MainWindow::showResourceManage, &MainWindow::showVistorDlgSlot, &MainWindow::showProfileDlgSlot,
        &MainWindow::onSlotShowRealtimeVerifyDialog, &MainWindow::onSlotShowSearchVerifyDialog,
        &MainWindow::onSlotShowGateGuardDialog, &MainWindow::showUserManageDlg, &MainWindow::showBasicSetupDlg,
        &MainWindow::showSlaveSetup, &MainWindow::showVersionSetupDlg, &MainWindow::showEmap,
    };
    return all;
}

inline QList<Dialog> dialogs()
{
    return {
        {"group set", [] {
             auto *group = new GroupSetWidget;
             group->setMode(GroupSetWidget::AddMode, 0);
             return group;
         }},
        {"device editor", [] {
             auto *editor = new AddDevicePage;
             editor->setDeviceType(1);
             editor->setMode(DeviceEditDialog::AddMode, 0);
             return editor;
         }},
        {"gate device editor", [] {
             auto *editor = new AddGateGuard;
             editor->setMode(DeviceEditDialog::AddMode, 0);
             return editor;
         }},
        {"login", [] { return new LoginWindow; }},
        {"first-run administrator", [] { return new FirstRun; }},
        {"user editor", [] { return new UserAddWidget; }},
        {"role editor", [] { return new RoleAddWidget; }},
        {"password confirmation", [] { return new PasswordConfirmDialog; }},
        {"import configuration", [] { return archiveDialog(ExportConfigWidget::ImportMode); }},
        {"export configuration", [] { return archiveDialog(ExportConfigWidget::ExportMode); }},
        {"e-map editor", [] {
             auto *editor = new EMapEditWidget;
             editor->setAddMode(true);
             return editor;
         }},
        {"alarm subscription",
         [] {
             auto *set = new AlarmSubscribeSet;
             set->setTitle(QCoreApplication::translate("AlarmSubscribeTable", "Set the parameter area"));
             return set;
         },
         // A channel's first subscription: one row, nothing chosen yet.
         [](QWidget *set) { static_cast<AlarmSubscribeSet *>(set)->parameterList()->setParameters({}, 1); }},
        {"TV-wall choice", [] { return new TvWallSelectWidget; }},
        {"sub-station choice", [] { return new SlaveSelectWidget; }},
        {"event push video", [] { return new PushVideoWindow; }},
        {"PTZ link", [] { return new LinkPtzWidget; }},
        {"custom split", [] { return new CustomSplitWidget; }},
        {"save view", [] { return new AddViewWidget; }},
        {"cruise point", [] { return new ModifyCruisePoint; }},
        {"add cruise point", [] { return new AddCruisePointWidget; }},
        {"sub-station wizard", [] {
             auto *wizard = new SlaveSet;
             wizard->setTitle(QCoreApplication::translate("SlaveTable", "Sub-station Config"));
             return wizard;
         }},
        {"sub-station user", [] { return new SlaveSetAddUserWidget; }},
        {"decoder configuration", [] { return new NVDConfigWidget; }},
        {"decoder node account", [] { return new NodeAccountDialog; }},
        {"TV-wall task copy", [] { return new TvWallTaskCopyWidget; }},
        {"face alarm video", [] { return new AlarmVideoPage; }},
        {"face library supplement", [] { return new LibrarySupplementPage; }},
        {"add face library", [] { return new AddLibraryPage(1); }},
        {"add face person", [] { return new AddPersonPage(1, 0); }},
        {"face batch add", [] {
             return new FaceTransportPage(FaceTransportPage::BatchAdd, 1, QStringLiteral("lib"), QStringLiteral("1"));
         }},
        {"gate person", [] { return new AddPersonWidget(0); }},
        {"gate pass detail", [] { return new QueryDetail; }},
        {"gate permissions", [] { return new PermissionConfigWidget; }},
        {"gate person transport", [] { return new PersonTransportWidget(0, 1); }},
        {"guest editor", [] { return new GuestEditWindow; }},
        {"guest picture", [] { return new Picwindow; }},
        {"organisation name", [] { return new Popwindow; }},
        {"manual pass register", [] { return new AccessRegisterWidget; }},
        {"refuse pass", [] { return new RefuseAccessWidget; }},
        {"download progress", [] { return new DownloadProgressDialog; }},
        {"skin chooser", [] { return new SkinChooseWidget; }},
        {"calendar", [] { return new HCalendarWidget; }},
        {"busy indicator", [] { return new BusyWidget; }},
        {"lock screen", [] { return new lockscreen; }, unfold},
    };
}

// The dialog made, shown and prepared, kept when it closes; null when it
// never showed.
inline std::unique_ptr<QWidget> shown(const Dialog &dialog)
{
    std::unique_ptr<QWidget> made(dialog.make());
    made->setAttribute(Qt::WA_DeleteOnClose, false);
    made->show();
    if (!QTest::qWaitForWindowExposed(made.get()))
        return nullptr;
    if (dialog.prepare)
        dialog.prepare(made.get());
    QCoreApplication::processEvents();
    return made;
}

// The rows of a check over every page, then every dialog: the int column
// "row" that open() takes.
inline void addRows()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < pages().size(); ++i)
        QTest::addRow("page %d", i + 1) << i;
    const QList<Dialog> all = dialogs();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << int(pages().size() + i);
}

// Opens the row's page in a main window of its own, or its dialog, and hands
// the window to the check; the window goes afterwards.
inline void open(int row, const std::function<void(QWidget *)> &check)
{
    if (row < pages().size()) {
        std::unique_ptr<MainWindow> window(new MainWindow);
        window->showMainWidget();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        (window.get()->*pages().at(row))();
        QCoreApplication::processEvents();
        check(window.get());
        window->hide();
        return;
    }
    const Dialog dialog = dialogs().at(row - pages().size());
    const std::unique_ptr<QWidget> made = shown(dialog);
    QVERIFY2(made, dialog.name);
    check(made.get());
}

} // namespace ClientWindows
