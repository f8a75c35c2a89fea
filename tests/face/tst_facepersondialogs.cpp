// The person dialog and the library-supplement dialog against the stand-in's
// face-match box, driven through their widgets: what the box keeps and what
// lands in the local picture store afterwards.

#include "FaceFixture.h"

#include "../widgets/FileChooserAnswer.h"
#include "../widgets/HeldKey.h"
#include "../widgets/KeyboardChooser.h"
#include "../widgets/MessageBoxRecorder.h"

#include "AddPersonPage.h"
#include "CPicLabel.h"
#include "ClickedLabel.h"
#include "CoreClock.h"
#include "FacePictureFile.h"
#include "FileOpenWatch.h"
#include "KeyboardReturn.h"
#include "LibrarySupplementPage.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "ReadingSign.h"
#include "RightRows.h"
#include "TestMain.h"

#include <QComboBox>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

namespace {

// Asks the window by class, because each of the two dialogs answers for itself. Any other window,
// and a null one, counts as not reading, so clickWidget returns from it without waiting.
bool readingPicture(const QWidget *window)
{
    if (const auto *person = qobject_cast<const AddPersonPage *>(window))
        return person->isReadingPicture();
    if (const auto *supplement = qobject_cast<const LibrarySupplementPage *>(window))
        return supplement->isReadingPicture();
    return false;
}

// A click that has a picture read returns once the picture worker answered.
void clickWidget(QWidget *w)
{
    // The click may close and destroy the window and the widget with it. The window is therefore
    // looked up before the click and held by a QPointer, which turns null when the window goes and
    // so ends the wait below.
    const QPointer<QWidget> window = w->window();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    // The condition is tested before any waiting, so a click that starts no reading costs no time.
    // The result is not looked at: a read that takes more than 20 seconds shows up in whatever the
    // caller checks next.
    QTest::qWaitFor([&window] { return !window || !readingPicture(window); }, 20000);
}

// Picks an entry by its text, as an operator would, so the dialog gets the box's usual change
// signal. A text that is not in the list fails the test with that text as the message and leaves
// the selection as it was.
void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Every byte is cleared, padding and character arrays included. An id that a test does not fill in
// then reads as empty text and not as whatever lay on the stack.
KORNET_FACE_PERSON emptyPerson()
{
    KORNET_FACE_PERSON p;
    std::memset(&p, 0, sizeof p);
    return p;
}

// Turns the fixed array into text, so that ids are compared by value. The slot is not checked
// here: it must lie between 0 and kFaceSlots - 1.
QString faceId(const KORNET_FACE_PERSON &p, int slot)
{
    return FaceText::id(p.stFaces[slot].szFaceId);
}

} // namespace

// The tests share one box and one picture store, and they run in the order of declaration. Persons
// added, renamed or given faces stay so for the tests after them: Anna Berg is Anna Lind once
// modifyReplacesNameAndFace has run. New tests need person names of their own, or must put back
// what they change.
class tst_FacePersonDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void addPersonInEachMode_data();
    void addPersonInEachMode();
    void modifyReplacesNameAndFace();
    void okAfterAPictureSendsTheFields();
    void supplementTakesTheChosenPosition_data();
    void supplementTakesTheChosenPosition();
    void hostileFaceIdsStayInTheStore_data();
    void hostileFaceIdsStayInTheStore();
    void linkedStoreFolderIsNotWrittenThrough();
    void snapshotsAreFetchedOneAtATime();
    void keptPicturesAreTakenUnread();
    void overlongStorePathIsNotHandedOn();
    void unreadablePictureDeletesAndSendsNothing_data();
    void unreadablePictureDeletesAndSendsNothing();
    void photosAreTaken_data();
    void photosAreTaken();
    void cancelWhileAPhotoIsRead();
    void phonePhotoIsSentUpright();
    void photoChosenWithAHeldReturn_data();
    void photoChosenWithAHeldReturn();
    void supplementRetryAfterAFailedUpload();
    void supplementKeyboardStaysOnOkOnceTheCaptureIsRefused();
    void moduleCountsAreClampedToTheRoom_data();
    void moduleCountsAreClampedToTheRoom();
    void faceFeatureSizeIsCappedAt4096Units_data();
    void faceFeatureSizeIsCappedAt4096Units();
    void personWritesNeedResourceManagement_data();
    void personWritesNeedResourceManagement();

private:
    std::unique_ptr<AddPersonPage> openPersonDialog(int mode, const KORNET_FACE_PERSON &person,
                                                    const QString &picture);
    // Shows the dialog with the capture, Tom Keller of Staff chosen, and the
    // position clicked.
    void chooseSupplement(LibrarySupplementPage &dialog, const QString &capture, int position);
    FaceFixture f;
};

void tst_FacePersonDialogs::initTestCase()
{
    f.start();
}

void tst_FacePersonDialogs::cleanupTestCase()
{
    f.stop();
}

// Runs before each test and before each data row. It drops scripted results and the record of
// direct calls, so a count of calls starts at zero in each row. Persons on the box and files in
// the store are left alone.
void tst_FacePersonDialogs::init()
{
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
}

// Gives back a dialog that is shown and has finished reading, so the caller can click at once. The
// result is null when the dialog refuses the person or is still reading after 20 seconds, so
// callers check it before they look for widgets.
std::unique_ptr<AddPersonPage> tst_FacePersonDialogs::openPersonDialog(int mode, const KORNET_FACE_PERSON &person,
                                                                       const QString &picture)
{
    auto dialog = std::make_unique<AddPersonPage>(FaceFixture::kBox, mode);
    // Zero means accepted. The dialog refuses, for example, when the box reports no libraries,
    // which moduleCountsAreClampedToTheRoom checks.
    if (dialog->setPersonInfo(person, picture) != 0)
        return nullptr;
    dialog->show();
    // The faces it shows are read on a picture worker first.
    if (!QTest::qWaitFor([&dialog] { return !dialog->isReadingPicture(); }, 20000))
        return nullptr;
    return dialog;
}

// The order matters: the libraries are loaded first, then the library is chosen, then the person
// is looked up in the list which that choice leaves. The position comes last, so that it applies
// to Tom Keller's faces. OK is left to the caller, who can first clear the call log or change a
// right.
void tst_FacePersonDialogs::chooseSupplement(LibrarySupplementPage &dialog, const QString &capture, int position)
{
    QVERIFY(dialog.loadLibraries(FaceFixture::kBox));
    dialog.setCapturePicture(capture);
    dialog.show();
    choose(dialog.findChild<QComboBox *>(QStringLiteral("library")), QStringLiteral("Staff"));
    choose(dialog.findChild<QComboBox *>(QStringLiteral("person")), QStringLiteral("Tom Keller"));
    clickWidget(dialog.findChild<CPicLabel *>(QStringLiteral("position%1").arg(position)));
}

// Mode 0 (person page): a picture choice adds the person and uploads it.
// Mode 2 (real-time page): the captured picture waits in slot 0 and OK adds
// the person, then uploads it. Either way the box holds the person with its
// face, and a later fetch mirrors that face under "Facelib/<box>".
void tst_FacePersonDialogs::addPersonInEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("name");
    // The rows use different libraries and different names, because the person of the first row is
    // still on the box when the second one runs.
    QTest::newRow("mode 0, a picture choice adds") << 0 << QStringLiteral("Staff") << QStringLiteral("Lena Hoff");
    QTest::newRow("mode 2, OK adds and uploads") << 2 << QStringLiteral("Watch list") << QStringLiteral("Max Rau");
}

