// The guest records window through its widgets: organisations made and
// deleted in the tree's menus, the guest table's pages and menu, and the
// guest editor filing guests from face-unknown alarms and files.

#include "GuestFixture.h"
#include "PicturesLoading.h"
#include "RightRows.h"

#include "../widgets/FileChooserAnswer.h"
#include "../widgets/MessageBoxRecorder.h"

#include "BlackGuestWindow.h"
#include "DEVICENOTICE.h"
#include "GuestEditWindow.h"
#include "GuestInfoWindow.h"
#include "GuestTable.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "OrgTree.h"
#include "Picwindow.h"
#include "Popwindow.h"
#include "ReadingSign.h"
#include "ProFileWidget.h"
#include "PushButton.h"
#include "ZMenu.h"
#include "ZTabTitle.h"
#include "ZTurnPage.h"
#include "TestMain.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>

#include <cstring>

Q_DECLARE_METATYPE(QList<int>)

namespace {

QPoint centreOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return tree->visualItemRect(item).center();
}

QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &name)
{
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class tst_GuestRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void groupsAreAddedThroughTheTreeMenus();
    void emptyGroupNameIsRefused();
    void organisationIdsStayWithinFourDigits();
    void deletingAGroupTakesItsGuestsAlong_data();
    void deletingAGroupTakesItsGuestsAlong();
    void rightPressShowsTheMenuThenTheGuests();
    void deletedGroupsGuestsLeaveTheTable();
    void pagesOfTheGuestTable_data();
    void pagesOfTheGuestTable();
    void tableTooLowForARowStillPages();
    void deleteFromTheTableMenu();
    void deletedGuestsIdIsNotGivenAgain();
    void noRowUnderThePress();
    void lookPicShowsTheStoredPicture();
    void lookPicPicturesFromOutside_data();
    void lookPicPicturesFromOutside();
    void editorChecksInOrder_data();
    void editorChecksInOrder();
    void firstGuestOfANewInstallation();
    void editorDrawsItsMarksAndFrame_data();
    void editorDrawsItsMarksAndFrame();
    void escapeClosesTheEditor();
    void refusedSaveKeepsTheEditorAndNoPicture();
    void editorPicturesFromOutside_data();
    void editorPicturesFromOutside();
    void editorAlarmPicturesFromOutside_data();
    void editorAlarmPicturesFromOutside();
    void editorWaitsForAChosenPicture();
    void editorPictures();
    void guestFiledFromAFaceUnknownAlarm();
    void captureWithPictureBytesOnly();
    void organisationMenuPresses_data();
    void organisationMenuPresses();
    void blackListEditorKeepsTheBlackList();
    void detachedWindowTitleBand();
    void guestWritesNeedResourceManagement_data();
    void guestWritesNeedResourceManagement();
    void editorSaysItReadsAChosenPicture();
    void keyboardComesBackOnceAChosenPictureIsRead();
    void phonePhotoStandsUpright();

private:
    GuestInfoWindow *guestPage() const { return m_window->guestPage(); }
    OrgTree *tree() const { return guestPage()->orgTree(); }
    GuestTable *table() const { return guestPage()->guestTable(); }
    // A tree rebuilt from the store, as after a deletion.
    void reloadTree() { tree()->reload(); }
    // Rows per page of the guest table: the table's height is set for it.
    void setRowsPerPage(int rows);
    QStringList shownNumbers() const;
    QStringList shownNames() const;
    void rightClickRow(GuestTable *t, int row, const QString &entry);
    GuestEditWindow *openEditor(QPushButton *add);
    void fillForm(GuestEditWindow *editor, const QString &name, const QString &number, const QString &unit);
    // The picture was taken, or refused with the reason, as expected says.
    void checkTaken(GuestEditWindow *editor, const MessageBoxRecorder &box, int expected);
    void chooseOrganization(GuestEditWindow *editor, const QString &name);
    void takeFromFile(GuestEditWindow *editor, const QString &file);

    GuestFixture f;
    ProFileWidget *m_window = nullptr;
};

void tst_GuestRecords::initTestCase()
{
    f.start();
}

void tst_GuestRecords::cleanupTestCase()
{
    f.stop();
}

void tst_GuestRecords::init()
{
    f.freshStore();
    m_window = new ProFileWidget;
    m_window->resize(1220, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_GuestRecords::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QList<QPointer<QWidget>> left;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<GuestEditWindow *>(w) || qobject_cast<Popwindow *>(w) || qobject_cast<Picwindow *>(w))
            left << w;
    }
    qDeleteAll(left);
}

void tst_GuestRecords::setRowsPerPage(int rows)
{
    table()->setFixedHeight(table()->horizontalHeader()->height() + rows * GuestTable::kRowHeight + 10);
    QTRY_COMPARE(table()->rowsPerPage(), rows);
}

QStringList tst_GuestRecords::shownNumbers() const
{
    QStringList out;
    for (int row = 0; row < table()->rowCount(); ++row) {
        if (QTableWidgetItem *item = table()->item(row, GuestTable::NumberColumn))
            out << item->text();
    }
    return out;
}

QStringList tst_GuestRecords::shownNames() const
{
    QStringList out;
    for (int row = 0; row < table()->rowCount(); ++row) {
        if (QTableWidgetItem *item = table()->item(row, GuestTable::NameColumn))
            out << item->text();
    }
    return out;
}

void tst_GuestRecords::rightClickRow(GuestTable *t, int row, const QString &entry)
{
    const QPoint pos = t->visualItemRect(t->item(row, GuestTable::NameColumn)).center();
    auto answer = GuestFixture::answerNextMenu(entry);
    QTest::mouseClick(t->viewport(), Qt::RightButton, {}, pos);
    QVERIFY(answer->clicked);
}

GuestEditWindow *tst_GuestRecords::openEditor(QPushButton *add)
{
    QTest::mouseClick(add, Qt::LeftButton);
    auto *editor = GuestFixture::topLevel<GuestEditWindow>();
    if (editor && !QTest::qWaitForWindowExposed(editor))
        return nullptr;
    return editor;
}

void tst_GuestRecords::fillForm(GuestEditWindow *editor, const QString &name, const QString &number,
                                const QString &unit)
{
    QTest::keyClicks(editor->nameEdit(), name);
    QTest::keyClicks(editor->numberEdit(), number);
    QTest::keyClicks(editor->unitEdit(), unit);
}

void tst_GuestRecords::chooseOrganization(GuestEditWindow *editor, const QString &name)
{
    auto answer = GuestFixture::answerNextMenu(name);
    QTest::mouseClick(editor->orgButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->clicked);
}

