/*
 * Drives the gate person pages and dialogs from the outside: adding, editing, searching and
 * deleting persons, setting access periods, and moving persons to and from a folder, all against
 * simulated terminals held in FerolaTest. A test typically stores persons or files first, works
 * the page or a dialog by clicks or slot calls, and then reads the simulated terminal, its call
 * log and the recorded message boxes. Modal dialogs block the call that opens them, so driveModal
 * works them from a timer, while picture reading is waited for by polling the dialog's loading
 * state. The page exists only after openPage, and pickDevice, search and the export, import and
 * add helpers need it.
 */
#include "AddPersonWidget.h"
#include "ReadingSign.h"
#include "BusyWidget.h"
#include "CheckBox.h"
#include "ClickedLabel.h"
#include "DeviceTree.h"
#include "FaceLibraryManageTreeWidget.h"
#include "FileChooser.h"
#include "GateManage.h"
#include "GateManageRightWidget.h"
#include "PageBar.h"
#include "GatePagesFixture.h"
#include "GatePersonKey.h"
#include "GatePersonTable.h"
#include "PicturesLoading.h"
#include "UserRights.h"
#include "LayoutPushButton.h"
#include "OperateButton.h"
#include "MessageBoxRecorder.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "PermissionConfigWidget.h"
#include "PersonOperateButton.h"
#include "PersonTransportWidget.h"
#include "TreeProbe.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using F = GatePagesFixture;

// The part of a terminal's person record that the tests compare, with the faces counted instead of
// listed.
struct StoredPerson
{
    QString id;
    QString name;
    QString ic;
    // Filled by storedPersons, which counts the terminal's faces that carry this person's id.
    int faces = 0;
};

// Reads the simulated terminal itself, not the page, so a test sees what was stored and not what
// is displayed. The result is a copy of that moment; after another action it has to be called
// again.
QList<StoredPerson> storedPersons(int device)
{
    const FerolaTest::Terminal t = FerolaTest::terminal(F::addressOf(device), 8090);
    QList<StoredPerson> out;
    for (const FerolaTest::Person &p : t.persons) {
        StoredPerson s{p.id, p.name, p.icNumber, 0};
        // Faces are kept apart from persons and name their owner by id. A person whose id two
        // faces carry ends with 2, one without faces stays at 0.
        for (const FerolaTest::Face &f : t.faces)
            s.faces += f.personId == p.id ? 1 : 0;
        out << s;
    }
    return out;
}

// Turns each person into one comparable line: Li with IC 123 and two faces becomes "Li/123/2", and
// Li without an IC number or faces becomes "Li//0". The id is left out, so expected lists need not
// know what the terminal assigned.
QStringList describe(const QList<StoredPerson> &persons)
{
    QStringList out;
    for (const StoredPerson &p : persons)
        out << QStringLiteral("%1/%2/%3").arg(p.name, p.ic).arg(p.faces);
    return out;
}

// Gives the whole stored record, including the raw pass-time and permission bytes that passTimeOf
// and permissionOf unpack. An unknown id gives a default-built record, not an error.
FerolaTest::Person rawPerson(int device, const QString &id)
{
    for (const FerolaTest::Person &p : FerolaTest::terminal(F::addressOf(device), 8090).persons) {
        if (p.id == id)
            return p;
    }
    return FerolaTest::Person();
}

// Runs open(), which shows a modal dialog of type T at once or from a queued
// call, and drives that dialog once it is up; a dialog the driver left open
// is then rejected.
template <class T>
bool driveModal(const std::function<void()> &open, const std::function<void(T *)> &drive)
{
    // Tells whether a dialog of type T was driven, and also keeps drive from being started twice.
    bool ran = false;
    // A modal dialog keeps open() from returning, but timers still fire in the dialog's own event
    // loop; that is how drive gets its turn.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // With no modal window yet, or one of another type on top, the timer simply tries again 5
        // ms later.
        if (!dialog || ran)
            return;
        // Set before drive is called: drive may wait for pictures and so process events, and a
        // timeout arriving then must not start it a second time.
        ran = true;
        poll.stop();
        drive(dialog);
        // Lets open() return. A failed check inside drive leaves only drive, with the dialog still
        // up, and without this the test would hang there.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    // Returns after the dialog was driven when the dialog comes up at once, or immediately with
    // ran still false when the click only queued a call.
    open();
    // Some buttons report their click through a queued call.
    if (!ran)
        QTest::qWaitFor([&] { return ran; }, 5000);
    // ran turns true before drive starts, but the wait above looks at it only after the timer's
    // handler has returned, so drive has finished by now. False means that no dialog of type T
    // appeared within the 5 seconds.
    return ran;
}

// Writes the picture belonging to seed and gives back its absolute path, or an empty string when
// the file cannot be opened, which callers check. The suffix of path plays no part: the import
// tests also create their .txt files here, with picture bytes inside.
QString writeJpeg(const QString &path, const QString &seed, qint64 padTo = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray bytes = FerolaTest::testPicture(seed);
    if (padTo > bytes.size())
        bytes.append(QByteArray(int(padTo - bytes.size()), '\0'));
    file.write(bytes);
    // The file is closed and flushed as it leaves scope, so the bytes are on disk before the
    // caller can use the path.
    return QFileInfo(path).absoluteFilePath();
}

// The chosen picture is read on a picture worker; this returns once it was.
void choosePicture(ClickedLabel *slot, const QString &path)
{
    // The responder answers the file choice in place of a real file dialog. The earlier one is
    // kept so that a later choice is not answered with this path.
    const FileChooser::Responder previous =
        FileChooser::setResponder([path](const FileChooser::Request &) { return path; });
    // The file is asked for while the click is being handled, which is why the responder can be
    // put back before the wait begins.
    QTest::mouseClick(slot, Qt::LeftButton);
    FileChooser::setResponder(previous);
    QTest::qWaitFor([slot] { return !slot->isLoading(); }, 20000);
}

// The faces a dialog shows are read on a picture worker when it opens.
bool picturesRead(const AddPersonWidget *dialog)
{
    // True once no slot is loading any more, false after 20 seconds. It has to run before a test
    // reads picture paths or clicks OK, because the dialog is greyed while it reads.
    return QTest::qWaitFor(
        [dialog] {
            for (int i = 0; i < AddPersonWidget::kSlots; ++i) {
                if (dialog->pictureSlot(i)->isLoading())
                    return false;
            }
            return true;
        },
        20000);
}

// Clicks the check box of the device with this name, so a device that was ticked already would be
// unticked. A name missing from the tree fails the test but returns only from this helper; the
// caller goes on.
void tickDevice(DeviceTree *tree, const QString &name)
{
    const TreeProbe::Row item = TreeProbe::findItem(tree, name);
    QVERIFY(item);
    TreeProbe::clickCheck(tree, item);
}

// Shows a new person's dialog for Li (IC 1) on Gate A and chooses the photo
// at path for its first slot, returning while the photo is still read.
bool choosePhotoForLi(AddPersonWidget *dialog, const QString &path)
{
    dialog->resize(700, 480);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return false;
    dialog->nameEdit()->setText(QStringLiteral("Li"));
    dialog->icEdit()->setText(QStringLiteral("1"));
    tickDevice(dialog->tree(), QStringLiteral("Gate A"));
    const FileChooser::Responder previous =
        FileChooser::setResponder([path](const FileChooser::Request &) { return path; });
    // Unlike choosePicture there is no wait after the click, so the caller can look at the dialog
    // while it reads. Callers then use picturesRead before they go on to OK.
    QTest::mouseClick(dialog->pictureSlot(0), Qt::LeftButton);
    FileChooser::setResponder(previous);
    return true;
}

// Sorted by name, so the result can be compared with a fixed list. Hidden and system files are
// included, so a leftover working file would show up in the comparison; folders are not.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// One tick of a transfer dialog's timer; an import's tick ends once the
// person's pictures were read on a picture worker and the person went.
void tick(PersonTransportWidget *dialog)
{
    // Calling the slot directly lets a test advance a transfer person by person instead of waiting
    // for the dialog's timer.
    dialog->slotProcessTimeout();
    QTest::qWaitFor([dialog] { return !picturesLoading(dialog); }, 20000);
}

// Runs a transfer dialog to its end by its timer's slot; true when it closed.
bool runTransfer(PersonTransportWidget *dialog, int maxTicks = 50)
{
    // Ends when the dialog closes, when the transfer stops running, or after maxTicks, so a
    // transfer that never finishes fails its test instead of hanging it.
    for (int i = 0; i < maxTicks && dialog->isVisible() && dialog->isRunning(); ++i)
        tick(dialog);
    // A dialog that is still open was stopped or ran out of ticks, and both count as not finished.
    return !dialog->isVisible();
}

} // namespace

// Qt Test runs each private slot as a test, apart from the ones it knows by name: init and cleanup
// surround each test and each of its data rows, and a slot ending in _data runs before its test to
// supply the rows. A new test therefore needs only a declaration here and a body, and its data
// slot must carry exactly the test's name plus _data.
class tst_GatePersons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addedToTwoTerminalsWithTwoPictures();
    void refusalKeepsTheDialogAndOkAgainAddsNothingTwice_data();
    void refusalKeepsTheDialogAndOkAgainAddsNothingTwice();
    void longNamesAreCutWhole_data();
    void longNamesAreCutWhole();
    void nameRuleIsToldWhenACharacterIsRefused_data();
    void nameRuleIsToldWhenACharacterIsRefused();
    void photosAreTaken_data();
    void photosAreTaken();
    void phonePhotoIsSentUpright();
    void cancelOrStopWhileAPhotoIsRead_data();
    void cancelOrStopWhileAPhotoIsRead();
    void cancelAfterAPartialAddRefreshesThePage();
    void editTouchesOnlyChangedPictures_data();
    void editTouchesOnlyChangedPictures();
    void editRefusalKeepsTheDialog();
    void searchAndPaging();
    void choosingATerminalListsItsPersons_data();
    void choosingATerminalListsItsPersons();
    void deleteWaitsForTheTerminal_data();
    void deleteWaitsForTheTerminal();
    void deleteScopes();
    void periodsStoredOnTheTerminal();
    void periodChecks_data();
    void periodChecks();
    void wholePersonPassTimeOnly();
    void permissionRefusalKeepsTheDialog();
    void exportAndImportRoundTrip();
    void equalNameAndIcStayTwoPersons();
    void exportNamesStayInTheFolder_data();
    void exportNamesStayInTheFolder();
    void exportReplacesALinkInsteadOfWritingThroughIt();
    void importScan_data();
    void importScan();
    void secondImportStartCreatesNoDuplicates();
    void picturesThatCannotGoAreRefused_data();
    void picturesThatCannotGoAreRefused();
    void twoExportRunsIntoOneFolderKeepBothPersons();
    void exportToAFolderThatCannotBeWritten_data();
    void exportToAFolderThatCannotBeWritten();
    void closingDuringImportAnswersOne();
    void exportResumesAfterStop();
    void withoutTheRightNothingIsWritten();
    void writeControlsFollowTheRightWhileOpen();