void tst_FacePersonDialogs::addPersonInEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, library);
    QFETCH(QString, name);
    const QString picture = f.jpeg(name + QStringLiteral(".jpg"), mode + 3);
    MessageBoxRecorder messages;

    KORNET_FACE_PERSON start = emptyPerson();
    // Finds the id of the row's library by its decoded name. The id array has a fixed size, so it
    // is copied whole. Only mode 0 uses the result: there the library comes with the person and
    // cannot be changed in the dialog.
    for (const KORNET_FACE_LIBRARY &lib : FaceFixture::libraries()) {
        if (FaceText::gbk(lib.szLibName) == library)
            std::memcpy(start.szLibId, lib.szLibId, sizeof start.szLibId);
    }
    // Each mode gets just what its page would hand over: mode 0 a person with a library and no
    // picture, mode 2 a picture and a person without a library.
    auto dialog = openPersonDialog(mode, mode == 0 ? start : emptyPerson(), mode == 2 ? picture : QString());
    QVERIFY(dialog);
    auto *libraries = dialog->findChild<QComboBox *>(QStringLiteral("library"));
    QCOMPARE(libraries->isEnabled(), mode == 2);
    if (mode == 2)
        choose(libraries, library);
    // In mode 0 nothing was chosen in the box, so this shows that the dialog found the entry from
    // the library id alone.
    QCOMPARE(libraries->currentText(), library);
    // The name has to be in before the picture: in mode 0 the picture choice adds the person at
    // once, with the fields as they stand at that moment.
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), name);
    if (mode == 0) {
        FileChooserAnswer answer(picture);
        clickWidget(dialog->findChild<ClickedLabel *>(QStringLiteral("picture0")));
    }
    clickWidget(dialog->findChild<QPushButton *>(QStringLiteral("ok")));
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QCOMPARE(dialog->result(), 1);

    KORNET_FACE_PERSON added;
    QVERIFY(FaceFixture::findPerson(name, &added));
    QCOMPARE(FaceText::gbk(added.szName), name);
    QCOMPARE(added.nFaceCount, 1);
    // The start person carried no person id. The dialog must have taken over the one under which
    // the box now holds the person.
    QCOMPARE(FaceText::id(added.szPersonId), FaceText::id(dialog->getPersonInfo().szPersonId));
    QVERIFY(!faceId(added, 0).isEmpty());
    // The bytes are compared exactly: this picture goes to the box as the file holds it, not
    // encoded anew.
    QCOMPARE(LogicMdlTest::facePicture(QString::number(FaceFixture::kBox), faceId(added, 0).toLatin1()),
             FaceFixture::bytes(picture));

    QString local;
    // With false as the last argument the picture itself is wanted, so it is fetched if the store
    // lacks it. With true the path alone would do.
    QVERIFY(CFaceManager::instance()->getFaceLibPicture(FaceFixture::kBox, &added.stFaces[0], &local, false));
    const KORNET_FACE_IMAGE &face = added.stFaces[0];
    // Built here by hand so that a change of the naming shows. Every part of the time is padded
    // with zeros: id F7 with the time 2021-01-02 08:04:09 gives "F7_2021-01-02 080409.jpg".
    // Without the padding the parts of the time would run together and become ambiguous.
    const QString expected = QStringLiteral("%1/Facelib/%2/%3_%4-%5-%6 %7%8%9.jpg")
                                 .arg(f.root())
                                 .arg(FaceFixture::kBox)
                                 .arg(faceId(added, 0))
                                 .arg(face.nYear, 4, 10, QLatin1Char('0'))
                                 .arg(face.nMonth, 2, 10, QLatin1Char('0'))
                                 .arg(face.nDay, 2, 10, QLatin1Char('0'))
                                 .arg(face.nHour, 2, 10, QLatin1Char('0'))
                                 .arg(face.nMinute, 2, 10, QLatin1Char('0'))
                                 .arg(face.nSecond, 2, 10, QLatin1Char('0'));
    QCOMPARE(local, expected);
    QCOMPARE(FaceFixture::bytes(local), FaceFixture::bytes(picture));
}

// Modify shows the registered face, a new picture replaces it on the box and
// in the store, and OK sends the changed name.
void tst_FacePersonDialogs::modifyReplacesNameAndFace()
{
    KORNET_FACE_PERSON anna;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Anna Berg"), &anna));
    const QString oldFace = faceId(anna, 0);
    MessageBoxRecorder messages;
    auto dialog = openPersonDialog(AddPersonPage::ModifyPerson, anna, QString());
    QVERIFY(dialog);
    auto *slot0 = dialog->findChild<ClickedLabel *>(QStringLiteral("picture0"));
    // Kept before the replacement, because the slot shows another file afterwards and the old path
    // could no longer be asked for.
    const QString oldLocal = slot0->picturePath();
    QVERIFY2(QFileInfo(oldLocal).isFile(), "the registered face is not mirrored");
    // The underscore closes the id in the file name. Without it, a file of face F10 would also
    // pass for face F1.
    QVERIFY(oldLocal.startsWith(f.root() + QStringLiteral("/Facelib/40/") + oldFace + QLatin1Char('_')));

    const QString picture = f.jpeg(QStringLiteral("anna-new.jpg"), 9);
    {
        FileChooserAnswer answer(picture);
        clickWidget(slot0);
    }
    // The box is asked before OK is clicked: replacing a face takes effect with the picture choice
    // and does not wait for OK.
    KORNET_FACE_PERSON now;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Anna Berg"), &now));
    QVERIFY(!faceId(now, 0).isEmpty());
    QVERIFY(faceId(now, 0) != oldFace);
    // The old face must be gone under its old id, and the new one must be there under another. If
    // only the new one were checked, a person who kept both would pass.
    QVERIFY(LogicMdlTest::facePicture(QStringLiteral("40"), oldFace.toLatin1()).isEmpty());
    QCOMPARE(LogicMdlTest::facePicture(QStringLiteral("40"), faceId(now, 0).toLatin1()), FaceFixture::bytes(picture));
    QVERIFY2(!QFileInfo::exists(oldLocal), "the old face's local copy stayed");

    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("name"));
    // Typed keys are added to what the field holds, so the old name is cleared first.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Anna Lind"));
    clickWidget(dialog->findChild<QPushButton *>(QStringLiteral("ok")));
    QCOMPARE(dialog->result(), 1);
    QVERIFY(messages.texts.isEmpty());
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Anna Lind"), &now));
    // The age was not touched in the dialog. OK must send it back as it came, or changing a name
    // would wipe the other fields.
    QCOMPARE(now.nAge, anna.nAge);
    QCOMPARE(now.nFaceCount, 1);
}

// On the person page a picture choice adds the person at once; what the
// operator types afterwards and confirms with OK reaches the box too.
void tst_FacePersonDialogs::okAfterAPictureSendsTheFields()
{
    const QString picture = f.jpeg(QStringLiteral("late-edit.jpg"), 12);
    MessageBoxRecorder messages;
    KORNET_FACE_PERSON start = emptyPerson();
    // The first library will do here, since the test is about the fields. The person page needs
    // some library in the start person, as its library box is locked.
    std::memcpy(start.szLibId, FaceFixture::libraries().first().szLibId, sizeof start.szLibId);
    auto dialog = openPersonDialog(AddPersonPage::AddFromPersonPage, start, QString());
    QVERIFY(dialog);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("name"));
    QTest::keyClicks(name, QStringLiteral("Ida Sand"));
    {
        FileChooserAnswer answer(picture);
        clickWidget(dialog->findChild<ClickedLabel *>(QStringLiteral("picture0")));
    }
    KORNET_FACE_PERSON added;
    // Looked up before OK, to prove that the picture choice alone stored the person under the
    // first name. The record also gives the person id that is compared below.
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Ida Sand"), &added));

    name->clear();
    QTest::keyClicks(name, QStringLiteral("Ida Strand"));
    clickWidget(dialog->findChild<QPushButton *>(QStringLiteral("ok")));
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QCOMPARE(dialog->result(), 1);
    KORNET_FACE_PERSON now;
    QVERIFY2(FaceFixture::findPerson(QStringLiteral("Ida Strand"), &now), "OK lost the typed name");
    // The same person id under the new name means that OK changed the person already added. A
    // second person would have an id of its own.
    QCOMPARE(FaceText::id(now.szPersonId), FaceText::id(added.szPersonId));
    QCOMPARE(now.nFaceCount, 1);
    QVERIFY(!FaceFixture::findPerson(QStringLiteral("Ida Sand"), &now));
}