void tst_GuestRecords::takeFromFile(GuestEditWindow *editor, const QString &file)
{
    FileChooserAnswer chooser(file);
    MessageBoxRecorder box;
    QTest::mouseClick(editor->photoLabel(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isReadingPicture(), 20000);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Recognition Successfull!")});
    QVERIFY(editor->hasFeature());
}

// An empty tree offers only "Add Group"; the first group is organisation 1
// with the code 000000010, and a child added under it keeps its place after
// a reload.
void tst_GuestRecords::groupsAreAddedThroughTheTreeMenus()
{
    QCOMPARE(tree()->topLevelItemCount(), 0);
    auto answer = GuestFixture::answerNextMenu(QStringLiteral("Add Group"));
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(answer->offered, QStringList{QStringLiteral("Add Group")});
    auto *popup = GuestFixture::topLevel<Popwindow>();
    QVERIFY(popup);
    QTest::keyClicks(popup->nameEdit(), QStringLiteral("Staff"));
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    QTRY_VERIFY(!GuestFixture::topLevel<Popwindow>());

    QTreeWidgetItem *staff = findItem(tree(), QStringLiteral("Staff"));
    QVERIFY(staff);
    QCOMPARE(OrgTree::codeOf(staff), QStringLiteral("000000010"));

    answer = GuestFixture::answerNextMenu(QStringLiteral("Add Child Group"));
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, centreOf(tree(), staff));
    QCOMPARE(answer->offered, (QStringList{QStringLiteral("Add Child Group"), QStringLiteral("Del Group")}));
    popup = GuestFixture::topLevel<Popwindow>();
    QVERIFY(popup);
    QTest::keyClicks(popup->nameEdit(), QStringLiteral("Floor 2"));
    QTest::keyClick(popup->nameEdit(), Qt::Key_Return);

    reloadTree();
    staff = findItem(tree(), QStringLiteral("Staff"));
    QCOMPARE(staff->childCount(), 1);
    QCOMPARE(staff->child(0)->text(0), QStringLiteral("Floor 2"));
    QCOMPARE(OrgTree::codeOf(staff->child(0)), QStringLiteral("000100020"));
}

void tst_GuestRecords::emptyGroupNameIsRefused()
{
    GuestFixture::answerNextMenu(QStringLiteral("Add Group"));
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    auto *popup = GuestFixture::topLevel<Popwindow>();
    QVERIFY(popup);
    MessageBoxRecorder box;
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Name is empty!")});
    QVERIFY(popup->isVisible());
    QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    QList<OrgDBInfo> orgs;
    GuestFixture::store()->selectOrgs(orgs);
    QVERIFY(orgs.isEmpty());
}

// The organisation code holds four digits per id: past 9999 a group is
// refused instead of getting a code that names another organisation.
void tst_GuestRecords::organisationIdsStayWithinFourDigits()
{
    QCOMPARE(GuestFixture::store()->insertOrg(QStringLiteral("Last"), 9999, 0), 0);
    reloadTree();
    GuestFixture::answerNextMenu(QStringLiteral("Add Group"));
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, QPoint(20, 100));
    auto *popup = GuestFixture::topLevel<Popwindow>();
    QVERIFY(popup);
    MessageBoxRecorder box;
    QTest::keyClicks(popup->nameEdit(), QStringLiteral("One more"));
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("No more organizations can be added!")});
    QList<OrgDBInfo> orgs;
    GuestFixture::store()->selectOrgs(orgs);
    QCOMPARE(orgs.size(), 1);
    QCOMPARE(tree()->topLevelItemCount(), 1);
}

// Guests of a deleted organisation would stay in the module, matching at
// the gate, with no page left to show or delete them: they go with it, and
// the module is told to drop each one's face.
void tst_GuestRecords::deletingAGroupTakesItsGuestsAlong_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("remaining");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("Yes") << int(ZMessageBox::Yes) << QList<int>{3, 4}
                         << QStringList{QStringLiteral("Branch")};
    QTest::newRow("No") << int(ZMessageBox::No) << QList<int>{1, 2, 3, 4}
                        << QStringList{QStringLiteral("Head office"), QStringLiteral("Branch")};
}

void tst_GuestRecords::deletingAGroupTakesItsGuestsAlong()
{
    QFETCH(int, answer);
    QFETCH(QList<int>, remaining);
    QFETCH(QStringList, groups);
    SqlVisitorDatabase *store = GuestFixture::store();
    store->insertOrg(QStringLiteral("Head office"), 1, 0);
    store->insertOrg(QStringLiteral("Floor 2"), 2, 1);
    store->insertOrg(QStringLiteral("Branch"), 3, 0);
    store->insertPerson(GuestFixture::guest(1, QStringLiteral("A"), 1), 0);
    store->insertPerson(GuestFixture::guest(2, QStringLiteral("B"), 2), 0);
    store->insertPerson(GuestFixture::guest(3, QStringLiteral("C"), 3), 0);
    store->insertPerson(GuestFixture::guest(4, QStringLiteral("D"), -1), 0);
    reloadTree();
    LogicMdlTest::clearCommandLog();

    MessageBoxRecorder box(answer);
    GuestFixture::answerNextMenu(QStringLiteral("Del Group"));
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Head office"))));
    QCOMPARE(box.texts, QStringList{QStringLiteral("Delete?")});

    QStringList shown;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        shown << tree()->topLevelItem(i)->text(0);
    QCOMPARE(shown, groups);
    QList<int> stored;
    for (int org : {1, 2, 3, -1})
        stored += store->selectPersonIdsByOrg(org);
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, remaining);
    if (answer == ZMessageBox::Yes)
        QTRY_COMPARE(GuestFixture::guestCommands(), (QList<QPair<int, int>>{{1, 0}, {2, 0}}));
    else
        QVERIFY(GuestFixture::guestCommands().isEmpty());
}

// A right press opens the tree's menu first; once it closes, the pressed
// organisation's guests fill the table.
void tst_GuestRecords::rightPressShowsTheMenuThenTheGuests()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 2);
    reloadTree();
    auto answer = GuestFixture::answerNextMenu(QString());
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    QCOMPARE(answer->offered.size(), 2);
    QCOMPARE(table()->organization(), 1);
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("Guest 1"), QStringLiteral("Guest 2")}));
}

// The table showed the guests of the group deleted: they went with it, and
// the table no longer lists them.
void tst_GuestRecords::deletedGroupsGuestsLeaveTheTable()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 2);
    reloadTree();
    const QPoint staff = centreOf(tree(), findItem(tree(), QStringLiteral("Staff")));
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, staff);
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("Guest 1"), QStringLiteral("Guest 2")}));

    MessageBoxRecorder box(ZMessageBox::Yes);
    GuestFixture::answerNextMenu(QStringLiteral("Del Group"));
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, staff);
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QCOMPARE(shownNames(), QStringList());
}

// Pages of ten rows: organisation 1 holds `guests` guests, organisation 2
// twelve, the black list two. Steps: "1" or "2" presses that organisation
// in the tree, "N" and "P" the page bar's buttons.
void tst_GuestRecords::pagesOfTheGuestTable_data()
{
    QTest::addColumn<int>("guests");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("25 guests, first page") << 25 << "1" << 1 << 10;
    QTest::newRow("25 guests, second page") << 25 << "1N" << 11 << 20;
    QTest::newRow("25 guests, short last page") << 25 << "1NN" << 21 << 25;
    QTest::newRow("25 guests, Next stays on the last page") << 25 << "1NNN" << 21 << 25;
    QTest::newRow("20 guests, past the last full page is blank") << 20 << "1NN" << 0 << 0;
    QTest::newRow("Pre on page 0 stays") << 25 << "1P" << 1 << 10;
    QTest::newRow("Pre goes back") << 25 << "1NNP" << 11 << 20;
    QTest::newRow("another organisation starts at page 0") << 25 << "1NN2" << 1 << 10;
    QTest::newRow("and pages on from there") << 25 << "1NN2N" << 11 << 12;
    QTest::newRow("before any organisation: the black list") << 25 << "N" << 1 << 2;
}