private:
    void openPage();
    void pickDevice(int id);
    void search();
    // Valid only between openPage and cleanup, since m_tab is null otherwise.
    GateManageRightWidget *page() const { return m_tab->page(); }
    // The name serves both as the file name and as the seed of the content. The files go to the
    // pics folder, apart from the folders that tests export to or import from.
    QString picture(const QString &name) { return writeJpeg(m_pictures.filePath(name), name); }
    // Adds name/ic with the given pictures through "Add" to the named terminals.
    void addThroughDialog(const QStringList &devices, const QString &name, const QString &ic,
                          const QStringList &pictures, const std::function<void(AddPersonWidget *)> &after = {});
    void exportAll(const QString &folder);
    // naming is an index into the dialog's naming box and says whether file names or subfolder
    // names carry the person.
    void importFolder(const QString &folder, int naming = PersonTransportWidget::PictureName);

    // Declared before m_tab, so even without cleanup the page is destroyed before the fixture.
    F m_f;
    // Null until openPage; tests that build a dialog of their own leave it null.
    std::unique_ptr<GateManage> m_tab;
    // Owns the temporary folder of one test and removes it with its content on reset. Test files
    // and export targets belong below it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The pics folder inside m_dir; set anew by init, because the folder it pointed to goes with
    // m_dir.
    QDir m_pictures;
};

// Runs before each test and each data row, so no person, file or page carries over from the row
// before. When a check fails here, Qt Test skips the test itself.
void tst_GatePersons::init()
{
    m_f.start();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_pictures = QDir(m_dir->path());
    // The folder has to exist before cd: cd fails on a missing one and would leave m_pictures at
    // the parent, where pictures would mix with the folders the tests create.
    QVERIFY(m_pictures.mkpath(QStringLiteral("pics")));
    m_pictures.cd(QStringLiteral("pics"));
    // After a delete the page asks this waiter to pause, for 500 to 4000 ms in the rows of
    // deleteWaitsForTheTerminal. One that returns at once keeps the tests fast.
    GateManageRightWidget::setWaiter([](int) {});
}

// Undoes init in an order that matters: the page goes first, while the terminals it talks to are
// still running, and the folder goes last.
void tst_GatePersons::cleanup()
{
    m_tab.reset();
    // deleteWaitsForTheTerminal installs a waiter that refers to its local variables. They are
    // gone by now, so it must not stay installed.
    GateManageRightWidget::setWaiter({});
    m_f.stop();
    m_dir.reset();
}

// Builds and shows the whole gate page. It selects no terminal, so a test that needs the person
// list calls pickDevice next.
void tst_GatePersons::openPage()
{
    m_tab = std::make_unique<GateManage>();
    m_tab->resize(1200, 800);
    m_tab->show();
    // Simulated clicks need a window that is really on screen, so the helper waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
}

// Chooses a terminal as a user would, by pressing and releasing its tree row. Choosing it also
// lists its persons, so query calls land in the log and a test that counts calls clears the log
// afterwards. An id other than kGateA is looked up as Gate B, and the last check fails if the page
// then holds another id.
void tst_GatePersons::pickDevice(int id)
{
    DeviceTree *tree = m_tab->tree()->tree();
    const TreeProbe::Row item = TreeProbe::findItem(tree, id == F::kGateA ? QStringLiteral("Gate A") : QStringLiteral("Gate B"));
    QVERIFY(item);
    TreeProbe::press(tree, item);
    TreeProbe::release(tree, item);
    // Confirms that the page took the choice over and not just that the tree row was clicked.
    QCOMPARE(page()->deviceId(), id);
}

void tst_GatePersons::search()
{
    QTest::mouseClick(page()->searchButton(), Qt::LeftButton);
}

// Fills the dialog the way an operator does and clicks OK once. after runs right behind that
// click, with the dialog closed or, when something was refused, still open; whatever it leaves
// open is rejected by driveModal. There may be at most AddPersonWidget::kSlots pictures, since
// picture i goes into slot i.
void tst_GatePersons::addThroughDialog(const QStringList &devices, const QString &name, const QString &ic,
                                       const QStringList &pictures,
                                       const std::function<void(AddPersonWidget *)> &after)
{
    const bool ran = driveModal<AddPersonWidget>(
        [&] { QTest::mouseClick(page()->addButton(), Qt::LeftButton); },
        [&](AddPersonWidget *dialog) {
            // A check failing in here leaves only this callback; the test is marked failed and
            // driveModal closes the dialog.
            QVERIFY(picturesRead(dialog));
            // Typed key by key, so the field's rule on allowed characters applies as it does for a
            // user.
            QTest::keyClicks(dialog->nameEdit(), name);
            QTest::keyClicks(dialog->icEdit(), ic);
            for (int i = 0; i < pictures.size(); ++i)
                choosePicture(dialog->pictureSlot(i), pictures[i]);
            for (const QString &device : devices)
                tickDevice(dialog->tree(), device);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            if (after)
                after(dialog);
        });
    QVERIFY(ran);
}

// Exports every person of the chosen terminal through the page's dialog. The folder has to exist
// already, because the export reports one it cannot write to and does not create it.
void tst_GatePersons::exportAll(const QString &folder)
{
    page()->scopeBox()->setCurrentIndex(GateManageRightWidget::AllPersons);
    // Must exist before the dialog opens: it takes the closing message, which would otherwise wait
    // for someone to answer it.
    MessageBoxRecorder boxes;
    const bool ran = driveModal<PersonTransportWidget>(
        [&] { QTest::mouseClick(page()->exportButton(), Qt::LeftButton); },
        [&](PersonTransportWidget *dialog) {
            dialog->pathEdit()->setText(folder);
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
            QVERIFY(runTransfer(dialog));
        });
    QVERIFY(ran);
    // value() gives an empty string for index -1, so a run without any message fails this
    // comparison instead of reading outside the list.
    QCOMPARE(boxes.texts.value(boxes.texts.size() - 1), QStringLiteral("Export finished"));
}

// Imports through the page's dialog and, unlike exportAll, picks the folder with the Browse
// button, so that way in is covered too.
void tst_GatePersons::importFolder(const QString &folder, int naming)
{
    MessageBoxRecorder boxes;
    const bool ran = driveModal<PersonTransportWidget>(
        [&] { QTest::mouseClick(page()->batchAddButton(), Qt::LeftButton); },
        [&](PersonTransportWidget *dialog) {
            const FileChooser::Responder previous =
                FileChooser::setResponder([folder](const FileChooser::Request &) { return folder; });
            // The responder is needed only during this click and is put back at once.
            QTest::mouseClick(dialog->browseButton(), Qt::LeftButton);
            FileChooser::setResponder(previous);
            // The naming has to be chosen before Start, because starting scans the folder by it.
            dialog->namingBox()->setCurrentIndex(naming);
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
            QVERIFY(runTransfer(dialog));
        });
    QVERIFY(ran);
    // Only the last message is compared; messages about single pictures may come before it.
    QCOMPARE(boxes.texts.value(boxes.texts.size() - 1), QStringLiteral("Import finished"));
}

// "Li", IC 123 with two pictures to both terminals: one person creation and
// two faces on each, in tree order; the page then lists Li with "Image Cnt" 2.
void tst_GatePersons::addedToTwoTerminalsWithTwoPictures()
{
    openPage();
    pickDevice(F::kGateA);
    // Cleared after the terminal was chosen, so the log holds what the dialog and the following
    // refresh sent.
    FerolaTest::clearCallLog();
    addThroughDialog({QStringLiteral("Gate A"), QStringLiteral("Gate B")}, QStringLiteral("Li"),
                     QStringLiteral("123"), {picture(QStringLiteral("a.jpg")), picture(QStringLiteral("b.jpg"))});
    // Both terminals must hold the same single person with both faces.
    for (int device : {F::kGateA, F::kGateB})
        QCOMPARE(describe(storedPersons(device)), QStringList({QStringLiteral("Li/123/2")}));
    // A log line starts with the function name, followed by its arguments. Only the name is kept,
    // because here the order of the calls matters and not their data.
    QStringList calls;
    for (const QString &line : FerolaTest::callLog()) {
        if (line.startsWith(QLatin1String("KPX_PersonCreate")) || line.startsWith(QLatin1String("KPX_FaceCreate")))
            calls << line.section(QLatin1Char(' '), 0, 0);
    }
    // A face needs its person first, and Gate A is completed before Gate B begins: person, face,
    // face, and the same again.
    QCOMPARE(calls, QStringList({"KPX_PersonCreate", "KPX_FaceCreate", "KPX_FaceCreate", "KPX_PersonCreate",
                                 "KPX_FaceCreate", "KPX_FaceCreate"}));
    // The page searched again and shows the new person.
    QCOMPARE(page()->table()->rowCount(), 1);
    // Column 1 of the person table shows the name and column 3 the number of faces.
    QCOMPARE(page()->table()->item(0, 1)->text(), QStringLiteral("Li"));
    QCOMPARE(page()->table()->item(0, 3)->text(), QStringLiteral("2"));
}

void tst_GatePersons::refusalKeepsTheDialogAndOkAgainAddsNothingTwice_data()
{
    // Written as function@address:port, which limits the refusal to one terminal. The address
    // ending in 150 is Gate A, the one ending in 151 is Gate B.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    // Gate A holds Li with both pictures when Gate B refuses, so the second OK must leave Gate A
    // as it is.
    QTest::newRow("second terminal refuses the person")
        << QStringLiteral("KPX_PersonCreate@127.0.0.151:8090") << QStringLiteral("Add Person Failed!");
    // Here the person is already created on Gate A when its face is refused, so the second OK has
    // to add the faces to that person and not create another.
    QTest::newRow("first terminal refuses a face")
        << QStringLiteral("KPX_FaceCreate@127.0.0.150:8090") << QStringLiteral("Add Face Image Failed!");
}

void tst_GatePersons::refusalKeepsTheDialogAndOkAgainAddsNothingTwice()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    openPage();
    // Stays in force until it is cleared, so the first OK, clicked inside addThroughDialog, fails
    // and the second one below succeeds.
    FerolaTest::setFailingFunctions({failing});
    MessageBoxRecorder boxes;
    addThroughDialog({QStringLiteral("Gate A"), QStringLiteral("Gate B")}, QStringLiteral("Li"),
                     QStringLiteral("123"), {picture(QStringLiteral("a.jpg")), picture(QStringLiteral("b.jpg"))},
                     [&](AddPersonWidget *dialog) {
                         // Exactly one message, although two terminals and two pictures are
                         // involved.
                         QCOMPARE(boxes.texts, QStringList({message}));
                         QVERIFY(dialog->isVisible());
                         QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Li"));
                         QCOMPARE(dialog->icEdit()->text(), QStringLiteral("123"));
                         // The terminal accepts again, and OK is repeated without touching any
                         // input.
                         FerolaTest::setFailingFunctions({});
                         QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                         QVERIFY(!dialog->isVisible());
                         QCOMPARE(dialog->result(), 1);
                     });
    // A person created twice would show as a second entry, and a face sent twice as "Li/123/3".
    for (int device : {F::kGateA, F::kGateB})
        QCOMPARE(describe(storedPersons(device)), QStringList({QStringLiteral("Li/123/2")}));
}