// Tom Keller has a face at position 0 only. A free position takes the
// capture without deleting anything; a taken one is deleted first.
void tst_FacePersonDialogs::supplementTakesTheChosenPosition_data()
{
    // The rows build on each other. Tom starts with one face; the free position adds one, 1 + 1 =
    // 2. The taken position then deletes one and adds one, 2 - 1 + 1 = 2. Swapping the rows would
    // break the expected counts.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<int>("faces");
    QTest::newRow("free position 1") << 1 << 0 << 2;
    QTest::newRow("taken position 0") << 0 << 1 << 2;
}

void tst_FacePersonDialogs::supplementTakesTheChosenPosition()
{
    QFETCH(int, position);
    QFETCH(int, deletes);
    QFETCH(int, faces);
    // Read before the dialog does anything: the id in slot 0 is the one whose picture must be gone
    // if that position is replaced.
    KORNET_FACE_PERSON tom;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &tom));
    // Each row has a capture of its own. If both held the same bytes, the second row would find
    // its capture twice, as the first row's face is still there.
    const QString capture = f.jpeg(QStringLiteral("capture-%1.jpg").arg(position), 20 + position);
    MessageBoxRecorder messages;
    LibrarySupplementPage dialog;
    LogicMdlTest::clearDirectCallLog();
    chooseSupplement(dialog, capture, position);
    QCOMPARE(dialog.chosenPosition(), position);
    clickWidget(dialog.findChild<QPushButton *>(QStringLiteral("ok")));
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("DeleteFaceImage")), deletes);

    KORNET_FACE_PERSON now;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &now));
    QCOMPARE(now.nFaceCount, faces);
    // Looks through all the slots and does not ask in which one the box put the face. Free slots
    // are skipped, as they have no id to ask for. Exactly one hit shows that the capture arrived
    // and was not stored twice.
    int withCapture = 0;
    for (int slot = 0; slot < KORNET_FACE_PERSON::kFaceSlots; ++slot) {
        if (!FaceText::isFreeSlot(now.stFaces[slot])
            && LogicMdlTest::facePicture(QStringLiteral("40"), faceId(now, slot).toLatin1()) == FaceFixture::bytes(capture))
            ++withCapture;
    }
    QCOMPARE(withCapture, 1);
    if (deletes)
        QVERIFY(LogicMdlTest::facePicture(QStringLiteral("40"), faceId(tom, 0).toLatin1()).isEmpty());
}

// Face ids come from the box; whatever they hold, the mirrored picture lands
// in the box's own folder of the store and nowhere else.
void tst_FacePersonDialogs::hostileFaceIdsStayInTheStore_data()
{
    // Joined to the folder as it stands, "../x" would name a file in Facelib itself and "a/b" one
    // in a subfolder. The ids that are only dots would mean a folder if they stood alone as a
    // name.
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("parent folder") << QByteArray("../x");
    QTest::newRow("absolute") << QByteArray("/etc");
    QTest::newRow("separator") << QByteArray("a/b");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("dot") << QByteArray(".");
    QTest::newRow("backslash and spaces") << QByteArray("..\\..\\ x");
}

void tst_FacePersonDialogs::hostileFaceIdsStayInTheStore()
{
    QFETCH(QByteArray, id);
    KORNET_FACE_PERSON watcher;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Unknown visitor"), &watcher));
    QVERIFY(!FaceText::isFreeSlot(watcher.stFaces[0]));
    // The whole array is cleared first, so nothing of the former id is left behind a shorter one
    // and the text ends in a zero. The ids in the rows are at most 8 bytes long.
    std::memset(watcher.stFaces[0].szFaceId, 0, sizeof watcher.stFaces[0].szFaceId);
    std::memcpy(watcher.stFaces[0].szFaceId, id.constData(), size_t(id.size()));
    // The box must hold the changed id too, not just the copy given to the dialog: the picture is
    // fetched by id, and the test needs a fetch that succeeds.
    QVERIFY(LogicMdlTest::setFacePerson(QStringLiteral("40"),
                                        QByteArray(reinterpret_cast<const char *>(&watcher), sizeof watcher)));

    MessageBoxRecorder messages;
    auto dialog = openPersonDialog(AddPersonPage::ModifyPerson, watcher, QString());
    QVERIFY(dialog);
    const QString shown = dialog->findChild<ClickedLabel *>(QStringLiteral("picture0"))->picturePath();
    QVERIFY2(!shown.isEmpty(), "the face was not fetched");
    // Canonical paths have their links and dot-dot parts resolved, so the comparison is about
    // where the file really lies and not how its path is spelled.
    const QString folder = QFileInfo(f.root() + QStringLiteral("/Facelib/40")).canonicalFilePath();
    QCOMPARE(QFileInfo(shown).canonicalPath(), folder);
    QVERIFY(!QFileInfo(shown).fileName().contains(QLatin1Char('/')));
    // Files lying directly in Facelib are what an id with one step up would leave behind. Folders
    // are not listed, since each box has one there.
    QStringList outside = QDir(f.root() + QStringLiteral("/Facelib")).entryList(QDir::Files);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(','))));
    dialog.reset();
    // Put the id back for the next row.
    KORNET_FACE_PERSON back;
    // The record is read again from the box and only the id is changed, so the rest stays as the
    // box has it. Later tests need this person with a face in slot 0.
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Unknown visitor"), &back));
    std::memset(back.stFaces[0].szFaceId, 0, sizeof back.stFaces[0].szFaceId);
    std::memcpy(back.stFaces[0].szFaceId, "F-watch", 7);
    QVERIFY(LogicMdlTest::setFacePerson(QStringLiteral("40"),
                                        QByteArray(reinterpret_cast<const char *>(&back), sizeof back)));
}

// A store folder that links elsewhere is not written through.
void tst_FacePersonDialogs::linkedStoreFolderIsNotWrittenThrough()
{
    QTemporaryDir elsewhere;
    const QString linked = f.root() + QStringLiteral("/Facelib/41");
    QDir().mkpath(f.root() + QStringLiteral("/Facelib"));
    // The first argument is what the link points to, the second is the link itself. Facelib has to
    // exist before this, as making a link creates no folders.
    QVERIFY(QFile::link(elsewhere.path(), linked));
    KORNET_FACE_IMAGE face;
    std::memset(&face, 0, sizeof face);
    std::memcpy(face.szFaceId, "F1", 2);
    // A text to begin with shows that a refused face picture empties the path. getAlarmPicture
    // behaves differently: on a miss it leaves the path alone.
    QString path = QStringLiteral("untouched");
    QVERIFY(!CFaceManager::instance()->getFaceLibPicture(41, &face, &path, false));
    QVERIFY(path.isEmpty());
    QVERIFY(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());
    // Removes the link only; the temporary folder behind it is cleaned up by its own object.
    QFile::remove(linked);
}