void tst_GuestRecords::pagesOfTheGuestTable()
{
    QFETCH(int, guests);
    QFETCH(QString, steps);
    QFETCH(int, first);
    QFETCH(int, last);
    SqlVisitorDatabase *store = GuestFixture::store();
    store->insertOrg(QStringLiteral("One"), 1, 0);
    store->insertOrg(QStringLiteral("Two"), 2, 0);
    GuestFixture::addGuests(1, guests, 1);
    GuestFixture::addGuests(2, 12, 101);
    GuestFixture::addGuests(-1, 2, 201);
    reloadTree();
    setRowsPerPage(10);

    int org = -1;
    for (QChar step : steps) {
        if (step == QLatin1Char('N')) {
            QTest::mouseClick(guestPage()->turnPage()->nextButton(), Qt::LeftButton);
        } else if (step == QLatin1Char('P')) {
            QTest::mouseClick(guestPage()->turnPage()->preButton(), Qt::LeftButton);
        } else {
            org = step.digitValue();
            QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                              centreOf(tree(), findItem(tree(), org == 1 ? "One" : "Two")));
        }
    }
    QStringList numbers;
    QStringList names;
    const int base = org == 2 ? 100 : org == -1 ? 200 : 0;
    for (int n = first; first > 0 && n <= last; ++n) {
        numbers << QString::number(n);
        names << QStringLiteral("Guest %1").arg(base + n);
    }
    QCOMPARE(shownNumbers(), numbers);
    QCOMPARE(shownNames(), names);
}

// A table too low for one row still shows one guest per page, and the page
// bar moves through them.
void tst_GuestRecords::tableTooLowForARowStillPages()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 3);
    reloadTree();
    table()->setFixedHeight(table()->horizontalHeader()->height() + 5);
    QTRY_COMPARE(table()->rowsPerPage(), 1);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("Guest 1")});
    QTest::mouseClick(guestPage()->turnPage()->nextButton(), Qt::LeftButton);
    QCOMPARE(shownNames(), QStringList{QStringLiteral("Guest 2")});
    QCOMPARE(shownNumbers(), QStringList{QStringLiteral("2")});
}

// "Del" takes the guest from the store and his face from the module; the
// page is read again.
void tst_GuestRecords::deleteFromTheTableMenu()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 3);
    reloadTree();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    LogicMdlTest::clearCommandLog();
    rightClickRow(table(), 1, QStringLiteral("Del"));
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("Guest 1"), QStringLiteral("Guest 3")}));
    QCOMPARE(GuestFixture::store()->selectPersonIdsByOrg(1), (QList<int>{1, 3}));
    QTRY_COMPARE(GuestFixture::guestCommands(), (QList<QPair<int, int>>{{2, 0}}));
}

// A new guest filed after the newest one was deleted gets a new id: with
// the old one he would match at the gate with the deleted guest's face.
void tst_GuestRecords::deletedGuestsIdIsNotGivenAgain()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 2);
    reloadTree();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    rightClickRow(table(), 1, QStringLiteral("Del"));

    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    fillForm(editor, QStringLiteral("Newcomer"), QStringLiteral("N-1"), QStringLiteral("Lab"));
    chooseOrganization(editor, QStringLiteral("Staff"));
    takeFromFile(editor, f.jpeg(QStringLiteral("new.jpg"), 9));
    LogicMdlTest::clearCommandLog();
    MessageBoxRecorder box;
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Add Successfull!")});
    QCOMPARE(GuestFixture::store()->selectPersonIdsByOrg(1), (QList<int>{1, 3}));
    // The table of the group shown takes the new guest in at once.
    QCOMPARE(shownNames().size(), 2);
    QVERIFY(shownNames().contains(QStringLiteral("Newcomer")));
    QTRY_COMPARE(GuestFixture::guestCommands(), (QList<QPair<int, int>>{{3, 1}}));
}

void tst_GuestRecords::noRowUnderThePress()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 1);
    reloadTree();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    for (const QString &entry : {QStringLiteral("Del"), QStringLiteral("Look Pic")}) {
        MessageBoxRecorder box;
        auto answer = GuestFixture::answerNextMenu(entry);
        QTest::mouseClick(table()->viewport(), Qt::RightButton, {}, QPoint(50, table()->viewport()->height() - 5));
        QVERIFY(answer->clicked);
        QCOMPARE(box.texts, QStringList{QStringLiteral("No select!")});
    }
    QCOMPARE(GuestFixture::store()->countPersonsByOrg(1), 1);
    QVERIFY(!GuestFixture::topLevel<Picwindow>());
}

void tst_GuestRecords::lookPicShowsTheStoredPicture()
{
    const QString picture = f.jpeg(QStringLiteral("face.jpg"), 3, QSize(300, 100));
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::store()->insertPerson(GuestFixture::guest(1, QStringLiteral("Anna"), 1, picture), 0);
    reloadTree();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    rightClickRow(table(), 0, QStringLiteral("Look Pic"));
    auto *window = GuestFixture::topLevel<Picwindow>();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(window), 20000);
    QVERIFY(window->hasPicture());
    // The picture is 160 x 200 under the window's 24-pixel title band.
    QCOMPARE(window->size(), QSize(160, 224));
    QCOMPARE(window->grab().toImage().pixelColor(80, 124), QImage(picture).pixelColor(150, 50));
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!GuestFixture::topLevel<Picwindow>());
}

void tst_GuestRecords::lookPicPicturesFromOutside_data()
{
    OutsidePictures::shownOrRefusedRows(QSize(1600, 1200));
    QTest::newRow("declares 23000 x 23000") << OutsidePictures::jpegDeclaring(QSize(23000, 23000)) << false;
}

// The stored picture came from a device or a file: the window reads it on a
// picture worker and keeps it no larger than it shows it; one the check
// refuses leaves only the frame.
void tst_GuestRecords::lookPicPicturesFromOutside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("stored.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    Picwindow window;
    QElapsedTimer clock;
    clock.start();
    window.setPicture(path);
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!window.hasPicture());
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(&window), 20000);
    QCOMPARE(window.hasPicture(), shown);
    // Shown stretched: just large enough to cover the window.
    if (shown)
        QCOMPARE(window.pictureSize(), QSize(1600, 1200).scaled(Picwindow::kPictureSize, Qt::KeepAspectRatioByExpanding));
}

