// Return in a text field does a dialog's main action or nothing: it never
// closes a dialog or throws away what was typed. The small dialogs made the
// close button of their title their default button, and Return in any of
// their fields closed them (a group name typed in Group Set was gone, and no
// group made). Every dialog and window with text fields is walked: each field
// is typed into with real keys, then Return pressed in it.
#include "AccessRegisterWidget.h"
#include "AddCruisePointWidget.h"
#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "AddLibraryPage.h"
#include "AddPersonPage.h"
#include "AddPersonWidget.h"
#include "AddViewWidget.h"
#include "AlarmSubscribeSet.h"
#include "CCommon.h"
#include "CustomSplitWidget.h"
#include "EMapEditWidget.h"
#include "ExportConfigWidget.h"
#include "FaceTransportPage.h"
#include "FirstRun.h"
#include "GroupSetWidget.h"
#include "GuestEditWindow.h"
#include "GuestInfoWindow.h"
#include "LibrarySupplementPage.h"
#include "MainWindow.h"
#include "MessageBoxRecorder.h"
#include "ModifyCruisePoint.h"
#include "NodeAccountDialog.h"
#include "PasswordConfirmDialog.h"
#include "PermissionConfigWidget.h"
#include "PersonTransportWidget.h"
#include "PlanConfigWidget.h"
#include "Popwindow.h"
#include "RoleAddWidget.h"
#include "ServiceLifetime.h"
#include "SlaveSelectWidget.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TvWallSelectWidget.h"
#include "TvWallTaskCopyWidget.h"
#include "TvWallWizard.h"
#include "UserAddWidget.h"
#include "lockscreen.h"
#include "TestMain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using PageSlot = void (MainWindow::*)();

// Every page of the main window.
const QList<PageSlot> &returnPages()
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

using DialogMaker = std::function<QWidget *()>;

// A dialog as its page makes it, and the signal its main action emits when
// Return may run it (empty: Return does nothing there). A QDialog accepted
// by Return ran its main action too.
struct FieldDialog
{
    const char *name;
    DialogMaker make;
    const char *mainAction = nullptr;
    // Brings the fields out where the dialog starts without them.
    std::function<void(QWidget *)> prepare = {};
};

QList<FieldDialog> fieldDialogs()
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
        {"first-run administrator", [] { return new FirstRun; }},
        {"user editor", [] { return new UserAddWidget; }},
        {"role editor", [] { return new RoleAddWidget; }},
        {"password confirmation", [] { return new PasswordConfirmDialog; }},
        {"export configuration", [] { return new ExportConfigWidget; }},
        {"e-map editor", [] {
             auto *editor = new EMapEditWidget;
             editor->setAddMode(true);
             return editor;
         }},
        {"alarm subscription", [] { return new AlarmSubscribeSet; }},
        {"TV-wall choice", [] { return new TvWallSelectWidget; }},
        {"sub-station choice", [] { return new SlaveSelectWidget; }},
        {"custom split", [] { return new CustomSplitWidget; }},
        {"save view", [] { return new AddViewWidget; }},
        {"cruise point", [] { return new ModifyCruisePoint; }},
        {"add cruise point", [] { return new AddCruisePointWidget; }},
        {"sub-station wizard", [] { return new SlaveSet; }},
        {"sub-station user", [] { return new SlaveSetAddUserWidget; }},
        {"decoder node account", [] { return new NodeAccountDialog; }},
        {"TV-wall task copy", [] { return new TvWallTaskCopyWidget; }},
        {"TV-wall wizard", [] { return new TvWallWizard; }},
        {"face library supplement", [] { return new LibrarySupplementPage; }},
        {"add face library", [] { return new AddLibraryPage(1); }},
        {"add face person", [] { return new AddPersonPage(1, 0); }},
        {"face transport", [] { return new FaceTransportPage(FaceTransportPage::BatchAdd, 1, QStringLiteral("lib"), QStringLiteral("1")); }},
        {"gate person", [] { return new AddPersonWidget(0); }},
        {"gate permissions", [] { return new PermissionConfigWidget; }},
        {"gate person transport", [] { return new PersonTransportWidget(0, 1); }},
        {"guest editor", [] { return new GuestEditWindow; }},
        {"guest information", [] { return new GuestInfoWindow; }},
        {"organisation name", [] { return new Popwindow; }, "signalName"},
        {"manual pass register", [] { return new AccessRegisterWidget; }},
        {"lock screen", [] { return new lockscreen; }, nullptr,
         [](QWidget *lock) { QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(20, 20)); }},
    };
}