// Missing snapshots go to the box one at a time: the next only once the one
// in flight was answered or 10 seconds have passed. A face's file is named
// after its id and time; with pathOnly the path comes even without the file.
void tst_FacePersonDialogs::snapshotsAreFetchedOneAtATime()
{
    qint64 now = 5000000;
    // The clock reads the local variable by reference, so the test moves time by changing it and
    // never has to sleep. The guard takes the clock back before that variable goes, on an early
    // return as well.
    CoreClock::setMonotonicOverride([&now]() { return now; });
    auto restore = qScopeGuard([]() { CoreClock::clearMonotonicOverride(); });
    CFaceManager *pictures = CFaceManager::instance();
    // The two resets do different things: 0 empties the queue, 1 ends the wait for an answer. Both
    // are needed so that nothing from an earlier test holds up the first request here.
    pictures->resetDownload(0);
    pictures->resetDownload(1);
    // Makes a record that differs from the others only by its name, which also serves as its
    // index. All the other fields are zero. The names are short and the record is cleared first,
    // so the texts end in a zero.
    auto record = [](const QByteArray &name) {
        KORNET_FACE_RESULT r;
        std::memset(&r, 0, sizeof r);
        std::memcpy(r.szPicName, name.constData(), size_t(name.size()));
        std::memcpy(r.szPicIndex, name.constData(), size_t(name.size()));
        return r;
    };
    const KORNET_FACE_RESULT records[] = {record("one"), record("two"), record("three")};
    for (const KORNET_FACE_RESULT &r : records)
        QVERIFY(LogicMdlTest::addFaceHistory(QStringLiteral("40"),
                                             QByteArray(reinterpret_cast<const char *>(&r), sizeof r)));
    QString path = QStringLiteral("untouched");
    // None of the three files exists, so each call returns false, puts a request in the queue and
    // leaves the path as it was. Nothing has gone to the box yet; that is left to the timer.
    for (const KORNET_FACE_RESULT &r : records)
        QVERIFY(!pictures->getAlarmPicture(FaceFixture::kBox, &r, &path));
    QCOMPARE(path, QStringLiteral("untouched"));
    QVERIFY(!pictures->getAlarmPicture(99, &records[0], &path));   // unknown device: nothing queued
    QCOMPARE(pictures->queuedRequests(), 3);

    LogicMdlTest::clearCommandLog();
    // The spy is in place before the first request goes out. It waits for two answers further
    // down, as the box also answers the request that the manager has given up.
    QSignalSpy answers(CCommon::instance(), &CCommon::signalAlarmPicDownload);
    auto sent = []() { return LogicMdlTest::commandLog(LM_ALARM_PIC_DOWNLOAD).size(); };
    // The timer's slot is called directly, so each step happens exactly when the test wants it.
    // The first call sends one request; the second finds it unanswered, sends nothing and goes
    // over to the waiting interval.
    pictures->slotOnDownloadTimer();
    QCOMPARE(sent(), 1);
    QCOMPARE(pictures->timerInterval(), CFaceManager::kSentIntervalMs);
    pictures->slotOnDownloadTimer();
    QCOMPARE(pictures->timerInterval(), CFaceManager::kWaitIntervalMs);
    // Tests the edge of the wait. Exactly at the limit the request is still awaited; one
    // millisecond later it is given up and the next one is sent. With a wait of 10000 and a start
    // at 5000000, the clock reads 5010000 and then 5010001.
    now += CFaceManager::kAnswerWaitMs;
    pictures->slotOnDownloadTimer();
    QCOMPARE(sent(), 1);
    now += 1;
    pictures->slotOnDownloadTimer();   // the first is given up
    QCOMPARE(sent(), 2);
    pictures->resetDownload(0);        // the queue goes; the second is still awaited
    QCOMPARE(pictures->queuedRequests(), 0);
    QVERIFY(pictures->isWaiting());
    // Now the wait is ended as well. With nothing queued and nothing awaited, the next timer call
    // sends nothing and falls back to the idle interval.
    pictures->resetDownload(1);
    pictures->slotOnDownloadTimer();
    QCOMPARE(pictures->timerInterval(), CFaceManager::kIdleIntervalMs);
    QCOMPARE(sent(), 2);

    // The answer wrote the first one where the manager looks: now it is
    // answered at once and not queued again.
    QVERIFY(f.core.pumpUntil([&]() { return answers.count() == 2; }));
    // The same record that was a miss above is now a hit: the call returns true, sets the path and
    // queues nothing.
    QVERIFY(pictures->getAlarmPicture(FaceFixture::kBox, &records[0], &path));
    QCOMPARE(pictures->queuedRequests(), 0);
    QVERIFY(path.startsWith(f.root() + QStringLiteral("/alarmpic/Download/SIM-FACE-0001/Chn0/one_0.jpg")));

    KORNET_FACE_IMAGE face;
    std::memset(&face, 0, sizeof face);
    std::memcpy(face.szFaceId, "F9", 2);
    face.nYear = 2021;
    face.nMonth = 3;
    face.nDay = 3;
    face.nHour = 9;
    face.nMinute = 5;
    face.nSecond = 7;
    // Face F9 was never put on the box, so a fetch could not help. The call still succeeds, since
    // only the path is asked for, and the last check shows that it created no file.
    QVERIFY(pictures->getFaceLibPicture(FaceFixture::kBox, &face, &path, true));
    QCOMPARE(path, f.root() + QStringLiteral("/Facelib/40/F9_2021-03-03 090507.jpg"));
    QVERIFY(!QFileInfo::exists(path));
}

// A picture a box sent earlier is taken as it is on disk: it is read and
// decoded only where it is shown, on a picture worker, never here on the
// window's thread (a crafted header held the window for half a minute), and
// it is not fetched again.
void tst_FacePersonDialogs::keptPicturesAreTakenUnread()
{
    CFaceManager *pictures = CFaceManager::instance();
    pictures->resetDownload(0);
    KORNET_FACE_PERSON tom;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &tom));
    QString face;
    // This first call makes sure that the face lies in the store. The number of fetches is noted
    // only after it, so that any later rise would mean a second fetch.
    QVERIFY(pictures->getFaceLibPicture(FaceFixture::kBox, &tom.stFaces[0], &face, false));
    QVERIFY(QFileInfo(face).isFile());
    const int fetched = FaceFixture::directCalls(QStringLiteral("GetFaceImage"));

    KORNET_FACE_RESULT record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(record.szPicName, "kept", 4);
    std::memcpy(record.szPicIndex, "kept", 4);
    DeviceDBInfo box;
    QVERIFY(CDevManager::instance()->GetDevice(FaceFixture::kBox, &box));
    // The manager is asked for the path, so the file is written exactly where it will look. The
    // folder may not exist yet and is made first.
    const QString snapshot = pictures->alarmPicturePath(box.seqNum, record);
    QVERIFY(QDir().mkpath(QFileInfo(snapshot).absolutePath()));
    QVERIFY(OutsidePictures::write(snapshot, OutsidePictures::jpeg()));

    // The watches start only once both files are in place. Set up earlier, they would also see the
    // test's own writing.
    FileOpenWatch faceWatch(face);
    FileOpenWatch snapshotWatch(snapshot);
    // A watch that could not be set up would report no opening, and the test would pass without
    // having looked at anything.
    QVERIFY(faceWatch.isWatching() && snapshotWatch.isWatching());
    QString path;
    QVERIFY(pictures->getFaceLibPicture(FaceFixture::kBox, &tom.stFaces[0], &path, false));
    QCOMPARE(path, face);
    QVERIFY(pictures->getAlarmPicture(FaceFixture::kBox, &record, &path));
    QCOMPARE(path, snapshot);
    QVERIFY2(!faceWatch.opened(), "the kept face was read on the window's thread");
    QVERIFY2(!snapshotWatch.opened(), "the kept snapshot was read on the window's thread");
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("GetFaceImage")), fetched);
    QCOMPARE(pictures->queuedRequests(), 0);
}