// The editor's checks: every required field left empty is named at once, in
// the order of the form, by its caption; then a text too long for its field.
// Nothing is stored or sent.
void tst_GuestRecords::editorChecksInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("organization");
    QTest::addColumn<bool>("face");
    QTest::addColumn<QString>("message");
    const QString n = QStringLiteral("Anna");
    const QString c = QStringLiteral("X-1");
    const QString u = QStringLiteral("Lab");
    const QString fill = QStringLiteral("Fill in the fields marked *: ");
    QTest::newRow("no face") << n << c << u << true << false << fill + "Picinfo";
    QTest::newRow("no face, no name") << QString() << c << u << true << false << fill + "Name, Picinfo";
    QTest::newRow("no number") << n << QString() << u << true << true << fill + "Number";
    QTest::newRow("no unit") << n << c << QString() << true << true << fill + "Unit";
    QTest::newRow("no organisation") << n << c << u << false << true << fill + "Organization";
    QTest::newRow("nothing filled") << QString() << QString() << QString() << false << false
                                    << fill + "Name, Organization, Number, Unit, Picinfo";
    // One byte more than the field holds besides its closing NUL.
    QTest::newRow("name longer than its field") << QString(64, QLatin1Char('a')) << c << u << true << true
                                                << "Name is too long!";
    QTest::newRow("unit longer than its field") << n << c << QString(256, QLatin1Char('u')) << true << true
                                                << "Unit is too long!";
}

void tst_GuestRecords::editorChecksInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(bool, organization);
    QFETCH(bool, face);
    QFETCH(QString, message);
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    fillForm(editor, name, number, unit);
    if (organization)
        chooseOrganization(editor, QStringLiteral("Staff"));
    if (face)
        takeFromFile(editor, f.jpeg(QStringLiteral("anna.jpg"), 1));
    LogicMdlTest::clearCommandLog();
    MessageBoxRecorder box;
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{message});
    QVERIFY(editor->isVisible());
    QCOMPARE(GuestFixture::store()->nextPersonId(), 1);
    QVERIFY(GuestFixture::guestCommands().isEmpty());
}

// No organisation exists yet: the editor's organisation box says where the
// first is made instead of opening nothing, the required captions carry
// their mark, and Save names every empty field with the same advice.
void tst_GuestRecords::firstGuestOfANewInstallation()
{
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    // The mark is a red "*" of its own, left of the caption's text.
    QStringList marked;
    for (QLabel *mark : editor->findChildren<QLabel *>(QStringLiteral("requiredMark"))) {
        auto *caption = qobject_cast<QLabel *>(mark->parentWidget());
        QVERIFY(caption && mark->isVisible());
        QCOMPARE(mark->text(), QStringLiteral("*"));
        // In the caption's indent, clear of its text.
        QVERIFY(mark->geometry().left() >= caption->contentsRect().left());
        QVERIFY(mark->geometry().right() < caption->contentsRect().left() + caption->indent());
        marked << caption->text();
    }
    marked.sort();
    QCOMPARE(marked, (QStringList{"Name:", "Number:", "Organization:", "Picinfo:", "Unit:"}));

    const QString hint = QStringLiteral("No organisation yet: on the Profile page, right-click the empty part of "
                                        "the Organization panel and choose \"Add Group\".");
    QStringList entries;
    GuestFixture::onNextMenu([&](QMenu *root) {
        for (QAction *action : root->actions())
            entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        root->close();
    });
    QTest::mouseClick(editor->orgButton(), Qt::LeftButton);
    QTRY_COMPARE(entries, QStringList{hint + " (off)"});
    QCOMPARE(editor->person().org, -2);

    MessageBoxRecorder box;
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{"Fill in the fields marked *: Name, Organization, Number, Unit, Picinfo\n" + hint});
    QVERIFY(editor->isVisible());
}

// The editor as the client shows it, under the client's own style sheet,
// read from the pixels of a grab: a window polished while it was being built
// drew its marks black (#4b4b4b) and its photo frame without a border, while
// the marks' palettes still held red. The photo's two buttons stand apart.
void tst_GuestRecords::editorDrawsItsMarksAndFrame_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("English") << QStringLiteral("tavrex_en");
    QTest::newRow("Chinese") << QStringLiteral("tavrex_zh_CN");
}

void tst_GuestRecords::editorDrawsItsMarksAndFrame()
{
    QFETCH(QString, translation);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    // The client sets its sheet before it makes its first window.
    delete m_window;
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    auto restore = qScopeGuard([&translator] {
        qApp->setStyleSheet(QString());
        QCoreApplication::removeTranslator(&translator);
    });
    m_window = new ProFileWidget;
    m_window->resize(1220, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    const QImage shown = editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto at = [editor](const QWidget *w) { return QRect(w->mapTo(editor, QPoint(0, 0)), w->size()); };

    // Each mark's ink, the pixel farthest from its ground, is red.
    const QList<QLabel *> marks = editor->findChildren<QLabel *>(QStringLiteral("requiredMark"));
    QCOMPARE(marks.size(), 5);
    for (const QLabel *mark : marks) {
        const QRect area = at(mark) & shown.rect();
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[shown.pixel(x, y)];
        QRgb ground = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > counts.value(ground))
                ground = it.key();
        }
        QRgb ink = ground;
        const auto distance = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        };
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (distance(it.key(), ground) > distance(ink, ground))
                ink = it.key();
        }
        const QString caption = qobject_cast<QLabel *>(mark->parentWidget())->text();
        QVERIFY2(qRed(ink) >= 150 && qGreen(ink) <= 90 && qBlue(ink) <= 90,
                 qPrintable(QStringLiteral("the mark of \"%1\" is drawn %2 on %3")
                                .arg(caption, QColor(ink).name(), QColor(ground).name())));
    }

    // The photo's frame: its dashed border shows on every side.
    const QRect photo = at(editor->photoLabel());
    const QRgb ground = shown.pixel(photo.left() - 3, photo.center().y());
    const struct
    {
        const char *side;
        QPoint from;
        QPoint step;
        int length;
    } sides[] = {
        {"top", photo.topLeft(), {1, 0}, photo.width()},
        {"bottom", photo.bottomLeft(), {1, 0}, photo.width()},
        {"left", photo.topLeft(), {0, 1}, photo.height()},
        {"right", photo.topRight(), {0, 1}, photo.height()},
    };
    for (const auto &side : sides) {
        int drawn = 0;
        for (int i = 0; i < side.length; ++i) {
            if (shown.pixel(side.from + i * side.step) != ground)
                ++drawn;
        }
        QVERIFY2(drawn >= side.length / 4,
                 qPrintable(QStringLiteral("the photo frame's %1 side draws %2 of %3 pixels")
                                .arg(QLatin1String(side.side))
                                .arg(drawn)
                                .arg(side.length)));
    }

    // "Take Pic Again" and "Take Pic" keep a gap between their frames.
    const QRect again = at(editor->findChild<PushButton *>());
    const QRect take = at(editor->takePicButton());
    const int gap = take.left() > again.left() ? take.left() - again.right() - 1 : again.left() - take.right() - 1;
    QVERIFY2(gap >= 4, qPrintable(QStringLiteral("the photo buttons stand %1 px apart").arg(gap)));
}