// The first terminal already holds the person when the operator gives up:
// the page reads the terminal again and shows it.
void tst_GatePersons::cancelAfterAPartialAddRefreshesThePage()
{
    openPage();
    pickDevice(F::kGateA);
    // Only Gate B refuses, so Gate A has stored Li by the time the dialog stays open.
    FerolaTest::setFailingFunctions({QStringLiteral("KPX_PersonCreate@127.0.0.151:8090")});
    MessageBoxRecorder boxes;
    addThroughDialog({QStringLiteral("Gate A"), QStringLiteral("Gate B")}, QStringLiteral("Li"),
                     QStringLiteral("123"), {}, [&](AddPersonWidget *dialog) {
                         QVERIFY(dialog->isVisible());
                         QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                         // Cancel answers 1 here, because a terminal was changed; with nothing
                         // stored it answers 0, as cancelOrStopWhileAPhotoIsRead expects. The page
                         // refreshes on this answer.
                         QCOMPARE(dialog->result(), 1);
                     });
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({QStringLiteral("Li/123/0")}));
    // The terminal was empty when it was chosen, so this row can come only from reading it again
    // after the dialog.
    QCOMPARE(page()->table()->rowCount(), 1);
    QCOMPARE(page()->table()->item(0, 1)->text(), QStringLiteral("Li"));
}

void tst_GatePersons::longNamesAreCutWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A plain letter takes one byte, so 127 of the 130 fit.
    QTest::newRow("130 letters: the first 127") << QString(130, QLatin1Char('a')) << QString(127, QLatin1Char('a'));
    // This character takes three bytes in UTF-8. 42 of them make 126 bytes and a 43rd would need
    // 129, so the cut falls at 126 and not at 127.
    QTest::newRow("50 ideographs: 42 whole ones") << QString(50, QChar(0x674E)) << QString(42, QChar(0x674E));
    // A short name passes unchanged, and a person without an IC number is accepted.
    QTest::newRow("no IC number") << QStringLiteral("Li") << QStringLiteral("Li");
}

void tst_GatePersons::nameRuleIsToldWhenACharacterIsRefused_data()
{
    // kept is the text left in the field after typing; told says whether the tooltip with the rule
    // has to appear.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("told");
    QTest::newRow("letters") << QStringLiteral("BigPhoto") << QStringLiteral("BigPhoto") << false;
    // Only the mark is lost. The letters after it are still taken, so the field ends with "LiMing"
    // and not "Li".
    QTest::newRow("a mark") << QStringLiteral("Li-Ming") << QStringLiteral("LiMing") << true;
    QTest::newRow("a space") << QStringLiteral("Big Photo") << QStringLiteral("BigPhoto") << true;
    QTest::newRow("a digit") << QStringLiteral("Li2") << QStringLiteral("Li") << true;
}

// Gate person names take letters only, and a refused character vanished
// without a word: "Big Photo" became "BigPhoto". The field tells its rule.
void tst_GatePersons::nameRuleIsToldWhenACharacterIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, told);
    // A tooltip left from the row before could be mistaken for this one's.
    QToolTip::hideText();
    AddPersonWidget dialog(AddPersonWidget::Add);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.nameEdit()->setFocus();
    // Has to be typed key by key: the rule is told when a single character is refused.
    QTest::keyClicks(dialog.nameEdit(), typed);
    QCOMPARE(dialog.nameEdit()->text(), kept);
    const QString rule = QStringLiteral("A name takes letters only: no spaces, digits or marks.");
    if (told) {
        // Waits for the tooltip, which need not be up at the moment the last key was handled.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), rule);
    } else {
        // Some other tooltip may be visible; only the rule must not be shown when nothing was
        // refused.
        QVERIFY(!QToolTip::isVisible() || QToolTip::text() != rule);
    }
    QToolTip::hideText();
}

// A name longer than the record's 127 bytes is cut, never inside a character.
void tst_GatePersons::longNamesAreCutWhole()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    AddPersonWidget dialog(AddPersonWidget::Add);
    dialog.resize(700, 480);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.nameEdit()->setText(typed);
    tickDevice(dialog.tree(), QStringLiteral("Gate A"));
    // The dialog was opened with show() and not modally, so the slot can be called directly and
    // the result read afterwards.
    dialog.slotOK();
    QCOMPARE(dialog.result(), 1);
    // The two slashes surround the empty IC number, and the 0 stands for no faces.
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({stored + QStringLiteral("//0")}));
}

void tst_GatePersons::photosAreTaken_data()
{
    // The shared table supplies the columns bytes and expected that the test fetches by name.
    OutsidePictures::photoRows();
}

// A photo as cameras and phones write it goes to the terminal as a JPEG of
// at most 2 MB at the face size; what is refused is told with the reason
// when it is chosen, and the person comes without it. While the photo is
// read, only Cancel can be used.
void tst_GatePersons::photosAreTaken()
{
    QFETCH(QByteArray, bytes);
    // Holds a value of OutsidePicture::Check as a plain number: Ok for a photo that is taken,
    // otherwise the reason it is refused.
    QFETCH(int, expected);
    // The name is the same for every row, so it says nothing about what the bytes really are.
    const QString path = m_dir->filePath(QStringLiteral("photo.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    AddPersonWidget dialog(AddPersonWidget::Add);
    // Set up before the photo is chosen, since a refusal is told as soon as the photo has been
    // read and not at OK.
    MessageBoxRecorder boxes;
    QVERIFY(choosePhotoForLi(&dialog, path));
    // This and the following checks stand before picturesRead, whose wait lets the reading finish.
    QVERIFY(dialog.pictureSlot(0)->isLoading());
    QVERIFY(!dialog.okButton()->isEnabled());
    QVERIFY(!dialog.nameEdit()->isEnabled());
    QVERIFY(dialog.cancelButton()->isEnabled());
    // The greyed dialog says what it waits for, over the photo's slot.
    auto *sign = dialog.findChild<ReadingSign *>();
    QVERIFY(sign);
    QVERIFY(sign->isVisible());
    QCOMPARE(sign->text(), QStringLiteral("Reading the picture..."));
    // The slot's centre is mapped into the dialog's coordinates, so that the sign is known to lie
    // over this slot and not just somewhere in the dialog.
    QVERIFY(sign->geometry().contains(dialog.pictureSlot(0)->mapTo(&dialog, dialog.pictureSlot(0)->rect().center())));
    QVERIFY(picturesRead(&dialog));
    QVERIFY(dialog.okButton()->isEnabled());
    QVERIFY(!sign->isVisible());
    const bool taken = expected == OutsidePicture::Ok;
    QCOMPARE(boxes.texts,
             taken ? QStringList() : QStringList{OutsidePicture::refusalText(OutsidePicture::Check(expected))});
    // A refused photo leaves the slot without a path, as if nothing had been chosen.
    QCOMPARE(dialog.pictureSlot(0)->picturePath().isEmpty(), !taken);
    dialog.slotOK();
    QCOMPARE(dialog.result(), 1);
    // The person is stored in both cases; only the face count tells a taken photo from a refused
    // one.
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({taken ? "Li/1/1" : "Li/1/0"}));
    // Looks at what the terminal received, not at what the dialog shows. After a refusal there are
    // no faces and nothing to check.
    for (const FerolaTest::Face &face : FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces) {
        QVERIFY(face.jpeg.size() <= CGateGuardManager::kMaxFaceBytes);
        QImage sent;
        QVERIFY(sent.loadFromData(face.jpeg, "JPEG"));
        QVERIFY(sent.width() <= OutsidePicture::kFaceSide && sent.height() <= OutsidePicture::kFaceSide);
    }
}

// A phone photo taken upright is stored on its side with an Exif
// orientation: the terminal is sent it standing, as every phone shows it.
void tst_GatePersons::phonePhotoIsSentUpright()
{
    const QString path = m_dir->filePath(QStringLiteral("phone.jpg"));
    // Exif orientation 6 means that the stored picture has to be turned a quarter clockwise for
    // viewing. The two coloured halves make it visible whether that was done.
    QVERIFY(OutsidePictures::write(path, OutsidePictures::withOrientation(OutsidePictures::halvesJpeg(), 6)));
    AddPersonWidget dialog(AddPersonWidget::Add);
    MessageBoxRecorder boxes;
    QVERIFY(choosePhotoForLi(&dialog, path));
    QVERIFY(picturesRead(&dialog));
    QVERIFY(boxes.texts.isEmpty());
    // The slot already shows the photo standing, taller than wide, before anything is sent.
    QVERIFY(dialog.pictureSlot(0)->pictureRect().height() > dialog.pictureSlot(0)->pictureRect().width());
    dialog.slotOK();
    QCOMPARE(dialog.result(), 1);
    const QList<FerolaTest::Face> faces = FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces;
    QCOMPARE(faces.size(), 1);
    QImage sent;
    QVERIFY(sent.loadFromData(faces.first().jpeg, "JPEG"));
    // Red must lie above blue in the bytes the terminal got. The size in the failure text helps to
    // see whether the picture was turned at all.
    QVERIFY2(OutsidePictures::redAboveBlue(sent), qPrintable(QStringLiteral("sent %1 x %2").arg(sent.width()).arg(sent.height())));
}

void tst_GatePersons::cancelOrStopWhileAPhotoIsRead_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("Cancel in the person dialog") << false;
    QTest::newRow("Stop of a batch import") << true;
}