// The module takes a path of at most 259 bytes: a longer one is not handed
// on cut (it would name another file), and nothing is fetched.
void tst_FacePersonDialogs::overlongStorePathIsNotHandedOn()
{
    // Long enough whatever the root is: 240 for the folder name, 12 for "/Facelib/40/" and 22 for
    // the time and the ending make 274, more than 259, before the root and the face id are
    // counted. The name alone stays under the usual limit of 255 for one folder.
    const QString deep = f.path(QString(240, QLatin1Char('s')));
    {
        // The settings object lives in a block of its own, so the value is written out when it
        // goes, before the manager is set up again.
        QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/storepath"), deep);
    }
    // Dropping the instance makes the next instance() call start a new one, which takes up the
    // changed store path.
    CFaceManager::release();
    // Puts back the usual store path and drops the manager that knew the long one. It runs on a
    // failed check too; otherwise the tests after this one would all work with the long path.
    auto restore = qScopeGuard([this]() {
        QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/storepath"), f.path(QString()));
        CFaceManager::release();
    });
    KORNET_FACE_PERSON tom;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &tom));
    QString path;
    QVERIFY(!CFaceManager::instance()->getFaceLibPicture(FaceFixture::kBox, &tom.stFaces[0], &path, false));
    QVERIFY(path.isEmpty());
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("GetFaceImage")), 0);
}

// A picture that cannot be read, or is no JPEG, is refused before anything
// goes to the box: no face deleted, no person added, no bytes uploaded.
void tst_FacePersonDialogs::unreadablePictureDeletesAndSendsNothing_data()
{
    // The first column picks the dialog, the second the kind of damage, the third the check that
    // must refuse the picture. The same damage must give the same refusal in each dialog.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("file");   // "" missing, else what the file holds
    QTest::addColumn<int>("refused");
    // The checks are held as plain integers, which a data column takes without registering the
    // type. The test turns them back into a Check when it asks for the text.
    const int notAPicture = OutsidePicture::NotAPicture;
    const int tooLarge = OutsidePicture::TooLarge;
    const int cut = OutsidePicture::Incomplete;
    const int tooSlow = OutsidePicture::TooSlow;
    QTest::newRow("supplement, capture gone") << QStringLiteral("supplement") << QString() << notAPicture;
    QTest::newRow("supplement, capture not a JPEG") << QStringLiteral("supplement") << QStringLiteral("text") << notAPicture;
    QTest::newRow("supplement, capture declares 23000 x 23000")
        << QStringLiteral("supplement") << QStringLiteral("huge") << tooLarge;
    QTest::newRow("supplement, capture cut to a third") << QStringLiteral("supplement") << QStringLiteral("cut") << cut;
    QTest::newRow("modify, chosen file not a JPEG") << QStringLiteral("modify") << QStringLiteral("text") << notAPicture;
    QTest::newRow("modify, chosen JPEG declares 23000 x 23000")
        << QStringLiteral("modify") << QStringLiteral("huge") << tooLarge;
    QTest::newRow("modify, chosen JPEG cut to a third") << QStringLiteral("modify") << QStringLiteral("cut") << cut;
    // Within the limit of pixels, but its scans never end.
    QTest::newRow("modify, chosen JPEG whose last scan repeats")
        << QStringLiteral("modify") << QStringLiteral("scans") << tooSlow;
    QTest::newRow("supplement, capture whose last scan repeats")
        << QStringLiteral("supplement") << QStringLiteral("scans") << tooSlow;
    QTest::newRow("real-time add, capture gone after opening") << QStringLiteral("realtime") << QString() << notAPicture;
    QTest::newRow("real-time add, capture overwritten after opening")
        << QStringLiteral("realtime") << QStringLiteral("text") << notAPicture;
    QTest::newRow("real-time add, capture cut after opening") << QStringLiteral("realtime") << QStringLiteral("cut") << cut;
}

void tst_FacePersonDialogs::unreadablePictureDeletesAndSendsNothing()
{
    QFETCH(QString, dialog);
    QFETCH(QString, file);
    QFETCH(int, refused);
    const QString picture = f.path(QStringLiteral("bad-picture.jpg"));
    // The damage: the file gone, or text in its place.
    auto damage = [&]() {
        // The file is removed in every case. An empty kind writes nothing after that, which is the
        // case of the missing picture.
        QFile::remove(picture);
        if (file == QLatin1String("text"))
            QVERIFY(OutsidePictures::write(picture, "no picture here"));
        else if (file == QLatin1String("huge"))
            QVERIFY(OutsidePictures::write(picture, OutsidePictures::jpegDeclaring(QSize(23000, 23000))));
        else if (file == QLatin1String("cut"))
            QVERIFY(OutsidePictures::write(picture, OutsidePictures::cutJpeg()));
        else if (file == QLatin1String("scans"))
            QVERIFY(OutsidePictures::write(picture, OutsidePictures::repeatedScansJpeg()));
    };
    // The real-time dialog reads its picture on opening, so it needs a good one first and the
    // damage comes later. The other two get the damaged file from the start.
    if (dialog == QLatin1String("realtime"))
        f.jpeg(QStringLiteral("bad-picture.jpg"), 5);
    else
        damage();
    MessageBoxRecorder messages;
    // Counts persons, not faces. The number must be the same at the end, which shows that no one
    // was added under any name.
    const int facesBefore = FaceFixture::persons().size();

    if (dialog == QLatin1String("supplement")) {
        LibrarySupplementPage page;
        QVERIFY(page.loadLibraries(FaceFixture::kBox));
        page.setCapturePicture(picture);
        page.show();
        choose(page.findChild<QComboBox *>(QStringLiteral("person")), QStringLiteral("Tom Keller"));
        clickWidget(page.findChild<CPicLabel *>(QStringLiteral("position0")));
        // Cleared just before OK, so that the counts below cover only what OK itself does.
        LogicMdlTest::clearDirectCallLog();
        clickWidget(page.findChild<QPushButton *>(QStringLiteral("ok")));
        // The click helper has already waited, but it does not report running out of time. This
        // check does.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isReadingPicture(), 20000);
        QVERIFY(page.isVisible());
    } else if (dialog == QLatin1String("modify")) {
        KORNET_FACE_PERSON tom;
        QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &tom));
        auto page = openPersonDialog(AddPersonPage::ModifyPerson, tom, QString());
        auto *slot0 = page->findChild<ClickedLabel *>(QStringLiteral("picture0"));
        // The file shown before the choice. After a refusal the slot must show this one again, not
        // the refused picture.
        const QString shown = slot0->picturePath();
        LogicMdlTest::clearDirectCallLog();
        FileChooserAnswer answer(picture);
        clickWidget(slot0);
        // Waits for the slot itself, which may still be loading the registered face again after
        // the refusal.
        QTRY_VERIFY_WITH_TIMEOUT(!slot0->isLoading(), 20000);
        QCOMPARE(slot0->picturePath(), shown);
    } else {
        auto page = openPersonDialog(AddPersonPage::AddFromRealtime, emptyPerson(), picture);
        QVERIFY(page);
        // The picture was good when the dialog opened and is damaged before OK. This shows that
        // the add does not rely on the earlier reading.
        damage();
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("name")), QStringLiteral("Nobody"));
        LogicMdlTest::clearDirectCallLog();
        clickWidget(page->findChild<QPushButton *>(QStringLiteral("ok")));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isReadingPicture(), 20000);
        QVERIFY(page->isVisible());
    }
    // The whole list is compared, so the operator sees the reason once and no second message, such
    // as one about a failed upload.
    QCOMPARE(messages.texts, QStringList{OutsidePicture::refusalText(OutsidePicture::Check(refused))});
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("DeleteFaceImage")), 0);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddFaceImage")), 0);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddPerson")), 0);
    QCOMPARE(FaceFixture::persons().size(), facesBefore);
}

void tst_FacePersonDialogs::photosAreTaken_data()
{
    // The rows come from the shared set of photos, which has to supply the columns "bytes" and
    // "expected" that the test fetches.
    OutsidePictures::photoRows();
}