// Escape closes the editor as its "X" does, whichever of its widgets has
// the focus: after a photo was chosen the focus sat on "Take Pic Again", a
// picture button that swallowed every key, and Escape did nothing.
void tst_GuestRecords::escapeClosesTheEditor()
{
    // The widgets of an editor that can hold the focus, in the order every
    // editor makes them.
    const auto focusable = [](GuestEditWindow *editor) {
        QList<QWidget *> widgets;
        for (QWidget *child : editor->findChildren<QWidget *>()) {
            if (child->isVisibleTo(editor) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
                widgets << child;
        }
        return widgets;
    };
    int count = 0;
    {
        QPointer<GuestEditWindow> editor = openEditor(guestPage()->addButton());
        QVERIFY(editor);
        count = focusable(editor).size();
        QVERIFY(editor->findChild<PushButton *>());
        editor->close();
    }
    QVERIFY(count > 5);
    for (int i = 0; i < count; ++i) {
        QPointer<GuestEditWindow> editor = openEditor(guestPage()->addButton());
        QVERIFY(editor);
        QTest::keyClicks(editor->nameEdit(), QStringLiteral("Anna"));
        editor->activateWindow();
        QWidget *child = focusable(editor).value(i);
        QVERIFY(child);
        const QString what = QStringLiteral("%1 \"%2\"").arg(QLatin1String(child->metaObject()->className()),
                                                                child->property("text").toString());
        child->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY2(child->hasFocus(), qPrintable(what));
        QTest::keyClick(child, Qt::Key_Escape);
        QTRY_VERIFY2(!editor || !editor->isVisible(), qPrintable(QStringLiteral("Escape on %1 left the editor open").arg(what)));
    }
}

// The store refuses the guest: the editor stays open with what was typed,
// says so, sends nothing and leaves no picture in facedb.
void tst_GuestRecords::refusedSaveKeepsTheEditorAndNoPicture()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    fillForm(editor, QStringLiteral("Anna"), QStringLiteral("X-1"), QStringLiteral("Lab"));
    chooseOrganization(editor, QStringLiteral("Staff"));
    takeFromFile(editor, f.jpeg(QStringLiteral("anna.jpg"), 1));
    QSqlQuery refuse(QSqlDatabase::database(SqlVisitorDatabase::connectionName()));
    QVERIFY2(refuse.exec(QStringLiteral("create temp trigger refuse_guest before insert on table_person "
                                        "begin select raise(abort, 'refused'); end")),
             qPrintable(refuse.lastError().text()));
    auto dropTrigger = qScopeGuard([] {
        QSqlQuery(QSqlDatabase::database(SqlVisitorDatabase::connectionName()))
            .exec(QStringLiteral("drop trigger if exists temp.refuse_guest"));
    });
    LogicMdlTest::clearCommandLog();
    MessageBoxRecorder box;
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Add Failed!")});
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->nameEdit()->text(), QStringLiteral("Anna"));
    QVERIFY(editor->hasFeature());
    QVERIFY(GuestFixture::guestCommands().isEmpty());
    const QDir facedb(QDir::current().filePath(QStringLiteral("facedb")));
    QCOMPARE(facedb.entryList(QDir::Files), QStringList());

    // Once the store takes it, the same editor files the guest.
    dropTrigger.dismiss();
    QVERIFY(QSqlQuery(QSqlDatabase::database(SqlVisitorDatabase::connectionName()))
                .exec(QStringLiteral("drop trigger temp.refuse_guest")));
    box.texts.clear();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Add Successfull!")});
    QCOMPARE(facedb.entryList(QDir::Files).size(), 1);
}

// A photo as cameras and phones write it is taken, whether the operator
// chooses its file or a face alarm brings it; what is refused says why, and
// nothing is taken from it.
void tst_GuestRecords::editorPicturesFromOutside_data()
{
    OutsidePictures::photoRows();
    QTest::newRow("text named .jpg") << QByteArray("not a picture") << int(OutsidePicture::NotAPicture);
}

void tst_GuestRecords::editorPicturesFromOutside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("outside.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    LogicMdlTest::clearDirectCallLog();
    FileChooserAnswer chooser(path);
    MessageBoxRecorder box;
    QTest::mouseClick(editor->photoLabel(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isReadingPicture(), 20000);
    checkTaken(editor, box, expected);
}

void tst_GuestRecords::checkTaken(GuestEditWindow *editor, const MessageBoxRecorder &box, int expected)
{
    int extractions = 0;
    for (const auto &call : LogicMdlTest::directCallLog())
        extractions += call.operation == QLatin1String("ExtractFaceFeature") ? 1 : 0;
    if (expected == OutsidePicture::Ok) {
        QCOMPARE(box.texts, QStringList{QStringLiteral("Recognition Successfull!")});
        QVERIFY(editor->hasFeature());
        QCOMPARE(extractions, 1);
        // Kept at the face size, whatever the photo's.
        const QSize kept = editor->capturedPicture().size();
        QVERIFY2(kept.width() <= OutsidePicture::kFaceSide && kept.height() <= OutsidePicture::kFaceSide,
                 qPrintable(QStringLiteral("%1 x %2").arg(kept.width()).arg(kept.height())));
    } else {
        QCOMPARE(box.texts, QStringList{QStringLiteral("picture load fail!") + QLatin1Char('\n')
                                        + OutsidePicture::refusalText(OutsidePicture::Check(expected))});
        QVERIFY(!editor->hasFeature());
        QCOMPARE(extractions, 0);
    }
}

// While a chosen picture is read the editor can only be closed; closed, it
// takes nothing when the picture comes.
void tst_GuestRecords::editorWaitsForAChosenPicture()
{
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("large.jpg"));
    QVERIFY(OutsidePictures::write(path, OutsidePictures::progressiveJpeg(QSize(8192, 6144))));
    LogicMdlTest::clearDirectCallLog();
    FileChooserAnswer chooser(path);
    MessageBoxRecorder box;
    QTest::mouseClick(editor->photoLabel(), Qt::LeftButton);
    QVERIFY(editor->isReadingPicture());
    for (QWidget *control : {static_cast<QWidget *>(editor->saveButton()),
                             static_cast<QWidget *>(editor->saveAndContinueButton()),
                             static_cast<QWidget *>(editor->takePicButton()), static_cast<QWidget *>(editor->nameEdit())})
        QVERIFY(!control->isEnabled());
    QVERIFY(editor->closeButton()->isEnabled());
    QCOMPARE(editor->save(0), -1);
    QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!GuestFixture::topLevel<GuestEditWindow>());
    OutsidePictureLoader::workers()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(box.texts.isEmpty());
    for (const auto &call : LogicMdlTest::directCallLog())
        QVERIFY(call.operation != QLatin1String("ExtractFaceFeature"));
}

void tst_GuestRecords::editorAlarmPicturesFromOutside_data()
{
    editorPicturesFromOutside_data();
}