// A photo still being read when the operator cancels or stops goes nowhere
// when it comes.
void tst_GatePersons::cancelOrStopWhileAPhotoIsRead()
{
    QFETCH(bool, import);
    const QString folder = m_dir->filePath(QStringLiteral("large"));
    QVERIFY(QDir().mkpath(folder));
    // The name follows the import's pattern of name, IC number, index and picture number, so the
    // same file serves both rows.
    const QString path = QDir(folder).filePath(QStringLiteral("Li_1_0_0.jpg"));
    // 8192 x 6144 is about 50 million pixels: under the 64 megapixels above which a picture is
    // refused, but large enough to be still in work when Cancel or Stop comes.
    QVERIFY(OutsidePictures::write(path, OutsidePictures::progressiveJpeg(QSize(8192, 6144))));
    FerolaTest::clearCallLog();
    if (import) {
        PersonTransportWidget importer(PersonTransportWidget::Import, F::kGateA);
        importer.pathEdit()->setText(folder);
        importer.show();
        importer.slotOK();
        // The slot is called directly and not through tick(), which would wait until the picture
        // was read.
        importer.slotProcessTimeout();
        QVERIFY(picturesLoading(&importer));
        // While an import runs, the same slot that started it stops it.
        importer.slotOK();
        QVERIFY(!importer.isRunning());
        QVERIFY(!picturesLoading(&importer));
        // The worker is allowed to finish and its result is then delivered. Without both steps the
        // checks below would run before the late photo had any chance to be sent.
        OutsidePictureLoader::workers()->waitForDone();
        QCoreApplication::processEvents();
    } else {
        AddPersonWidget dialog(AddPersonWidget::Add);
        dialog.show();
        dialog.nameEdit()->setText(QStringLiteral("Li"));
        tickDevice(dialog.tree(), QStringLiteral("Gate A"));
        const FileChooser::Responder previous =
            FileChooser::setResponder([path](const FileChooser::Request &) { return path; });
        QTest::mouseClick(dialog.pictureSlot(0), Qt::LeftButton);
        FileChooser::setResponder(previous);
        QVERIFY(dialog.pictureSlot(0)->isLoading());
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        // 0 means that nothing reached a terminal, so there is nothing for the page to refresh.
        QCOMPARE(dialog.result(), 0);
        OutsidePictureLoader::workers()->waitForDone();
        QCoreApplication::processEvents();
        // The result that arrived after Cancel must not have been put into the slot.
        QVERIFY(dialog.pictureSlot(0)->picturePath().isEmpty());
    }
    QVERIFY(FerolaTest::callLog().filter(QStringLiteral("KPX_PersonCreate")).isEmpty());
    QVERIFY(FerolaTest::callLog().filter(QStringLiteral("KPX_FaceCreate")).isEmpty());
    QVERIFY(storedPersons(F::kGateA).isEmpty());
}

void tst_GatePersons::editTouchesOnlyChangedPictures_data()
{
    QTest::addColumn<int>("storedFaces");
    // A verb followed by the slot number, counted from 0: "fill1" puts a picture into the second
    // slot.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<int>("creates");
    QTest::addColumn<int>("facesAfter");
    QTest::newRow("untouched") << 1 << "none" << 0 << 0 << 1;
    QTest::newRow("only picture cleared") << 1 << "clear0" << 1 << 0 << 0;
    // A replacement is one deletion and one creation, so the count stays at 1.
    QTest::newRow("picture replaced") << 1 << "replace0" << 1 << 1 << 1;
    QTest::newRow("picture put in an empty slot") << 1 << "fill1" << 0 << 1 << 2;
    // The dialog shows three of the four faces. Clearing slot 2 removes the third, and the one
    // without a slot has to survive: 4 - 1 = 3.
    QTest::newRow("four faces: the fourth stays") << 4 << "clear2" << 1 << 0 << 3;
}

void tst_GatePersons::editTouchesOnlyChangedPictures()
{
    QFETCH(int, storedFaces);
    QFETCH(QString, action);
    QFETCH(int, deletes);
    QFETCH(int, creates);
    QFETCH(int, facesAfter);
    // Put on the terminal directly, so the name can hold characters that the dialog would not let
    // anyone type.
    F::addPerson(F::kGateA, QStringLiteral("Wang（王）"), QStringLiteral("55"), storedFaces);
    openPage();
    pickDevice(F::kGateA);
    search();
    QCOMPARE(page()->table()->rowCount(), 1);
    // Cleared after the search, so that the counts below cover the edit and the refresh behind it.
    FerolaTest::clearCallLog();
    // Column 4 of the table carries the row's own buttons.
    auto *buttons = qobject_cast<PersonOperateButton *>(page()->table()->cellWidget(0, 4));
    QVERIFY(buttons);
    const QString replacement = picture(QStringLiteral("new.jpg"));
    const bool ran = driveModal<AddPersonWidget>(
        [&] { QTest::mouseClick(buttons->modifyButton()->findChild<QPushButton *>(), Qt::LeftButton); },
        [&](AddPersonWidget *dialog) {
            // The stored faces are read when the dialog opens, and the slots are empty until then.
            QVERIFY(picturesRead(dialog));
            int loaded = 0;
            for (int i = 0; i < AddPersonWidget::kSlots; ++i)
                loaded += dialog->pictureSlot(i)->picturePath().isEmpty() ? 0 : 1;
            QCOMPARE(loaded, qMin(storedFaces, 3));
            // The full-width brackets are dropped from the name shown and stored.
            QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Wang王"));
            // The last character of the action is the slot: "clear2" gives 2. "none" changes no
            // picture and goes straight to OK.
            if (action.startsWith(QLatin1String("clear")))
                dialog->pictureSlot(action.right(1).toInt())->slotDeletePicture();
            else if (action != QLatin1String("none"))
                choosePicture(dialog->pictureSlot(action.right(1).toInt()), replacement);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            QCOMPARE(dialog->result(), 1);
        });
    QVERIFY(ran);
    int seenDeletes = 0;
    int seenCreates = 0;
    int updates = 0;
    for (const QString &line : FerolaTest::callLog()) {
        seenDeletes += line.startsWith(QLatin1String("KPX_FaceDelete")) ? 1 : 0;
        seenCreates += line.startsWith(QLatin1String("KPX_FaceCreate")) ? 1 : 0;
        updates += line.startsWith(QLatin1String("KPX_PersonUpdate")) ? 1 : 0;
    }
    QCOMPARE(seenDeletes, deletes);
    QCOMPARE(seenCreates, creates);
    // The person record is updated exactly once in each row, even when no picture was touched.
    QCOMPARE(updates, 1);
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({QStringLiteral("Wang王/55/%1").arg(facesAfter)}));
    QCOMPARE(page()->table()->item(0, 1)->text(), QStringLiteral("Wang王"));
    QCOMPARE(page()->table()->item(0, 3)->text(), QString::number(qMin(facesAfter, 4)));
}

// The terminal refuses the update: the dialog says so and stays; OK again
// finishes without uploading the new picture a second time.
void tst_GatePersons::editRefusalKeepsTheDialog()
{
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 1);
    openPage();
    pickDevice(F::kGateA);
    search();
    auto *buttons = qobject_cast<PersonOperateButton *>(page()->table()->cellWidget(0, 4));
    QVERIFY(buttons);
    const QString added = picture(QStringLiteral("added.jpg"));
    // Named without an address, so the refusal is not tied to one terminal.
    FerolaTest::setFailingFunctions({QStringLiteral("KPX_PersonUpdate")});
    MessageBoxRecorder boxes;
    const bool ran = driveModal<AddPersonWidget>(
        [&] { QTest::mouseClick(buttons->modifyButton()->findChild<QPushButton *>(), Qt::LeftButton); },
        [&](AddPersonWidget *dialog) {
            QVERIFY(picturesRead(dialog));
            dialog->nameEdit()->setText(QStringLiteral("Liu"));
            choosePicture(dialog->pictureSlot(1), added);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            // The second OK must add no further message, but this check belongs to the first one.
            QCOMPARE(boxes.texts, QStringList({QStringLiteral("Modify Person Failed!")}));
            QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Liu"));
            // From here the terminal accepts the update, while name and pictures stay as they were
            // entered.
            FerolaTest::setFailingFunctions({});
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            QCOMPARE(dialog->result(), 1);
        });
    QVERIFY(ran);
    // One face from before and one added make 2; uploading the new picture again at the second OK
    // would make 3.
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({QStringLiteral("Liu/1/2")}));
    QCOMPARE(page()->table()->item(0, 1)->text(), QStringLiteral("Liu"));
}

void tst_GatePersons::searchAndPaging()
{
    // Even numbers become Li and odd ones Zhang, with IC numbers from 1000 to 1039, so there are
    // 20 of each for the condition search further down.
    for (int i = 0; i < 40; ++i)
        F::addPerson(F::kGateA, i % 2 ? QStringLiteral("Zhang") : QStringLiteral("Li"), QString::number(1000 + i), 0);
    openPage();
    MessageBoxRecorder boxes;
    // No device: a message and nothing read.
    FerolaTest::clearCallLog();
    search();
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("No device is selected!Please select again!")}));
    QCOMPARE(page()->pageBar()->infoLabel()->text(), QStringLiteral("No Records"));
    // Picking the terminal lists its persons at once.
    pickDevice(F::kGateA);
    // 16 rows make a page, so 40 persons fill pages of 16, 16 and 8.
    QCOMPARE(page()->table()->rowCount(), 16);
    QCOMPARE(page()->pageBar()->infoLabel()->text(), QStringLiteral("page 1 of 3, total 40"));
    // One query call fetches the list. The log was cleared before the refused search, so this also
    // shows that the search without a terminal asked nothing.
    QCOMPARE(FerolaTest::callLog().filter(QStringLiteral("KPX_PersonQuery")).size(), 1);

    search();
    QCOMPARE(page()->table()->rowCount(), 16);
    QCOMPARE(page()->pageBar()->infoLabel()->text(), QStringLiteral("page 1 of 3, total 40"));
    // A page number beyond the end is brought back to the last page, 3, which holds the remaining
    // 40 - 32 = 8 persons.
    page()->pageBar()->pageField()->setText(QStringLiteral("999"));
    QTest::keyClick(page()->pageBar()->pageField(), Qt::Key_Return);
    QCOMPARE(page()->pageBar()->pageField()->text(), QStringLiteral("3"));
    QCOMPARE(page()->table()->rowCount(), 8);

    // By condition, case ignored, substrings; no match says so.
    page()->typeBox()->setCurrentIndex(GateManageRightWidget::ByCondition);
    // Both fields must match: "103" is found in 1030 to 1039, and "zha" keeps the odd ones of
    // these, which are named Zhang.
    QTest::keyClicks(page()->nameEdit(), QStringLiteral("zha"));
    QTest::keyClicks(page()->icEdit(), QStringLiteral("103"));
    search();
    QCOMPARE(page()->resultCount(), 5); // 1031, 1033, ..., 1039
    page()->nameEdit()->setText(QStringLiteral("Wu"));
    // The recorder lives through the whole test, so older messages are dropped before each step
    // that compares them.
    boxes.texts.clear();
    search();
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("No such person!")}));
    QCOMPARE(page()->table()->rowCount(), 0);

    // A failed query says so and resets the page.
    FerolaTest::setFailingFunctions({QStringLiteral("KPX_PersonQuery")});
    boxes.texts.clear();
    search();
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Search Failed!")}));
    // The failed search falls back from the condition search to listing all.
    QCOMPARE(page()->typeBox()->currentIndex(), int(GateManageRightWidget::All));
    QCOMPARE(page()->table()->rowCount(), 0);

    // A person whose faces cannot be read shows 0.
    FerolaTest::setFailingFunctions({QStringLiteral("KPX_FaceQuery")});
    // Two faces are really stored, so the 0 shown below comes from the failed query and not from a
    // person without pictures.
    F::addPerson(F::kGateB, QStringLiteral("Ma"), QStringLiteral("9"), 2);
    pickDevice(F::kGateB);
    search();
    QCOMPARE(page()->table()->item(0, 3)->text(), QStringLiteral("0"));
}