// A photo as cameras and phones write it, chosen for a new person, adds the
// person and goes to the box as a JPEG of at most 1 MiB at the face size;
// what is refused says why, and adds or sends nothing.
void tst_FacePersonDialogs::photosAreTaken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    const QString picture = f.path(QStringLiteral("photo.jpg"));
    QVERIFY(OutsidePictures::write(picture, bytes));
    MessageBoxRecorder messages;
    KORNET_FACE_PERSON start = emptyPerson();
    std::memcpy(start.szLibId, FaceFixture::libraries().first().szLibId, sizeof start.szLibId);
    auto dialog = openPersonDialog(AddPersonPage::AddFromPersonPage, start, QString());
    QVERIFY(dialog);
    // The counter outlives the single rows, so they use "Photo 1", "Photo 2" and so on. With one
    // name for all, a refused photo would find the person that an earlier row added.
    static int row = 0;
    const QString name = QStringLiteral("Photo %1").arg(++row);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), name);
    LogicMdlTest::clearDirectCallLog();
    {
        FileChooserAnswer answer(picture);
        clickWidget(dialog->findChild<ClickedLabel *>(QStringLiteral("picture0")));
    }
    KORNET_FACE_PERSON added;
    // The refused rows end here. The text must be the one for the expected check, and both the
    // calls and the person list are looked at, as the person would be added before the picture is
    // sent.
    if (expected != OutsidePicture::Ok) {
        QCOMPARE(messages.texts, QStringList{OutsidePicture::refusalText(OutsidePicture::Check(expected))});
        QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddPerson")), 0);
        QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddFaceImage")), 0);
        QVERIFY(!FaceFixture::findPerson(name, &added));
        return;
    }
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QVERIFY(FaceFixture::findPerson(name, &added));
    QCOMPARE(added.nFaceCount, 1);
    // Unlike the small pictures in the other tests, a photo may be encoded anew. The check is
    // therefore on size, format and measures and not on equal bytes.
    const QByteArray sent = LogicMdlTest::facePicture(QString::number(FaceFixture::kBox), faceId(added, 0).toLatin1());
    QVERIFY(sent.size() <= FacePictureFile::kMaxBytes);
    QImage face;
    QVERIFY(face.loadFromData(sent, "JPEG"));
    QVERIFY(face.width() <= OutsidePicture::kFaceSide && face.height() <= OutsidePicture::kFaceSide);
}

// While a chosen photo is read only Cancel can be used; cancelled, the
// dialog adds nothing when the photo comes. The same for the supplement's
// capture, read after OK.
void tst_FacePersonDialogs::cancelWhileAPhotoIsRead()
{
    const QString picture = f.path(QStringLiteral("large.jpg"));
    // About 50 million pixels in progressive form take long enough to read that the checks below
    // find the dialog still busy.
    QVERIFY(OutsidePictures::write(picture, OutsidePictures::progressiveJpeg(QSize(8192, 6144))));
    KORNET_FACE_PERSON start = emptyPerson();
    std::memcpy(start.szLibId, FaceFixture::libraries().first().szLibId, sizeof start.szLibId);
    auto dialog = openPersonDialog(AddPersonPage::AddFromPersonPage, start, QString());
    QVERIFY(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), QStringLiteral("Never Added"));
    LogicMdlTest::clearDirectCallLog();
    auto *slot0 = dialog->findChild<ClickedLabel *>(QStringLiteral("picture0"));
    {
        FileChooserAnswer answer(picture);
        // Clicked directly, because clickWidget would wait until the photo is read, and the state
        // in between is what is tested here.
        QTest::mouseClick(slot0, Qt::LeftButton);
    }
    QVERIFY(dialog->isReadingPicture());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("ok"))->isEnabled());
    QVERIFY(!dialog->findChild<QLineEdit *>(QStringLiteral("name"))->isEnabled());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("cancel"))->isEnabled());
    // The greyed dialog says what it waits for, over the photo's slot.
    auto *sign = dialog->findChild<ReadingSign *>();
    QVERIFY(sign);
    QVERIFY(sign->isVisible());
    QCOMPARE(sign->text(), QStringLiteral("Reading the picture..."));
    // The centre of the slot is turned into the dialog's coordinates, in which the geometry of a
    // sign placed directly on the dialog is given.
    QVERIFY(sign->geometry().contains(slot0->mapTo(dialog.get(), slot0->rect().center())));
    QCOMPARE(dialog->cursor().shape(), Qt::WaitCursor);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
    QCOMPARE(dialog->result(), 0);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!sign->isVisible());
    // Cancelling does not end the test of the worker: it is allowed to finish, and its answer is
    // then delivered to the dialog, which still exists. Only after both steps do the zero counts
    // prove that a late photo is ignored.
    OutsidePictureLoader::workers()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddPerson")), 0);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddFaceImage")), 0);

    // The supplement's capture is read after OK: Cancel meanwhile sends
    // nothing and deletes nothing.
    const QString capture = f.path(QStringLiteral("large-capture.jpg"));
    QVERIFY(OutsidePictures::write(capture, OutsidePictures::progressiveJpeg(QSize(8192, 6144))));
    LibrarySupplementPage supplement;
    // Position 0 is taken, so OK would delete a face before uploading. That makes the check for no
    // deletion mean something.
    chooseSupplement(supplement, capture, 0);
    LogicMdlTest::clearDirectCallLog();
    QTest::mouseClick(supplement.findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
    QVERIFY(supplement.isReadingPicture());
    QVERIFY(!supplement.findChild<QPushButton *>(QStringLiteral("ok"))->isEnabled());
    QTest::mouseClick(supplement.findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
    QCOMPARE(supplement.result(), 0);
    // As above, the late answer is waited for and delivered while the dialog is still alive,
    // before the calls are counted.
    OutsidePictureLoader::workers()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("DeleteFaceImage")), 0);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("AddFaceImage")), 0);
}

// A phone photo taken upright is stored on its side with an Exif
// orientation: the box is sent it standing, as every phone shows it; the
// slot shows it so, and its sign is gone once it is read.
void tst_FacePersonDialogs::phonePhotoIsSentUpright()
{
    const QString picture = f.path(QStringLiteral("phone.jpg"));
    // Exif orientation 6 asks for a quarter turn clockwise: the left side of the stored picture
    // ends up on top. The two halves tell whether the turn was made, and in the right direction.
    QVERIFY(OutsidePictures::write(picture, OutsidePictures::withOrientation(OutsidePictures::halvesJpeg(), 6)));
    MessageBoxRecorder messages;
    KORNET_FACE_PERSON start = emptyPerson();
    std::memcpy(start.szLibId, FaceFixture::libraries().first().szLibId, sizeof start.szLibId);
    auto dialog = openPersonDialog(AddPersonPage::AddFromPersonPage, start, QString());
    QVERIFY(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), QStringLiteral("Upright"));
    auto *slot0 = dialog->findChild<ClickedLabel *>(QStringLiteral("picture0"));
    {
        FileChooserAnswer answer(picture);
        QTest::mouseClick(slot0, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isReadingPicture(), 20000);
    QVERIFY(!dialog->findChild<ReadingSign *>()->isVisible());
    QCOMPARE(dialog->cursor().shape(), Qt::ArrowCursor);
    // Higher than wide means that the slot shows the picture turned and not as it is stored.
    QVERIFY(slot0->pictureRect().height() > slot0->pictureRect().width());
    LogicMdlTest::clearDirectCallLog();
    clickWidget(dialog->findChild<QPushButton *>(QStringLiteral("ok")));
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    KORNET_FACE_PERSON added;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Upright"), &added));
    QImage sent;
    // The picture is decoded from what the box received, and its pixels are looked at. A copy
    // still lying on its side would fail, even if it carried the orientation with it.
    QVERIFY(sent.loadFromData(LogicMdlTest::facePicture(QString::number(FaceFixture::kBox), faceId(added, 0).toLatin1()),
                              "JPEG"));
    QVERIFY2(OutsidePictures::redAboveBlue(sent), qPrintable(QStringLiteral("sent %1 x %2").arg(sent.width()).arg(sent.height())));
}