// The picture of a face-unknown alarm is read on a picture worker, kept at
// the face size, for its feature: one the check refuses is refused with the
// reason and the editor goes on waiting for a face.
void tst_GuestRecords::editorAlarmPicturesFromOutside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("alarm-outside.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QTest::mouseClick(editor->takePicButton(), Qt::LeftButton);
    LogicMdlTest::clearDirectCallLog();
    MessageBoxRecorder box;
    QVERIFY(GuestFixture::raiseFaceAlarm(151, path));
    checkTaken(editor, box, expected);
    QCOMPARE(editor->takePicButton()->isEnabled(), expected == OutsidePicture::Ok);
}

// The ID-card outline and the "Take Pic Again" button have their pictures.
void tst_GuestRecords::editorPictures()
{
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    for (const char *name : {":/vistor/idcard", ":/vistor/reback", ":/vistor/reback_hover", ":/vistor/reback_pressed"})
        QVERIFY2(!QPixmap(QLatin1String(name)).isNull(), name);
    auto *again = editor->findChild<PushButton *>();
    QVERIFY(again);
    QVERIFY(again->height() > 0);
}

// "Take Pic" waits for the next face-unknown alarm; other alarm types pass
// by. Saving stores the guest with the alarm picture's feature, keeps the
// picture under facedb and hands the feature to the module with 903.
void tst_GuestRecords::guestFiledFromAFaceUnknownAlarm()
{
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    reloadTree();
    const QString picture = f.jpeg(QStringLiteral("alarm.jpg"), 5);
    const QString other = f.jpeg(QStringLiteral("other.jpg"), 6);
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    fillForm(editor, QStringLiteral("Anna Berg"), QStringLiteral("P-778"), QStringLiteral("Acme"));
    editor->genderBox()->setCurrentIndex(1);
    editor->credentialBox()->setCurrentIndex(1);
    chooseOrganization(editor, QStringLiteral("Staff"));

    MessageBoxRecorder box;
    QVERIFY(GuestFixture::raiseFaceAlarm(151, other));
    QVERIFY(!editor->hasFeature());
    QTest::mouseClick(editor->takePicButton(), Qt::LeftButton);
    QCOMPARE(editor->takePicButton()->text(), QStringLiteral("recing"));
    QVERIFY(!editor->takePicButton()->isEnabled());
    QVERIFY(GuestFixture::raiseFaceAlarm(153, other));
    QVERIFY(!editor->hasFeature());
    QVERIFY(box.texts.isEmpty());
    QVERIFY(GuestFixture::raiseFaceAlarm(151, picture));
    QCOMPARE(box.texts, QStringList{QStringLiteral("Recognition Successfull!")});
    QVERIFY(editor->hasFeature());
    QCOMPARE(editor->takePicButton()->text(), QStringLiteral("Take Pic"));
    QVERIFY(editor->takePicButton()->isEnabled());
    QVERIFY(!editor->photoLabel()->pixmap(Qt::ReturnByValue).isNull());

    LogicMdlTest::clearCommandLog();
    box.texts.clear();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Add Successfull!")});
    QTRY_VERIFY(!GuestFixture::topLevel<GuestEditWindow>());

    PersonDBInfo stored;
    QVERIFY(GuestFixture::store()->findPerson(stored, 1));
    QCOMPARE(storeText(stored.name), QStringLiteral("Anna Berg"));
    QCOMPARE(stored.org, 1);
    QCOMPARE(stored.sex, 1);
    QCOMPARE(stored.type, 2);
    QCOMPARE(storeText(stored.certificate), QStringLiteral("P-778"));
    QCOMPARE(storeText(stored.company), QStringLiteral("Acme"));
    const QByteArray feature = GuestFixture::featureOf(picture);
    QVERIFY(!feature.isEmpty());
    QVERIFY(feature != GuestFixture::featureOf(other));
    QCOMPARE(QByteArray(stored.feature, feature.size()), feature);
    const QString kept = f.core.path(QStringLiteral("facedb/1.jpg"));
    QCOMPARE(storeText(stored.picturePath), kept);
    QCOMPARE(QImage(kept).size(), QImage(picture).size());

    QTRY_COMPARE(LogicMdlTest::commandLog(LM_GUEST_ADD).size(), 1);
    const LogicMdlTest::CommandLogEntry sent = LogicMdlTest::commandLog(LM_GUEST_ADD).first();
    QCOMPARE(sent.record.nArg1, 1);
    QCOMPARE(sent.record.nArg2, 1);
    QCOMPARE(LogicMdlTest::attachmentBytes(sent, 0, feature.size()), feature);

    QTRY_COMPARE(LogicMdlTest::visitorGuests().value(1), feature);

    // Shown under her organisation; deleted there, her face leaves the module.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      centreOf(tree(), findItem(tree(), QStringLiteral("Staff"))));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("Anna Berg")});
    rightClickRow(table(), 0, QStringLiteral("Del"));
    QTRY_VERIFY(!LogicMdlTest::visitorGuests().contains(1));
    QVERIFY(!GuestFixture::store()->findPerson(stored, 1));
}

// A capture that brings the picture as bytes and no file: the feature comes
// from its decoded pixels and the picture itself is kept.
void tst_GuestRecords::captureWithPictureBytesOnly()
{
    const QByteArray jpeg = GuestFixture::bytes(f.jpeg(QStringLiteral("bytes.jpg"), 7, QSize(64, 80)));
    GuestEditWindow *editor = openEditor(m_window->blackPage()->addButton());
    QVERIFY(editor);
    fillForm(editor, QStringLiteral("Walk-in"), QStringLiteral("W-1"), QStringLiteral("None"));
    QTest::mouseClick(editor->takePicButton(), Qt::LeftButton);

    DEVICENOTICE *notice = new DEVICENOTICE;
    notice->AddRef();
    notice->nKind = LM_ALARM_EVENT;
    notice->nSubKind = 151;
    notice->pPicture = new unsigned char[size_t(jpeg.size())];
    std::memcpy(notice->pPicture, jpeg.constData(), size_t(jpeg.size()));
    notice->nPicLen = jpeg.size();
    LogicMdlTest::clearDirectCallLog();
    MessageBoxRecorder box;
    editor->dispatch(notice);
    notice->Release();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isReadingPicture(), 20000);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Recognition Successfull!")});
    bool fromPixels = false;
    for (const auto &call : LogicMdlTest::directCallLog()) {
        if (call.operation == QLatin1String("ExtractFaceFeature"))
            fromPixels = call.devId.isEmpty() && call.args.value(2) == 64 && call.args.value(3) == 80;
    }
    QVERIFY(fromPixels);

    box.texts.clear();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Add Successfull!")});
    PersonDBInfo stored;
    QVERIFY(GuestFixture::store()->findPerson(stored, 1));
    QCOMPARE(stored.org, -1);
    QCOMPARE(QImage(storeText(stored.picturePath)).size(), QSize(64, 80));
}

// Which organisation a left press in the editor's organisation menus
// chooses: "Staff" (1) holds "Floor 2" (2).
void tst_GuestRecords::organisationMenuPresses_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("org");
    QTest::newRow("an organisation's entry") << "Staff" << "Staff" << 1;
    QTest::newRow("an organisation without children") << "Empty" << "Empty" << 3;
    QTest::newRow("a child's entry in the submenu") << "Floor 2" << "Floor 2" << 2;
    // "&" in a name shows as itself in the menu and on the button.
    QTest::newRow("an organisation named with &") << "R&D" << "R&D" << 4;
}