void tst_GatePersons::choosingATerminalListsItsPersons_data()
{
    // answers says whether the terminal's person query succeeds, rows how many persons must be
    // listed after choosing it.
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("rows");
    QTest::newRow("terminal answers") << true << 3;
    QTest::newRow("terminal does not answer") << false << 0;
}

// The list stayed "No Records" until Search although a terminal was chosen.
// Choosing one lists its persons; one that cannot be asked stays empty
// without a message (Search tells why).
void tst_GatePersons::choosingATerminalListsItsPersons()
{
    QFETCH(bool, answers);
    QFETCH(int, rows);
    // Gate B alone gets persons, so the rows listed cannot come from Gate A.
    for (int i = 0; i < 3; ++i)
        F::addPerson(F::kGateB, QStringLiteral("Wang"), QString::number(2000 + i), 0);
    openPage();
    MessageBoxRecorder boxes;
    // Set before the terminal is chosen, because choosing it is what sends the query.
    if (!answers)
        FerolaTest::setFailingFunctions({QStringLiteral("KPX_PersonQuery")});
    pickDevice(F::kGateB);
    QCOMPARE(page()->table()->rowCount(), rows);
    QCOMPARE(page()->pageBar()->infoLabel()->text(),
             rows ? QStringLiteral("page 1 of 1, total 3") : QStringLiteral("No Records"));
    // Choosing a terminal stays silent in both rows; the text of an unexpected message is printed
    // when the check fails.
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
    search();
    // The same failure is told once the operator asks for the list with Search.
    QCOMPARE(boxes.texts, answers ? QStringList() : QStringList{QStringLiteral("Search Failed!")});
}

void tst_GatePersons::deleteWaitsForTheTerminal_data()
{
    QTest::addColumn<int>("persons");
    // wait is the pause in milliseconds that the page asks its waiter for, busy whether the busy
    // sign has to run meanwhile. 30 and 31 persons lie on either side of a step: 500 ms without
    // the sign, 2000 ms with it.
    QTest::addColumn<int>("wait");
    QTest::addColumn<bool>("busy");
    QTest::newRow("30") << 30 << 500 << false;
    QTest::newRow("31") << 31 << 2000 << true;
    QTest::newRow("50") << 50 << 3000 << true;
    QTest::newRow("70") << 70 << 4000 << true;
}

void tst_GatePersons::deleteWaitsForTheTerminal()
{
    QFETCH(int, persons);
    QFETCH(int, wait);
    QFETCH(bool, busy);
    for (int i = 0; i < persons; ++i)
        F::addPerson(F::kGateA, QStringLiteral("P"), QString::number(i), 0);
    openPage();
    pickDevice(F::kGateA);
    // The scope used below is the current page, so all persons must fit on one. With 16 to a page,
    // deleting from 70 would leave 54 behind.
    page()->pageBar()->perPageField()->setText(QStringLiteral("100"));
    search();
    QCOMPARE(page()->table()->rowCount(), persons);
    QList<int> waits;
    bool busyWhileWaiting = false;
    // Replaces the silent waiter from init. It notes the pause asked for and, at that same moment,
    // whether the busy sign is moving. It refers to local variables, and cleanup takes it out
    // again.
    GateManageRightWidget::setWaiter([&](int ms) {
        waits << ms;
        busyWhileWaiting = page()->busy()->isAnimating();
    });
    // Answers the question with Yes, without which nothing would be deleted.
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    page()->scopeBox()->setCurrentIndex(GateManageRightWidget::CurrentPage);
    QTest::mouseClick(page()->deleteButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Sure to delete the current page person?")}));
    // One pause for the whole deletion, not one per person.
    QCOMPARE(waits, QList<int>({wait}));
    QCOMPARE(busyWhileWaiting, busy);
    // The sign must have stopped by the time the click returns.
    QVERIFY(!page()->busy()->isAnimating());
    QVERIFY(storedPersons(F::kGateA).isEmpty());
    // However many persons the page holds, they go in a single call.
    QCOMPARE(FerolaTest::callLog().filter(QStringLiteral("KPX_PersonDelete")).size(), 1);
}

void tst_GatePersons::deleteScopes()
{
    // One more than the 16 of a page, so the second page holds a single person.
    for (int i = 0; i < 17; ++i)
        F::addPerson(F::kGateA, QStringLiteral("P"), QString::number(i), 0);
    openPage();
    pickDevice(F::kGateA);
    search();
    // The only person of the last page goes: the new last page shows.
    page()->pageBar()->lastButton()->click();
    QCOMPARE(page()->table()->rowCount(), 1);
    {
        // Each recorder sits in a block of its own, so its answer and its messages belong to one
        // step only.
        MessageBoxRecorder yes(ZMessageBox::Yes);
        // The row's delete button asks for this one person, whatever scope is selected on the
        // page.
        qobject_cast<PersonOperateButton *>(page()->table()->cellWidget(0, 4))->deleteSlot();
        QCOMPARE(yes.texts, QStringList({QStringLiteral("Sure to delete this Person?")}));
    }
    QCOMPARE(page()->pageBar()->currentPage(), 1);
    QCOMPARE(page()->table()->rowCount(), 16);

    // No to the selected ones unticks every row and the header.
    page()->scopeBox()->setCurrentIndex(GateManageRightWidget::SelectItems);
    // Acts as the check box in the header of column 0 would and ticks all rows.
    page()->table()->slotSelectAllItem(Qt::Checked, 0);
    {
        MessageBoxRecorder no(ZMessageBox::No);
        QTest::mouseClick(page()->deleteButton(), Qt::LeftButton);
    }
    // The No above must have cleared the ticks, which also sets up the next step, where nothing is
    // selected.
    QStringList ticked;
    page()->table()->getCheckedKeys(&ticked);
    QVERIFY(ticked.isEmpty());
    QCOMPARE(storedPersons(F::kGateA).size(), 16);
    {
        // With no row ticked the page does not ask for confirmation; it says that a selection is
        // missing.
        MessageBoxRecorder none;
        QTest::mouseClick(page()->deleteButton(), Qt::LeftButton);
        QCOMPARE(none.texts, QStringList({QStringLiteral("No person is selected,please select again!")}));
    }
    // "All" closed without an answer deletes nothing; Yes deletes everyone.
    page()->scopeBox()->setCurrentIndex(GateManageRightWidget::AllPersons);
    {
        // Ok is neither Yes nor No and stands for a question closed without an answer. Only a
        // clear Yes may delete everyone.
        MessageBoxRecorder closed(ZMessageBox::Ok);
        QTest::mouseClick(page()->deleteButton(), Qt::LeftButton);
        QCOMPARE(closed.texts, QStringList({QStringLiteral("Sure to delete all Person and Alarm?")}));
    }
    QCOMPARE(storedPersons(F::kGateA).size(), 16);
    {
        MessageBoxRecorder yes(ZMessageBox::Yes);
        QTest::mouseClick(page()->deleteButton(), Qt::LeftButton);
    }
    QVERIFY(storedPersons(F::kGateA).isEmpty());
    // The page has to be empty as well, not just the terminal.
    QCOMPARE(page()->table()->rowCount(), 0);
}

namespace {

// The pass-time and permission records last stored for a person.
QVector<int> passTimeOf(const FerolaTest::Person &p)
{
    // The result is the number of periods followed by six numbers for each, hour, minute and
    // second of start and end: two periods give 1 + 12 = 13 numbers.
    QVector<int> out;
    // Bytes of another size, or none because nothing was stored, give an empty list. Tests use
    // that to see that nothing was sent.
    if (p.passTime.size() != int(sizeof(KpxPassTimeInfo)))
        return out;
    KpxPassTimeInfo info;
    // Copied into a real struct instead of casting the pointer, since a byte array promises no
    // alignment for it.
    std::memcpy(&info, p.passTime.constData(), sizeof info);
    out << info.periodCount;
    // The count comes from the stored bytes, so reading also stops at the three periods the record
    // is read for here.
    for (int i = 0; i < info.periodCount && i < 3; ++i) {
        for (int j = 0; j < 6; ++j)
            out << info.periods[i][j];
    }
    return out;
}

// Unpacks the date until which the person may pass: year, month, day, hour, minute, second. Empty
// when no permission of the right size was stored.
QVector<int> permissionOf(const FerolaTest::Person &p)
{
    QVector<int> out;
    if (p.permission.size() != int(sizeof(KpxPermissionInfo)))
        return out;
    KpxPermissionInfo info;
    std::memcpy(&info, p.permission.constData(), sizeof info);
    for (int j = 0; j < 6; ++j)
        out << info.until[j];
    return out;
}

// row counts from 0 to 2; the dialog labels them as periods 1 to 3.
void setPeriod(PermissionConfigWidget *dialog, int row, const QTime &from, const QTime &to)
{
    dialog->periodStart(row)->setTime(from);
    dialog->periodEnd(row)->setTime(to);
}

} // namespace

// 08:00-12:00 and 12:00-18:00 valid to 2099-01-01, through the row's Config.
void tst_GatePersons::periodsStoredOnTheTerminal()
{
    const QString id = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 0);
    openPage();
    pickDevice(F::kGateA);
    search();
    auto *buttons = qobject_cast<PersonOperateButton *>(page()->table()->cellWidget(0, 4));
    const bool ran = driveModal<PermissionConfigWidget>(
        [&] { buttons->configSlot(); },
        [&](PermissionConfigWidget *dialog) {
            // The dialog starts with the whole day ticked. The click unticks it, and only then can
            // the period fields be edited.
            QTest::mouseClick(dialog->wholeDayBox(), Qt::LeftButton);
            QVERIFY(dialog->periodStart(0)->isEnabled());
            setPeriod(dialog, 0, QTime(8, 0), QTime(12, 0));
            // Starts exactly when the first period ends. Periods that touch do not count as
            // overlapping.
            setPeriod(dialog, 1, QTime(12, 0), QTime(18, 0));
            // The date is not set here: it is the dialog's default, and it is what the permission
            // record must hold below.
            QCOMPARE(dialog->indateDate()->date(), QDate(2099, 1, 1));
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            QCOMPARE(dialog->result(), 1);
        });
    QVERIFY(ran);
    const FerolaTest::Person stored = rawPerson(F::kGateA, id);
    // Two periods, then 8:00:00 to 12:00:00 and 12:00:00 to 18:00:00.
    QCOMPARE(passTimeOf(stored), QVector<int>({2, 8, 0, 0, 12, 0, 0, 12, 0, 0, 18, 0, 0}));
    QCOMPARE(permissionOf(stored), QVector<int>({2099, 1, 1, 0, 0, 0}));
    // The row that was configured is the current one after the dialog has closed.
    QCOMPARE(page()->table()->currentRow(), 0);
}