void tst_FacePersonDialogs::photoChosenWithAHeldReturn_data()
{
    // The keypad's Enter is a key of its own and comes with the keypad modifier, so both ways of
    // confirming are tried as a keyboard sends them.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// The photo chosen in the real chooser with Return, the key held a moment:
// the chooser closed on the press, and the key's repeats reached the dialog
// once it had the keyboard back. Its main action then saved the person and
// closed the dialog before the operator had filled it in. The photo stays,
// the dialog stays open, and Return typed in its own field still saves.
void tst_FacePersonDialogs::photoChosenWithAHeldReturn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const QString name = QStringLiteral("Held %1").arg(key == Qt::Key_Return ? QStringLiteral("Return") : QStringLiteral("Enter"));
    const QString picture = f.jpeg(name + QStringLiteral(".jpg"), 15);
    MessageBoxRecorder messages;
    // As the client: the window under a chooser gets the keyboard back.
    KeyboardReturn::install(qApp);
    KORNET_FACE_PERSON start = emptyPerson();
    std::memcpy(start.szLibId, FaceFixture::libraries().first().szLibId, sizeof start.szLibId);
    auto dialog = openPersonDialog(AddPersonPage::AddFromPersonPage, start, QString());
    QVERIFY(dialog);
    // The window must be the active one before the keys are typed, so that the return of the
    // keyboard after the chooser can be told from never having had it.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog.get()));
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("name"));
    nameField->setFocus();
    QTest::keyClicks(nameField, name);
    auto *slot0 = dialog->findChild<ClickedLabel *>(QStringLiteral("picture0"));
    // The key is made before the chooser and handed to it, because one press spans both windows:
    // it begins in the chooser and is still down when the dialog is back.
    HeldKey held(key, Qt::KeyboardModifiers(modifiers));
    KeyboardChooser chooser(picture, held);
    QTest::mouseClick(slot0, Qt::LeftButton);
    QVERIFY2(chooser.fault().isEmpty(), qPrintable(chooser.fault()));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isReadingPicture(), 20000);
    // The repeats are sent only once the dialog is active again. Sent earlier, they would not
    // reach it, and the test would pass without trying anything.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog.get()));
    held.repeat(5);
    held.release();
    QCoreApplication::processEvents();

    QVERIFY2(chooser.again() == 0, "the held Return opened the chooser again");
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QVERIFY2(dialog->isVisible(), "the held Return closed the dialog");
    QCOMPARE(slot0->picturePath(), picture);
    KORNET_FACE_PERSON added;
    // The photo choice added the person as usual. Only the closing of the dialog was to be held
    // back, not the add.
    QVERIFY(FaceFixture::findPerson(name, &added));
    QCOMPARE(added.nFaceCount, 1);

    // A fresh press after the key was released must work as always. This shows that the dialog
    // ignores the held key only and has not lost Return for good.
    QTest::keyClick(nameField, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog->result(), 1);
    QVERIFY(!dialog->isVisible());
}

// An upload that fails after the old face went leaves the dialog open; a
// second OK uploads without deleting that face again.
void tst_FacePersonDialogs::supplementRetryAfterAFailedUpload()
{
    KORNET_FACE_PERSON watcher;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Unknown visitor"), &watcher));
    QVERIFY(!FaceText::isFreeSlot(watcher.stFaces[0]));
    const QString capture = f.jpeg(QStringLiteral("retry.jpg"), 44);
    MessageBoxRecorder messages;
    LibrarySupplementPage dialog;
    QVERIFY(dialog.loadLibraries(FaceFixture::kBox));
    dialog.setCapturePicture(capture);
    dialog.show();
    // Only the library is chosen here. The person is the one the dialog then selects, and the
    // checks at the end need that to be the Unknown visitor.
    choose(dialog.findChild<QComboBox *>(QStringLiteral("library")), QStringLiteral("Watch list"));
    clickWidget(dialog.findChild<CPicLabel *>(QStringLiteral("position0")));
    // Only the upload is scripted to fail. The deletion before it still reaches the box, which
    // leaves the person without the old face: the state from which the second OK must carry on.
    LogicMdlTest::scriptDirectResult(QStringLiteral("AddFaceImage"), QString(), -5);
    clickWidget(dialog.findChild<QPushButton *>(QStringLiteral("ok")));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Add Face Image Failed!")});
    QVERIFY(dialog.isVisible());
    // Without the reset the second upload would fail as well. Clearing the log leaves only the
    // calls of the second OK to be counted.
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
    messages.texts.clear();
    clickWidget(dialog.findChild<CPicLabel *>(QStringLiteral("position0")));
    clickWidget(dialog.findChild<QPushButton *>(QStringLiteral("ok")));
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("DeleteFaceImage")), 0);
    KORNET_FACE_PERSON now;
    QVERIFY(FaceFixture::findPerson(QStringLiteral("Unknown visitor"), &now));
    // One face was deleted by the first OK and one added by the second, so the count is back at
    // one, now with the bytes of the capture.
    QCOMPARE(now.nFaceCount, 1);
    QCOMPARE(LogicMdlTest::facePicture(QStringLiteral("40"), faceId(now, 0).toLatin1()), FaceFixture::bytes(capture));
}

// Reading the capture turns OK and the choices off, which handed the
// keyboard on to Cancel: after a refused capture the operator's next Return
// closed the dialog. It stays on OK.
void tst_FacePersonDialogs::supplementKeyboardStaysOnOkOnceTheCaptureIsRefused()
{
    const QString capture = f.path(QStringLiteral("refused.jpg"));
    QVERIFY(OutsidePictures::write(capture, "no picture here"));
    MessageBoxRecorder messages;
    LibrarySupplementPage dialog;
    chooseSupplement(dialog, capture, 0);
    // Only the active window has the keyboard, and the focus is asked of the whole application
    // below. An inactive dialog would make that answer meaningless.
    dialog.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&dialog));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("ok"));
    ok->setFocus();
    clickWidget(ok);
    QCOMPARE(messages.texts, QStringList{OutsidePicture::refusalText(OutsidePicture::NotAPicture)});
    QVERIFY(dialog.isVisible());
    // Asked after clickWidget has waited for the reading to end, so the buttons are on again and
    // the keyboard is where the operator would find it.
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == ok, qPrintable(QStringLiteral("the keyboard is on %1")
                                            .arg(keyboard ? keyboard->objectName() : QStringLiteral("no widget"))));
}

// The module says how many records it wrote; the dialogs walk only the room
// they gave it (the sanitizers catch a walk past it).
void tst_FacePersonDialogs::moduleCountsAreClampedToTheRoom_data()
{
    // One row goes over the room, one below zero and one over the larger room for persons. A
    // negative count has to be caught before it is used as a size or a limit.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("reported");
    QTest::newRow("libraries: 500 reported for 64") << QStringLiteral("GetFaceLibraries") << 500;
    QTest::newRow("libraries: negative") << QStringLiteral("GetFaceLibraries") << -3;
    QTest::newRow("persons: 40000 reported for 30720") << QStringLiteral("QueryPersons") << 40000;
}