// The fields an operator can type into, in a fixed order: line edits (those
// of editable combo boxes among them), spin, date and time boxes, and lists
// to choose from.
QList<QWidget *> typedFields(QWidget *window)
{
    QList<QWidget *> fields;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (!edit->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                fields << edit;
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            if (!spin->isReadOnly())
                fields << spin;
        } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
            if (!box->isEditable())
                fields << box;
        }
    }
    return fields;
}

QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(field))
        return box->currentText();
    return static_cast<QAbstractSpinBox *>(field)->text();
}

QString pathOf(QWidget *field, QWidget *window)
{
    QStringList names;
    for (QWidget *w = field; w && w != window; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1String(" > "));
}

// Types into the field as an operator does: characters at the end of a line
// edit, a step up in a spin, date or time box, the next entry of a list.
void typeInto(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("12"));
    } else if (qobject_cast<QComboBox *>(field)) {
        QTest::keyClick(field, Qt::Key_Down);
    } else {
        QTest::keyClick(field, Qt::Key_Up);
    }
}

QMetaMethod signalNamed(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name)
            return method;
    }
    return QMetaMethod();
}

} // namespace

class tst_ReturnKeeps : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void returnInAFieldKeepsTheDialog_data();
    void returnInAFieldKeepsTheDialog();
    void returnInAFieldKeepsThePage_data();
    void returnInAFieldKeepsThePage();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ReturnKeeps::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    // A press and its release at one time: a click, however loaded the machine.
    lockscreen::setClock([] { return qint64(0); });
}

void tst_ReturnKeeps::cleanup()
{
    lockscreen::setClock({});
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

void tst_ReturnKeeps::returnInAFieldKeepsTheDialog_data()
{
    QTest::addColumn<int>("row");
    const QList<FieldDialog> all = fieldDialogs();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

void tst_ReturnKeeps::returnInAFieldKeepsTheDialog()
{
    QFETCH(int, row);
    const FieldDialog dialog = fieldDialogs().at(row);
    MessageBoxRecorder boxes;
    QStringList faults;
    int fieldCount = 0;
    for (int at = 0;; ++at) {
        QPointer<QWidget> shown = dialog.make();
        shown->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<QWidget> owned(shown.data());
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (dialog.prepare)
            dialog.prepare(shown);
        const QList<QWidget *> fields = typedFields(shown);
        fieldCount = fields.size();
        if (at >= fields.size())
            break;
        QWidget *field = fields.at(at);
        const QString path = pathOf(field, shown);
        typeInto(field);
        const QString typed = textOf(field);
        std::unique_ptr<QSignalSpy> mainAction;
        if (dialog.mainAction)
            mainAction = std::make_unique<QSignalSpy>(shown.data(), signalNamed(shown, dialog.mainAction));
        auto *asDialog = qobject_cast<QDialog *>(shown.data());
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool ran = (mainAction && !mainAction->isEmpty()) || (asDialog && asDialog->result() == QDialog::Accepted);
        if (!shown || !shown->isVisible()) {
            if (!ran)
                faults << QStringLiteral("%1: Return closed the dialog").arg(path);
        } else if (!ran && textOf(field) != typed) {
            faults << QStringLiteral("%1: \"%2\" became \"%3\"").arg(path, typed, textOf(field));
        }
    }
    QVERIFY2(fieldCount > 0, "no field to type into");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_ReturnKeeps::returnInAFieldKeepsThePage_data()
{
    QTest::addColumn<int>("page");
    for (int i = 0; i < returnPages().size(); ++i)
        QTest::addRow("page %d", i + 1) << i;
}

// The main window's pages: Return in a field never takes the page away or
// empties the field.
void tst_ReturnKeeps::returnInAFieldKeepsThePage()
{
    QFETCH(int, page);
    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> window(new MainWindow);
    window->showMainWidget();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    (window.get()->*returnPages().at(page))();
    QCoreApplication::processEvents();
    QWidget *shown = window->pageStack()->currentWidget();
    QVERIFY(shown);
    QStringList faults;
    const QList<QWidget *> fields = typedFields(window.get());
    for (QWidget *field : fields) {
        if (!field->isVisible())
            continue;
        const QString path = pathOf(field, window.get());
        typeInto(field);
        const QString typed = textOf(field);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A page bar's field goes to the page typed, or the nearest there is,
        // and shows the page it went to.
        const bool goesToPage = field->parentWidget() && field->parentWidget()->inherits("PageBar");
        if (!window->isVisible() || window->pageStack()->currentWidget() != shown)
            faults << QStringLiteral("%1: Return left the page").arg(path);
        else if (!goesToPage && textOf(field) != typed)
            faults << QStringLiteral("%1: \"%2\" became \"%3\"").arg(path, typed, textOf(field));
    }
    qInfo("%s: %d fields", shown->metaObject()->className(), int(fields.size()));
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TAVREX_TEST_MAIN(tst_ReturnKeeps)
#include "tst_returnkeeps.moc"