void tst_GatePersons::periodChecks_data()
{
    QTest::addColumn<bool>("wholeDay");
    QTest::addColumn<QList<QTime>>("periods"); // start, end of rows 1..3
    // Empty when the settings are accepted and sent; otherwise the refusal the operator sees, and
    // then nothing is stored.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVector<int>>("stored");
    // A row with start and end both at midnight counts as not filled in.
    const QTime z(0, 0);
    // The whole day is sent as one period from 0:00:00 to 23:59:59.
    QTest::newRow("defaults: the whole day")
        << true << QList<QTime>{z, z, z, z, z, z} << QString() << QVector<int>({1, 0, 0, 0, 23, 59, 59});
    // Empty rows are skipped and not sent: the third row's times arrive as the first and only
    // period.
    QTest::newRow("only period 3 goes to the first slot")
        << false << QList<QTime>{z, z, z, z, QTime(9, 0), QTime(10, 30, 15)} << QString()
        << QVector<int>({1, 9, 0, 0, 10, 30, 15});
    // The second period starts at 11:00, before the first has ended at 12:00.
    QTest::newRow("overlap") << false << QList<QTime>{QTime(8, 0), QTime(12, 0), QTime(11, 0), QTime(13, 0), z, z}
                             << QStringLiteral("Time periods can't intersect!") << QVector<int>();
    QTest::newRow("start after end") << false << QList<QTime>{QTime(12, 0), QTime(8, 0), z, z, z, z}
                                     << QStringLiteral("The start time can't be greater than the end time!")
                                     << QVector<int>();
    // With the whole day unticked at least one row has to be filled in.
    QTest::newRow("no period") << false << QList<QTime>{z, z, z, z, z, z}
                               << QStringLiteral("Please fill in the valid time period!") << QVector<int>();
}

void tst_GatePersons::periodChecks()
{
    QFETCH(bool, wholeDay);
    QFETCH(QList<QTime>, periods);
    QFETCH(QString, message);
    QFETCH(QVector<int>, stored);
    const QString id = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 0);
    PermissionConfigWidget dialog;
    dialog.setPerson(F::kGateA, id);
    dialog.show();
    if (!wholeDay)
        dialog.wholeDayBox()->setChecked(false);
    // Row i takes entries 2i and 2i + 1 of the list, so row 2 gets entries 4 and 5. When the whole
    // day is ticked these are all midnight and change nothing.
    for (int i = 0; i < 3; ++i)
        setPeriod(&dialog, i, periods[2 * i], periods[2 * i + 1]);
    MessageBoxRecorder boxes;
    dialog.slotSave();
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList({message}));
    // An accepted setting closes the dialog; a refused one leaves it open for correction.
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    // For the refused rows the expected list is empty, so this also proves that nothing was sent
    // before the check.
    QCOMPARE(passTimeOf(rawPerson(F::kGateA, id)), stored);
    // Checking "Whole Day" again resets the periods.
    dialog.wholeDayBox()->setChecked(true);
    // In the row that fills only period 3 this field held 10:30:15, so there the reset is really
    // seen.
    QCOMPARE(dialog.periodEnd(2)->time(), QTime(0, 0));
}

void tst_GatePersons::wholePersonPassTimeOnly()
{
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 0);
    const QString wang = F::addPerson(F::kGateA, QStringLiteral("Wang"), QStringLiteral("2"), 0);
    PermissionConfigWidget dialog;
    dialog.setPerson(F::kGateA, li);
    // Extends only the pass times to everyone on the terminal. The permission, with its end date,
    // still goes to the chosen person alone.
    dialog.passTimeForAll()->setChecked(true);
    dialog.slotSave();
    // The first number is the count of periods: 1, for the default whole day.
    QCOMPARE(passTimeOf(rawPerson(F::kGateA, li)).value(0), 1);
    QCOMPARE(passTimeOf(rawPerson(F::kGateA, wang)).value(0), 1);
    QCOMPARE(permissionOf(rawPerson(F::kGateA, li)).value(0), 2099);
    QVERIFY(permissionOf(rawPerson(F::kGateA, wang)).isEmpty());
    // Cancel sends nothing and answers -1.
    PermissionConfigWidget other;
    other.setPerson(F::kGateA, wang);
    other.show();
    // Cleared after the dialog was set up and shown, so that only what Cancel sends would be
    // logged.
    FerolaTest::clearCallLog();
    QTest::mouseClick(other.cancelButton(), Qt::LeftButton);
    // Cancel answers -1 here, so it can be told from the 1 of a save.
    QCOMPARE(other.result(), -1);
    QVERIFY(FerolaTest::callLog().isEmpty());
}

void tst_GatePersons::permissionRefusalKeepsTheDialog()
{
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 0);
    PermissionConfigWidget dialog;
    dialog.setPerson(F::kGateA, li);
    dialog.show();
    // Only the permission call is refused, while the pass-time call is left to succeed; the dialog
    // must report the save as failed all the same.
    FerolaTest::setFailingFunctions({QStringLiteral("KPX_PersonCreatePermissions")});
    MessageBoxRecorder boxes;
    dialog.slotSave();
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Save Failed!")}));
    QVERIFY(dialog.isVisible());
    FerolaTest::setFailingFunctions({});
    // Saving again with unchanged input has to succeed and close the dialog.
    dialog.slotSave();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(permissionOf(rawPerson(F::kGateA, li)).value(0), 2099);
}

// Export writes Li_123_0_0.jpg and Li_123_0_1.jpg; after deleting everyone,
// importing that folder brings Li back with two faces.
void tst_GatePersons::exportAndImportRoundTrip()
{
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"), 2);
    // A person without pictures, to see that such a person is not lost on the way.
    F::addPerson(F::kGateA, QStringLiteral("Wang"), QStringLiteral("456"), 0);
    openPage();
    pickDevice(F::kGateA);
    search();
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    exportAll(folder);
    // A picture is named by name, IC number, the person's index and the picture's number. Wang has
    // no picture, so a text file with name, number and index stands for him.
    QCOMPARE(filesIn(folder), QStringList({"Li_123_0_0.jpg", "Li_123_0_1.jpg", "Wang_456_0.txt"}));
    QFile first(QDir(folder).filePath(QStringLiteral("Li_123_0_0.jpg")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    // The exported file holds the terminal's bytes unchanged. The terminal's first face is Li's
    // first one, since Li was added first and Wang has none.
    QCOMPARE(first.readAll(), FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces.first().jpeg);

    page()->scopeBox()->setCurrentIndex(GateManageRightWidget::AllPersons);
    {
        MessageBoxRecorder yes(ZMessageBox::Yes);
        QTest::mouseClick(page()->deleteButton(), Qt::LeftButton);
    }
    // Makes sure that the persons compared below come from the folder and are not left over.
    QVERIFY(storedPersons(F::kGateA).isEmpty());
    importFolder(folder);
    QStringList stored = describe(storedPersons(F::kGateA));
    // Sorted, because the order in which the import creates persons is not what is tested.
    stored.sort();
    QCOMPARE(stored, QStringList({"Li/123/2", "Wang/456/0"}));
    QCOMPARE(page()->resultCount(), 2);
}

// Two persons with the same name and IC number get indexes 0 and 1 and come
// back as two persons.
void tst_GatePersons::equalNameAndIcStayTwoPersons()
{
    // One picture and two pictures, so the twins can be told apart by their face count and the
    // export must write three files.
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"), 1);
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"), 2);
    openPage();
    pickDevice(F::kGateA);
    search();
    const QString folder = m_dir->filePath(QStringLiteral("twins"));
    QVERIFY(QDir().mkpath(folder));
    exportAll(folder);
    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 3);
    // All three files must use index 0 or 1. Which twin gets which index is left open.
    QCOMPARE(files.filter(QStringLiteral("Li_123_0_")).size() + files.filter(QStringLiteral("Li_123_1_")).size(), 3);
    QVERIFY(!files.filter(QStringLiteral("Li_123_1_")).isEmpty());
    // Nothing is deleted before this import, so the terminal ends with the two persons from before
    // and two new ones.
    importFolder(folder);
    QStringList stored = describe(storedPersons(F::kGateA));
    stored.sort();
    QCOMPARE(stored, QStringList({"Li/123/1", "Li/123/1", "Li/123/2", "Li/123/2"}));
}

void tst_GatePersons::exportNamesStayInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ic");
    // Each row holds characters with a meaning in paths, in the export's own naming or in its
    // encoding, and each must come out as one plain file name.
    QTest::newRow("parent steps") << "../../escaped" << "1";
    QTest::newRow("absolute") << "/tmp/abs" << "2";
    QTest::newRow("dots only") << ".." << "..";
    QTest::newRow("empty") << "" << "";
    // The underscore separates the parts of an exported name, so one inside a name or number must
    // not be taken for a separator.
    QTest::newRow("key separator") << "a_b" << "1_2";
    // The import reads the part of a file name before its first dot, so a dot within a person's
    // name must not appear there as it is.
    QTest::newRow("suffix dot") << "x.jpg" << "3";
    QTest::newRow("backslash and percent") << "a\\b%41" << "4";
    QTest::newRow("ideographs") << "李四" << "5";
    // 300 such characters are 900 bytes in UTF-8, more than common file systems allow for one file
    // name.
    QTest::newRow("very long") << QString(300, QChar(0x674E)) << "6";
}

// A name or IC number from the terminal lands as one file directly in the
// folder, and the import reads the same name and IC number back.
void tst_GatePersons::exportNamesStayInTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, ic);
    // Stored on the simulated terminal directly, because the dialog would refuse most of these
    // names.
    FerolaTest::Person person;
    person.name = name;
    person.icNumber = ic;
    const QString id = FerolaTest::addPerson(F::addressOf(F::kGateA), 8090, person);
    FerolaTest::Face face;
    face.personId = id;
    FerolaTest::addFace(F::addressOf(F::kGateA), 8090, face);
    // Read back through the manager, because the exporter works on the record as a query delivers
    // it.
    const KpxPersonInfo stored = [&] {
        KpxPersonInfo p;
        int count = 0;
        CGateGuardManager::instance()->QueryAllPersons(F::kGateA, &p, 1, &count);
        return p;
    }();

    // The folder sits one level below base, so that a file landing beside it would be counted. One
    // that left base altogether would be missing from the count.
    const QString base = m_dir->filePath(QStringLiteral("base"));
    const QString folder = base + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(folder));
    PersonTransportWidget exporter(PersonTransportWidget::Export, F::kGateA);
    exporter.setPersonList({stored});
    exporter.pathEdit()->setText(folder);
    exporter.show();
    MessageBoxRecorder boxes;
    exporter.slotOK();
    QVERIFY(runTransfer(&exporter));
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Export finished")}));
    QDirIterator all(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                     QDirIterator::Subdirectories);
    QStringList written;
    while (all.hasNext())
        written << QDir(base).relativeFilePath(all.next());
    QCOMPARE(written.size(), 2); // the folder and one picture in it
    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 1);
    // The only person and the only picture, so both numbers are 0.
    QVERIFY(files.first().endsWith(QLatin1String("_0_0.jpg")));
    QVERIFY(files.first().size() < 255);

    FerolaTest::setTerminals(FerolaTest::terminals()); // keeps the terminal, drops nothing
    // Takes the name apart with the same function that defines the naming, so the check does not
    // repeat the encoding.
    const GatePersonKey::Parts parts = GatePersonKey::parse(QFileInfo(files.first()).baseName());
    // The 300-character name does not fit into a file name as a whole, so only its index is
    // compared.
    if (name.size() < 30) {
        QCOMPARE(parts.name, name);
        QCOMPARE(parts.icNumber, ic);
    }
    QCOMPARE(parts.index, 0);
}