void tst_FacePersonDialogs::moduleCountsAreClampedToTheRoom()
{
    QFETCH(QString, operation);
    QFETCH(int, reported);
    LogicMdlTest::scriptFaceCount(operation, QString(), reported);
    MessageBoxRecorder messages;
    if (operation == QLatin1String("GetFaceLibraries")) {
        AddPersonPage dialog(FaceFixture::kBox, AddPersonPage::AddFromRealtime);
        const int result = dialog.setPersonInfo(emptyPerson(), QString());
        const int items = dialog.findChild<QComboBox *>(QStringLiteral("library"))->count();
        // The expected number follows the same rule: 500 is cut to 64 and -3 is raised to 0. With
        // no libraries left, the dialog refuses to open with -1.
        QCOMPARE(items, qBound(0, reported, 64));
        QCOMPARE(result, reported > 0 ? 0 : -1);
    } else {
        LibrarySupplementPage dialog;
        QVERIFY(dialog.loadLibraries(FaceFixture::kBox));
        // Only the upper limit is checked, so this row says nothing about how many entries are
        // shown.
        QVERIFY(dialog.findChild<QComboBox *>(QStringLiteral("person"))->count() <= 30720);
    }
}

void tst_FacePersonDialogs::faceFeatureSizeIsCappedAt4096Units_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("taken");
    // -1 means that no result is scripted and the box answers for itself. The other two rows sit
    // on either side of the limit: 4096 is taken, 4097 gives 0 and is not cut down to 4096.
    QTest::newRow("the box's own 512") << -1 << 512;
    QTest::newRow("4096 units") << 4096 << 4096;
    QTest::newRow("4097 units refused") << 4097 << 0;
}

void tst_FacePersonDialogs::faceFeatureSizeIsCappedAt4096Units()
{
    QFETCH(int, reported);
    QFETCH(int, taken);
    if (reported >= 0)
        LogicMdlTest::scriptDirectResult(QStringLiteral("GetFaceFeatureSize"), QString(), reported);
    QCOMPARE(int(CCommon::instance()->GetFaceFeatureSize()), taken);
}

// The dialog's writes are resource management: the right is taken away while
// the dialog is open, and OK, a picture choice (which adds the person or
// replaces a face on the box) and a face's close button each check it again.
void tst_FacePersonDialogs::personWritesNeedResourceManagement_data()
{
    addRightRows({"modify, OK", "new person, picture choice", "face replaced", "face removed", "supplement, OK"});
}

void tst_FacePersonDialogs::personWritesNeedResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(bool, granted);
    // Gives all the rights back after each row, also when a check fails. A row without the right
    // would otherwise leave it missing for the rows after it.
    auto restore = qScopeGuard([] { CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x3fff); });
    KORNET_FACE_PERSON person = emptyPerson();
    // Takes any person with a face in slot 0 and no fixed name, since earlier tests and rows have
    // renamed persons and replaced or removed faces.
    for (const KORNET_FACE_PERSON &p : FaceFixture::persons()) {
        if (!FaceText::isFreeSlot(p.stFaces[0])) {
            person = p;
            break;
        }
    }
    QVERIFY(!faceId(person, 0).isEmpty());
    const QString personId = FaceText::id(person.szPersonId);
    // Reads the person anew from the box on each call. It goes by person id, because the name is
    // one of the things the rows change. A person who is gone comes back empty.
    auto current = [personId]() {
        for (const KORNET_FACE_PERSON &p : FaceFixture::persons()) {
            if (FaceText::id(p.szPersonId) == personId)
                return p;
        }
        return emptyPerson();
    };
    const QString picture = f.jpeg(QStringLiteral("rights.jpg"), 21);
    // Names of their own: the row with the right has already stored its name.
    const QString newName = granted ? QStringLiteral("Ole Brandt") : QStringLiteral("Ute Brandt");
    const QString renamed = granted ? QStringLiteral("Renamed") : QStringLiteral("Renamed again");
    MessageBoxRecorder messages;
    if (write == QLatin1String("supplement, OK")) {
        // A captured face put into a library person's position.
        KORNET_FACE_PERSON tom;
        QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &tom));
        // The ids of all the slots together show whether anything was written, whichever slot the
        // box used.
        auto faces = [](const KORNET_FACE_PERSON &p) {
            QStringList ids;
            for (int slot = 0; slot < KORNET_FACE_PERSON::kFaceSlots; ++slot)
                ids << faceId(p, slot);
            return ids;
        };
        LibrarySupplementPage page;
        chooseSupplement(page, picture, 1);
        // The right is changed only now, with the dialog already open and filled. 0x3fff & ~0x100
        // is 0x3eff: one bit is taken away and the others stay, so a refusal can come only from
        // this right.
        CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), granted ? 0x3fff : 0x3fff & ~0x100);
        auto *ok = page.findChild<QPushButton *>(QStringLiteral("ok"));
        QCOMPARE(ok->isEnabled(), granted);
        // A disabled button takes no clicks, so without the right the slot is called directly. It
        // has to check the right itself and not rely on the button being off.
        if (granted)
            clickWidget(ok);
        else
            page.slotOK();
        KORNET_FACE_PERSON now;
        QVERIFY(FaceFixture::findPerson(QStringLiteral("Tom Keller"), &now));
        QCOMPARE(faces(now) != faces(tom), granted);
        QCOMPARE(messages.texts.contains(QStringLiteral("Has no enough right!")), !granted);
        return;
    }
    std::unique_ptr<AddPersonPage> dialog;
    if (write == QLatin1String("new person, picture choice")) {
        KORNET_FACE_PERSON start = emptyPerson();
        std::memcpy(start.szLibId, FaceFixture::libraries().first().szLibId, sizeof start.szLibId);
        dialog = openPersonDialog(AddPersonPage::AddFromPersonPage, start, QString());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), newName);
    } else {
        dialog = openPersonDialog(AddPersonPage::ModifyPerson, person, QString());
        QVERIFY(dialog);
    }
    // As in the supplement, the dialog was opened with the right and loses it only here, so the
    // writes below cannot rely on a check made at opening.
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), granted ? 0x3fff : 0x3fff & ~0x100);
    auto *slot0 = dialog->findChild<ClickedLabel *>(QStringLiteral("picture0"));
    bool changed = false;
    if (write == QLatin1String("modify, OK")) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("name"));
        name->clear();
        QTest::keyClicks(name, renamed);
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("ok"));
        QCOMPARE(ok->isEnabled(), granted);
        if (granted)
            clickWidget(ok);
        else
            dialog->slotOK();
        changed = FaceText::gbk(current().szName) == renamed;
    } else if (write == QLatin1String("new person, picture choice")) {
        // The picture choice stays possible without the right and must be refused when it is about
        // to write, before the person is added.
        FileChooserAnswer answer(picture);
        clickWidget(slot0);
        KORNET_FACE_PERSON added;
        changed = FaceFixture::findPerson(newName, &added);
    } else {
        if (write == QLatin1String("face replaced")) {
            FileChooserAnswer answer(picture);
            clickWidget(slot0);
        } else {
            // The button is looked up inside the slot's label, where the face's close button sits.
            slot0->findChild<QPushButton *>()->click();
        }
        // One comparison serves both rows: a replaced face has another id, a removed one has none.
        changed = faceId(current(), 0) != faceId(person, 0);
        // The label shows again what the box keeps.
        if (!granted)
            QVERIFY(!slot0->picturePath().isEmpty() && slot0->picturePath() != picture);
    }
    // The same check for all the rows: the box has changed exactly when the right was there. A
    // missing message alone would not show that a write went through.
    QCOMPARE(changed, granted);
    if (granted)
        QVERIFY(!messages.texts.contains(QStringLiteral("Has no enough right!")));
    else
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Has no enough right!")});
}

// The class with Q_OBJECT is declared in a source file, not in a header, so the generated moc code
// has to be included at the end, after the class is known.
TAVREX_TEST_MAIN(tst_FacePersonDialogs)
#include "tst_facepersondialogs.moc"