void tst_GuestRecords::organisationMenuPresses()
{
    QFETCH(QString, press);
    QFETCH(QString, button);
    QFETCH(int, org);
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::store()->insertOrg(QStringLiteral("Floor 2"), 2, 1);
    GuestFixture::store()->insertOrg(QStringLiteral("Empty"), 3, 0);
    GuestFixture::store()->insertOrg(QStringLiteral("R&D"), 4, 0);
    // What a menu entry or a button shows: "&&" is "&", a lone "&" marks a shortcut.
    auto shown = [](QString text) {
        return text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
            QLatin1Char('\x01'), QLatin1Char('&'));
    };
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    bool done = false;
    GuestFixture::onNextMenu([&](QMenu *root) {
        if (press != QLatin1String("Floor 2")) {
            for (QAction *action : root->actions()) {
                if (shown(action->text()) == press)
                    QTest::mouseClick(root, Qt::LeftButton, {}, root->actionGeometry(action).center());
            }
            // A press that chose nothing would leave the menu open.
            root->close();
        } else {
            QMenu *staff = root->actions().first()->menu();
            root->setActiveAction(root->actions().first());
            QTest::keyClick(root, Qt::Key_Right);
            QTRY_VERIFY(staff->isVisible());
            QTest::mouseClick(staff, Qt::LeftButton, {}, staff->actionGeometry(staff->actions().first()).center());
            root->close();
        }
        done = true;
    });
    QTest::mouseClick(editor->orgButton(), Qt::LeftButton);
    QTRY_VERIFY(done);
    QCOMPARE(shown(editor->orgButton()->text()), button);
    QCOMPARE(editor->person().org, org);
}

// The black page's editor files every guest under -1, also after "Save and
// Continue", and the black list is read again at every save.
void tst_GuestRecords::blackListEditorKeepsTheBlackList()
{
    QTest::mouseClick(m_window->tabTitle()->findChild<QPushButton *>(QStringLiteral("1")), Qt::LeftButton);
    QCOMPARE(m_window->pageStack()->currentWidget(), m_window->blackPage());
    GuestEditWindow *editor = openEditor(m_window->blackPage()->addButton());
    QVERIFY(editor);
    QVERIFY(!editor->orgButton()->isEnabled());
    QCOMPARE(editor->orgButton()->text(), QStringLiteral("Black Person"));

    fillForm(editor, QStringLiteral("First"), QStringLiteral("B-1"), QStringLiteral("X"));
    takeFromFile(editor, f.jpeg(QStringLiteral("b1.jpg"), 11));
    {
        MessageBoxRecorder box;
        QTest::mouseClick(editor->saveAndContinueButton(), Qt::LeftButton);
        QCOMPARE(box.texts, QStringList{QStringLiteral("Add Successfull!")});
    }
    QCOMPARE(m_window->blackPage()->guestTable()->rowCount(), 1);
    QVERIFY(editor->nameEdit()->text().isEmpty());
    QVERIFY(!editor->hasFeature());
    QCOMPARE(editor->orgButton()->text(), QStringLiteral("Black Person"));
    fillForm(editor, QStringLiteral("Second"), QStringLiteral("B-2"), QStringLiteral("Y"));
    takeFromFile(editor, f.jpeg(QStringLiteral("b2.jpg"), 12));
    {
        MessageBoxRecorder box;
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(!GuestFixture::topLevel<GuestEditWindow>());
    GuestTable *black = m_window->blackPage()->guestTable();
    QTRY_COMPARE(black->rowCount(), 2);
    QCOMPARE(black->item(0, GuestTable::NameColumn)->text(), QStringLiteral("First"));
    QCOMPARE(black->item(1, GuestTable::NameColumn)->text(), QStringLiteral("Second"));
    QCOMPARE(GuestFixture::store()->selectPersonIdsByOrg(-1), (QList<int>{1, 2}));
}

void tst_GuestRecords::detachedWindowTitleBand()
{
    QVERIFY(!m_window->returnButton()->isVisible());
    m_window->setDragout(true);
    QVERIFY(m_window->isDragout());
    QVERIFY(m_window->returnButton()->isVisible());
    QCOMPARE(m_window->closeButton()->geometry().right(), m_window->width() - 1);
    QSignalSpy back(m_window, &ProFileWidget::returnToWidget);
    QTest::mouseClick(m_window->returnButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    m_window->setDragout(false);
    QVERIFY(!m_window->returnButton()->isVisible());
}

// A chosen photo of 4000x3000 greyed the editor for a second or more with no
// sign of work: it says it is reading, over the photo frame, with a wait
// cursor, until the picture is taken.
void tst_GuestRecords::editorSaysItReadsAChosenPicture()
{
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("photo.jpg"));
    QVERIFY(OutsidePictures::write(path, OutsidePictures::progressiveJpeg(QSize(4000, 3000))));
    FileChooserAnswer chooser(path);
    MessageBoxRecorder box;
    QCOMPARE(editor->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(editor->photoLabel(), Qt::LeftButton);
    QVERIFY(editor->isReadingPicture());
    ReadingSign *sign = editor->readingSign();
    QVERIFY(sign);
    QVERIFY(sign->isVisible());
    QCOMPARE(sign->text(), QStringLiteral("Reading the picture..."));
    QCOMPARE(editor->cursor().shape(), Qt::WaitCursor);
    const QRect frame(editor->photoLabel()->mapTo(editor, QPoint(0, 0)), editor->photoLabel()->size());
    QVERIFY(frame.contains(sign->geometry().center()));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isReadingPicture(), 20000);
    QVERIFY(!sign->isVisible());
    QCOMPARE(editor->cursor().shape(), Qt::ArrowCursor);
    editor->close();
}

// Reading a chosen picture turns the fields off, which handed the keyboard
// on to the next widget that takes it: what the operator typed next went
// there. It goes back to the field it was in.
void tst_GuestRecords::keyboardComesBackOnceAChosenPictureIsRead()
{
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    editor->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
    QLineEdit *unit = editor->unitEdit();
    unit->setFocus();
    QTest::keyClicks(unit, QStringLiteral("North"));
    takeFromFile(editor, f.jpeg(QStringLiteral("typed.jpg"), 9));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == unit, qPrintable(QStringLiteral("the keyboard is in %1")
                                              .arg(keyboard ? QString::fromLatin1(keyboard->metaObject()->className())
                                                                  + QStringLiteral(" \"%1\"").arg(keyboard->property("text").toString())
                                                            : QStringLiteral("no widget"))));
    QTest::keyClicks(keyboard, QStringLiteral(" Wing"));
    QCOMPARE(unit->text(), QStringLiteral("North Wing"));
    editor->close();
}