void tst_GatePersons::exportReplacesALinkInsteadOfWritingThroughIt()
{
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"), 1);
    // Lies outside the export folder and is reached from it only through the link created below.
    const QString outside = m_dir->filePath(QStringLiteral("outside.txt"));
    {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    const QString folder = m_dir->filePath(QStringLiteral("linked"));
    QVERIFY(QDir().mkpath(folder));
    // The link has exactly the name that the export will give to Li's first picture.
    QVERIFY(QFile::link(outside, QDir(folder).filePath(QStringLiteral("Li_123_0_0.jpg"))));
    openPage();
    pickDevice(F::kGateA);
    search();
    exportAll(folder);
    QFile kept(outside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Writing through the link would have replaced these four bytes with a picture.
    QCOMPARE(kept.readAll(), QByteArray("keep"));
    const QFileInfo written(QDir(folder).filePath(QStringLiteral("Li_123_0_0.jpg")));
    // The link itself has been replaced by a real file. Its size, over 100 bytes, shows that it
    // holds the picture and not the old word.
    QVERIFY(!written.isSymLink());
    QVERIFY(written.size() > 100);
}

void tst_GatePersons::importScan_data()
{
    QTest::addColumn<QStringList>("files"); // "sub/" makes a folder
    QTest::addColumn<int>("naming");
    QTest::addColumn<QStringList>("persons"); // "name/ic/index/pictures"
    // A person takes at most three pictures, so four files still count as 3.
    QTest::newRow("a fourth picture is ignored")
        << QStringList{"Li_123_0_0.jpg", "Li_123_0_1.jpg", "Li_123_0_2.jpg", "Li_123_0_3.jpg"} << 0
        << QStringList{"Li/123/0/3"};
    // Without a picture number the last part is the person's index, so two files with equal name
    // and number stand for two persons.
    QTest::newRow("different indexes are different persons")
        << QStringList{"Li_123_1.jpg", "Li_123_2.jpg"} << 0 << QStringList{"Li/123/1/1", "Li/123/2/1"};
    QTest::newRow("a text file alone") << QStringList{"Wang_456_0.txt"} << 0 << QStringList{"Wang/456/0/0"};
    // In the second file the encoded underscores belong to the name and the number, while the
    // plain ones separate the parts: the result is a_b, 1_2 and index 0.
    QTest::newRow("encoded names are read back")
        << QStringList{"%E6%9D%8E%E5%9B%9B_12_0_0.jpg", "a%5Fb_1%5F2_0.txt"} << 0
        << QStringList{"a_b/1_2/0/0", "李四/12/0/1"};
    // Here the subfolder carries name, number and index, and the files in it are the pictures.
    // Only the .jpg is counted, and an empty folder gives a person without pictures.
    QTest::newRow("subfolders") << QStringList{"Li_123_0/a.jpg", "Li_123_0/b.png", "Wu_7_0/"} << 1
                                << QStringList{"Li/123/0/1", "Wu/7/0/0"};
}

void tst_GatePersons::importScan()
{
    QFETCH(QStringList, files);
    QFETCH(int, naming);
    QFETCH(QStringList, persons);
    const QString folder = m_dir->filePath(QStringLiteral("in"));
    for (const QString &file : files) {
        const QString path = QDir(folder).filePath(file);
        // For an entry ending in a slash this path is the folder itself, so "Wu_7_0/" is created
        // empty and no file is written.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (!file.endsWith(QLatin1Char('/')))
            QVERIFY(!writeJpeg(path, file).isEmpty());
    }
    PersonTransportWidget importer(PersonTransportWidget::Import, F::kGateA);
    importer.pathEdit()->setText(folder);
    importer.namingBox()->setCurrentIndex(naming);
    MessageBoxRecorder boxes;
    // Starting scans the folder at once, so the list of persons is complete before the first tick.
    // No tick is run, and nothing is sent.
    importer.slotOK();
    QVERIFY(importer.isRunning());
    QStringList seen;
    for (const TransportPersonInfo &p : importer.workMap())
        seen << QStringLiteral("%1/%2/%3/%4").arg(p.name, p.icNumber).arg(p.index).arg(p.pictureCount);
    // The rows list their persons in sorted order as well.
    seen.sort();
    QCOMPARE(seen, persons);
    QCOMPARE(importer.total(), persons.size());
    QCOMPARE(importer.progress()->maximum(), persons.size());
    QVERIFY(boxes.texts.isEmpty());
}

// Stopped by a No after the first person, a second Start goes on with the
// persons not yet on the terminal.
void tst_GatePersons::secondImportStartCreatesNoDuplicates()
{
    const QString folder = m_dir->filePath(QStringLiteral("three"));
    QVERIFY(QDir().mkpath(folder));
    // Two persons with a picture and one known only by a text file, in the order the import takes
    // them.
    for (const QString &file : {"A_1_0_0.jpg", "B_2_0_0.jpg", "C_3_0.txt"})
        QVERIFY(!writeJpeg(QDir(folder).filePath(file), file).isEmpty());
    PersonTransportWidget importer(PersonTransportWidget::Import, F::kGateA);
    importer.pathEdit()->setText(folder);
    importer.show();
    importer.slotOK();
    // One tick handles one person, so only A is on the terminal now.
    tick(&importer);
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({"A/1/1"}));
    FerolaTest::setFailingFunctions({QStringLiteral("KPX_PersonCreate")});
    {
        // No to the offered retry stops the whole import and does not skip B.
        MessageBoxRecorder no(ZMessageBox::No);
        tick(&importer);
        QCOMPARE(no.texts, QStringList({QStringLiteral("B,Add Person Failed! Retry?")}));
    }
    QVERIFY(!importer.isRunning());
    // The button is back from stopping to starting, so the slot below begins a new run.
    QCOMPARE(importer.startButton()->text(), QStringLiteral("Start"));
    FerolaTest::setFailingFunctions({});
    MessageBoxRecorder boxes;
    importer.slotOK();
    // The folder still holds three persons, but A is left out this time.
    QCOMPARE(importer.total(), 2);
    QVERIFY(runTransfer(&importer));
    QCOMPARE(importer.result(), 1);
    // A appears once with one face; adding it again would show a second "A/1/1".
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({"A/1/1", "B/2/1", "C/3/0"}));
}

// A photo of any size goes as a JPEG the terminal takes; one that is not a
// whole picture whatever its name says, or one too large or too slow to
// read, is named in a message that says which, and never sent; the person
// comes with the rest.
void tst_GatePersons::picturesThatCannotGoAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Zero bytes after the end of a good picture bring the file to exactly one byte over the
    // limit. The picture itself is unchanged, so this row is about the file's size alone.
    QByteArray big = FerolaTest::testPicture(QStringLiteral("x"));
    big.append(QByteArray(int(CGateGuardManager::kMaxFaceBytes + 1 - big.size()), '\0'));
    // An empty message means that the picture is expected to be taken.
    QTest::newRow("larger than 2 M, taken at the face size") << big << QString();
    // 8000 x 8000 is exactly 64 million pixels, which is still allowed; 12000 x 12000, further
    // down, is 144 million.
    QTest::newRow("a progressive JPEG of 8000 x 8000, taken")
        << OutsidePictures::progressiveJpeg(QSize(8000, 8000)) << QString();
    const QString notWhole = QStringLiteral("Li,Li_1_0_0.jpg is not a whole picture and is not added!");
    QTest::newRow("a text file named .jpg") << QByteArray("name,ic\nLi,1\n") << notWhole;
    QTest::newRow("a JPEG cut to a third") << OutsidePictures::cutJpeg() << notWhole;
    // The message says what is wrong with a picture that is whole.
    QTest::newRow("a JPEG declaring 12000 x 12000")
        << OutsidePictures::jpegDeclaring(QSize(12000, 12000))
        << QStringLiteral("Li,Li_1_0_0.jpg has more than 64 megapixels and is not added!");
    QTest::newRow("a JPEG whose last scan repeats")
        << OutsidePictures::repeatedScansJpeg()
        << QStringLiteral("Li,Li_1_0_0.jpg takes too long to read and is not added!");
}

void tst_GatePersons::picturesThatCannotGoAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString folder = m_dir->filePath(QStringLiteral("refused"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(OutsidePictures::write(QDir(folder).filePath(QStringLiteral("Li_1_0_0.jpg")), bytes));
    // A good second picture in each row: it must arrive even when the first one is refused.
    QVERIFY(!writeJpeg(QDir(folder).filePath(QStringLiteral("Li_1_0_1.jpg")), QStringLiteral("y")).isEmpty());
    PersonTransportWidget importer(PersonTransportWidget::Import, F::kGateA);
    importer.pathEdit()->setText(folder);
    importer.show();
    MessageBoxRecorder boxes;
    importer.slotOK();
    // Cleared after the start, so the log holds only what the person's tick sends.
    FerolaTest::clearCallLog();
    tick(&importer);
    const bool taken = message.isEmpty();
    QCOMPARE(boxes.texts, taken ? QStringList() : QStringList{message});
    const QStringList creates = FerolaTest::callLog().filter(QStringLiteral("KPX_FaceCreate"));
    // Both pictures, or only the good one. A refused picture must not even be tried.
    QCOMPARE(creates.size(), taken ? 2 : 1);
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({taken ? "Li/1/2" : "Li/1/1"}));
    for (const FerolaTest::Face &face : FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces)
        QVERIFY(face.jpeg.size() <= CGateGuardManager::kMaxFaceBytes);
}

// The default scope exports page by page: two runs into one folder, each
// with one of two persons of the same name and IC number, leave both, and
// the import brings back two persons.
void tst_GatePersons::twoExportRunsIntoOneFolderKeepBothPersons()
{
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"), 1);
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"), 2);
    // QueryAllPersons fills the caller's array with at most the given number of records and
    // reports in count how many there were.
    std::vector<KpxPersonInfo> all(2);
    int count = 0;
    QVERIFY(CGateGuardManager::instance()->QueryAllPersons(F::kGateA, all.data(), 2, &count));
    QCOMPARE(count, 2);
    const QString folder = m_dir->filePath(QStringLiteral("pages"));
    QVERIFY(QDir().mkpath(folder));
    // A new exporter for each person, so the second run can learn only from the folder that index
    // 0 is taken.
    for (const KpxPersonInfo &person : all) {
        PersonTransportWidget exporter(PersonTransportWidget::Export, F::kGateA);
        exporter.setPersonList({person});
        exporter.pathEdit()->setText(folder);
        exporter.show();
        MessageBoxRecorder boxes;
        exporter.slotOK();
        QVERIFY(runTransfer(&exporter));
        QCOMPARE(boxes.texts, QStringList({QStringLiteral("Export finished")}));
    }
    const QStringList files = filesIn(folder);
    // One picture and two pictures make three files. If the second run had started at index 0
    // again, it would have replaced a file of the first and left two.
    QCOMPARE(files.size(), 3);
    QCOMPARE(files.filter(QStringLiteral("Li_123_0_")).size() + files.filter(QStringLiteral("Li_123_1_")).size(), 3);
    QVERIFY(!files.filter(QStringLiteral("Li_123_1_")).isEmpty());

    // Deleted by id, since name and IC number do not tell the two apart.
    for (const KpxPersonInfo &person : all)
        QVERIFY(CGateGuardManager::instance()->DeletePerson(F::kGateA, person.personId));
    QVERIFY(storedPersons(F::kGateA).isEmpty());
    PersonTransportWidget importer(PersonTransportWidget::Import, F::kGateA);
    importer.pathEdit()->setText(folder);
    importer.show();
    MessageBoxRecorder boxes;
    importer.slotOK();
    QVERIFY(runTransfer(&importer));
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Import finished")}));
    QStringList stored = describe(storedPersons(F::kGateA));
    stored.sort();
    // Each twin comes back with its own number of pictures, so the files were not mixed between
    // them.
    QCOMPARE(stored, QStringList({"Li/123/1", "Li/123/2"}));
}

// A folder the export cannot write into is reported at once: no progress,
// no "Export finished", nothing asked of the terminal.
void tst_GatePersons::exportToAFolderThatCannotBeWritten_data()
{
    // "file" puts a plain file where the folder should be; "missing" names a folder whose parent
    // does not exist either.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("pictures");
    QTest::newRow("a file, person without pictures") << "file" << 0;
    QTest::newRow("a file, person with a picture") << "file" << 1;
    QTest::newRow("a folder that does not exist") << "missing" << 0;
}

void tst_GatePersons::exportToAFolderThatCannotBeWritten()
{
    QFETCH(QString, folder);
    QFETCH(int, pictures);
    F::addPerson(F::kGateA, QStringLiteral("Wang"), QStringLiteral("456"), pictures);
    KpxPersonInfo person;
    int count = 0;
    QVERIFY(CGateGuardManager::instance()->QueryAllPersons(F::kGateA, &person, 1, &count));
    // Used as it stands for the missing folder and replaced for the rows that use a plain file.
    QString path = m_dir->filePath(QStringLiteral("missing/out"));
    if (folder == QLatin1String("file")) {
        path = m_dir->filePath(QStringLiteral("plain-file"));
        QVERIFY(OutsidePictures::write(path, "x"));
    }
    PersonTransportWidget exporter(PersonTransportWidget::Export, F::kGateA);
    exporter.setPersonList({person});
    exporter.pathEdit()->setText(path);
    exporter.show();
    MessageBoxRecorder boxes;
    exporter.slotOK();
    // Reported when Start is pressed, before any tick has run.
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Write directory failed!")}));
    QVERIFY(!exporter.isRunning());
    // A progress bar that has not been set reports a value below its minimum, so -1 is as good as
    // 0 here.
    QVERIFY(exporter.progress()->value() <= 0);
    // The export must not have created the missing folder on its own.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
}

// Closed while it runs, an import stops and answers 1, so the page reads the
// terminal again; an export closed before its first tick does not.
void tst_GatePersons::closingDuringImportAnswersOne()
{
    const QString folder = m_dir->filePath(QStringLiteral("two"));
    QVERIFY(QDir().mkpath(folder));
    for (const QString &file : {"A_1_0_0.jpg", "B_2_0_0.jpg"})
        QVERIFY(!writeJpeg(QDir(folder).filePath(file), file).isEmpty());
    PersonTransportWidget importer(PersonTransportWidget::Import, F::kGateA);
    importer.pathEdit()->setText(folder);
    importer.show();
    importer.slotOK();
    // A is on the terminal and B is still waiting when the dialog is closed.
    tick(&importer);
    QVERIFY(importer.close());
    QVERIFY(!importer.isRunning());
    // 1 because the terminal was changed, although the import did not finish.
    QCOMPARE(importer.result(), 1);
    QCOMPARE(describe(storedPersons(F::kGateA)), QStringList({"A/1/1"}));

    // Has no persons to export. Only the answer to closing it while it runs is of interest.
    PersonTransportWidget exporter(PersonTransportWidget::Export, F::kGateA);
    exporter.pathEdit()->setText(folder);
    exporter.show();
    exporter.slotOK();
    QVERIFY(exporter.close());
    QVERIFY(!exporter.isRunning());
    QCOMPARE(exporter.result(), 0);
}

void tst_GatePersons::exportResumesAfterStop()
{
    QList<KpxPersonInfo> list;
    // Equal names with different IC numbers, so the five export files have different names even at
    // index 0.
    for (int i = 0; i < 5; ++i)
        F::addPerson(F::kGateA, QStringLiteral("P"), QString::number(i), 0);
    std::vector<KpxPersonInfo> all(5);
    int count = 0;
    QVERIFY(CGateGuardManager::instance()->QueryAllPersons(F::kGateA, all.data(), 5, &count));
    for (int i = 0; i < count; ++i)
        list << all[size_t(i)];
    const QString folder = m_dir->filePath(QStringLiteral("five"));
    QVERIFY(QDir().mkpath(folder));
    PersonTransportWidget exporter(PersonTransportWidget::Export, F::kGateA);
    exporter.setPersonList(list);
    exporter.pathEdit()->setText(folder);
    exporter.show();
    exporter.slotOK();
    QCOMPARE(exporter.progress()->maximum(), 5);
    exporter.slotProcessTimeout();
    exporter.slotProcessTimeout();
    // Pressed while running, the slot stops the export after two persons.
    exporter.slotOK();
    QVERIFY(!exporter.isRunning());
    exporter.slotOK();
    // The second start counts only what is left: 5 - 2 = 3.
    QCOMPARE(exporter.progress()->maximum(), 3);
    MessageBoxRecorder boxes;
    QVERIFY(runTransfer(&exporter));
    // Two files from before the stop and three after it, none of them missing.
    QCOMPARE(filesIn(folder).size(), 5);

    // An empty selection finishes on the first tick.
    PersonTransportWidget empty(PersonTransportWidget::Export, F::kGateA);
    empty.pathEdit()->setText(folder);
    empty.show();
    empty.slotOK();
    // With nothing to do there is no person to handle, so the first tick closes the dialog with
    // the usual message.
    empty.slotProcessTimeout();
    QVERIFY(!empty.isVisible());
    QCOMPARE(boxes.texts.last(), QStringLiteral("Export finished"));
}

// Without the resource right the writing buttons are off, and a dialog that
// is reached all the same writes nothing.
void tst_GatePersons::withoutTheRightNothingIsWritten()
{
    // Logs in a user whose rights do not include the resource right; reading stays possible.
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x1));
    const QString id = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 0);
    openPage();
    pickDevice(F::kGateA);
    QVERIFY(!page()->addButton()->isEnabled());
    QVERIFY(!page()->batchAddButton()->isEnabled());
    QVERIFY(!page()->deleteButton()->isEnabled());
    // Searching needs no such right, so the person is still listed.
    search();
    QCOMPARE(page()->table()->rowCount(), 1);
    FerolaTest::clearCallLog();
    // Would answer Yes to a confirmation, so it is the missing right and not a declined question
    // that keeps the person.
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    // The buttons are disabled, so the slots are called directly to reach the check behind them.
    page()->slotDeletePerson(id);
    AddPersonWidget add(AddPersonWidget::Add);
    add.nameEdit()->setText(QStringLiteral("Wu"));
    add.slotOK();
    PermissionConfigWidget permission;
    permission.setPerson(F::kGateA, id);
    permission.slotSave();
    // One refusal for each attempt: deleting, adding and saving a permission.
    QCOMPARE(boxes.texts, QStringList({"Has no enough right!", "Has no enough right!", "Has no enough right!"}));
    // The refusal comes before anything is asked of the terminal.
    QVERIFY(FerolaTest::callLog().isEmpty());
}

// The right can be taken or given while the page stays open: the page's and
// the rows' writing controls follow it at once.
void tst_GatePersons::writeControlsFollowTheRightWhileOpen()
{
    F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"), 0);
    openPage();
    pickDevice(F::kGateA);
    search();
    QCOMPARE(page()->table()->rowCount(), 1);
    // Taken once and used throughout: the row's buttons have to change in place, without the list
    // being read again.
    auto *row = qobject_cast<PersonOperateButton *>(page()->table()->cellWidget(0, 4));
    QVERIFY(row);
    // Reads the current state at each call, first the page's add, batch add and delete buttons,
    // then the row's delete, modify and configure buttons.
    const auto controls = [&] {
        return QList<bool>{page()->addButton()->isEnabled(), page()->batchAddButton()->isEnabled(),
                           page()->deleteButton()->isEnabled(), row->deleteButton()->isEnabled(),
                           row->modifyButton()->isEnabled(), row->configButton()->isEnabled()};
    };
    const QList<bool> on{true, true, true, true, true, true};
    const QList<bool> off{false, false, false, false, false, false};
    const QString user = CCommon::instance()->GetUserName();
    const int all = CCommon::instance()->GetUserRight();
    QCOMPARE(controls(), on);
    // Clears the resource bit alone and leaves the other rights as they are; rights of binary 111
    // with a bit of 010 would become 101.
    CCommon::instance()->UpdateUserRight(user, all & ~UserRights::kResources);
    QCOMPARE(controls(), off);
    // Giving the right back must enable the same controls again, also without a new search.
    CCommon::instance()->UpdateUserRight(user, all);
    QCOMPARE(controls(), on);
}

// Supplies the program's main function for this test class. The include behind it is needed
// because a class with Q_OBJECT that is declared in a .cpp file has its moc code compiled in with
// that file.
TAVREX_TEST_MAIN(tst_GatePersons)
#include "tst_gatepersons.moc"