// A phone photo taken upright lies on its side in its file, with an Exif
// orientation: the guest's photo stands as it was taken, and the feature is
// taken from it standing.
void tst_GuestRecords::phonePhotoStandsUpright()
{
    GuestEditWindow *editor = openEditor(guestPage()->addButton());
    QVERIFY(editor);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("phone.jpg"));
    QVERIFY(OutsidePictures::write(path, OutsidePictures::withOrientation(OutsidePictures::halvesJpeg(), 6)));
    LogicMdlTest::clearDirectCallLog();
    FileChooserAnswer chooser(path);
    MessageBoxRecorder box;
    QTest::mouseClick(editor->photoLabel(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isReadingPicture(), 20000);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Recognition Successfull!")});
    const QImage kept = editor->capturedPicture();
    QVERIFY2(OutsidePictures::redAboveBlue(kept), qPrintable(QStringLiteral("%1 x %2").arg(kept.width()).arg(kept.height())));
    bool upright = false;
    for (const auto &call : LogicMdlTest::directCallLog()) {
        if (call.operation == QLatin1String("ExtractFaceFeature"))
            upright = call.args.value(2) == kept.width() && call.args.value(3) == kept.height();
    }
    QVERIFY(upright);
    editor->close();
}

TAVREX_TEST_MAIN(tst_GuestRecords)
// Guest records and organisations are resource management. Each write is
// reached through its control; in the rows without the right, the right is
// taken away while the control is already open (menu up, name pop-up or
// editor open), so the write must check again; the control is off afterwards.
void tst_GuestRecords::guestWritesNeedResourceManagement_data()
{
    addRightRows({"add guest", "add black-listed guest", "save guest", "delete guest", "add group",
                  "add child group", "delete group"});
}

void tst_GuestRecords::guestWritesNeedResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(bool, granted);
    const int rights = granted ? 0x3fff : 0x3fff & ~0x100;
    auto setRights = [rights]() { CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 2, rights); };
    auto restore = qScopeGuard([] { CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff); });
    GuestFixture::store()->insertOrg(QStringLiteral("Staff"), 1, 0);
    GuestFixture::addGuests(1, 2);
    reloadTree();
    const QPoint staffAt = centreOf(tree(), findItem(tree(), QStringLiteral("Staff")));
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, staffAt);
    QCOMPARE(table()->rowCount(), 2);

    auto stored = []() {
        QList<OrgDBInfo> orgs;
        GuestFixture::store()->selectOrgs(orgs);
        QStringList out;
        for (const OrgDBInfo &org : orgs)
            out << QStringLiteral("org %1 %2 %3").arg(org.orgId).arg(org.parentId).arg(org.name);
        out << QStringLiteral("next guest %1").arg(GuestFixture::store()->nextPersonId());
        for (int id : GuestFixture::store()->selectPersonIdsByOrg(1))
            out << QStringLiteral("guest %1").arg(id);
        return out;
    };
    // Takes the right away once the menu is up, then clicks entry.
    auto chooseInMenu = [&](QWidget *viewport, QPoint at, const QString &entry) {
        auto clicked = std::make_shared<bool>(false);
        GuestFixture::onNextMenu([=](QMenu *menu) {
            setRights();
            for (QAction *action : menu->actions()) {
                if (action->text() == entry) {
                    *clicked = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        QTRY_VERIFY(*clicked);
    };
    // Whether entry is enabled in the menu a right press at opens now.
    auto entryEnabled = [](QWidget *viewport, QPoint at, const QString &entry) {
        auto enabled = std::make_shared<int>(-1);
        GuestFixture::onNextMenu([=](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (action->text() == entry)
                    *enabled = action->isEnabled() ? 1 : 0;
            }
            menu->close();
        });
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        return *enabled == 1;
    };
    auto nameInPopup = [&](const QString &name) {
        auto *popup = GuestFixture::topLevel<Popwindow>();
        QVERIFY(popup);
        setRights();
        QTest::keyClicks(popup->nameEdit(), name);
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    };

    const QStringList before = stored();
    MessageBoxRecorder box(ZMessageBox::Yes);
    bool changed = false;
    if (write == QLatin1String("add guest") || write == QLatin1String("add black-listed guest")) {
        const bool black = write == QLatin1String("add black-listed guest");
        QPushButton *add = black ? m_window->blackPage()->addButton() : guestPage()->addButton();
        setRights();
        QCOMPARE(add->isEnabled(), granted);
        // A button that is off is passed by: its slot runs as a click would.
        if (black)
            m_window->blackPage()->onSlotAddBlackGuest();
        else
            guestPage()->onSlotAddGuest();
        changed = GuestFixture::topLevel<GuestEditWindow>() != nullptr;
    } else if (write == QLatin1String("save guest")) {
        GuestEditWindow *editor = openEditor(guestPage()->addButton());
        QVERIFY(editor);
        fillForm(editor, QStringLiteral("Anna"), QStringLiteral("X-1"), QStringLiteral("Lab"));
        chooseOrganization(editor, QStringLiteral("Staff"));
        takeFromFile(editor, f.jpeg(QStringLiteral("anna.jpg"), 1));
        box.texts.clear();
        setRights();
        QCOMPARE(editor->saveButton()->isEnabled(), granted);
        QCOMPARE(editor->saveAndContinueButton()->isEnabled(), granted);
        editor->save(1);
    } else if (write == QLatin1String("delete guest")) {
        const QPoint row = table()->visualItemRect(table()->item(0, GuestTable::NameColumn)).center();
        chooseInMenu(table()->viewport(), row, QStringLiteral("Del"));
        QCOMPARE(entryEnabled(table()->viewport(), row, QStringLiteral("Del")), granted);
    } else if (write == QLatin1String("add group")) {
        const QPoint empty(20, tree()->viewport()->height() - 10);
        QVERIFY(!tree()->itemAt(empty));
        GuestFixture::answerNextMenu(QStringLiteral("Add Group"));
        QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, empty);
        nameInPopup(QStringLiteral("Office"));
        QCOMPARE(entryEnabled(tree()->viewport(), empty, QStringLiteral("Add Group")), granted);
    } else if (write == QLatin1String("add child group")) {
        GuestFixture::answerNextMenu(QStringLiteral("Add Child Group"));
        QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, staffAt);
        nameInPopup(QStringLiteral("Floor 2"));
        QCOMPARE(entryEnabled(tree()->viewport(), staffAt, QStringLiteral("Add Child Group")), granted);
    } else if (write == QLatin1String("delete group")) {
        chooseInMenu(tree()->viewport(), staffAt, QStringLiteral("Del Group"));
        reloadTree();
        if (QTreeWidgetItem *staff = findItem(tree(), QStringLiteral("Staff")))
            QCOMPARE(entryEnabled(tree()->viewport(), centreOf(tree(), staff), QStringLiteral("Del Group")), granted);
    }
    if (!changed)
        changed = stored() != before;
    QCOMPARE(changed, granted);
    if (granted)
        QVERIFY(!box.texts.contains(QStringLiteral("Has no enough right!")));
    else
        QCOMPARE(box.texts, QStringList{QStringLiteral("Has no enough right!")});
}

#include "tst_guestrecords.moc"
