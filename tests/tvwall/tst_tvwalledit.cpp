// The wall the TV-wall wizard edits: its fields, bindings and virtual
// screens, the checks the layout editor asks, and saving it to the file.

#include "StoreIds.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TvWallManage.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Runs SQL past the store, whose caches don't notice it. A test that needs the rows in the caches
// calls loadData() afterwards. The failing statement is the message.
void editExec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// The rows of a table as "col0|col1|..." in id order.
QStringList tableRows(const QString &table, const QString &columns)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    QStringList out;
    // A failed query returns one telling row, so that it can't be taken for an empty table.
    if (!q.exec(QStringLiteral("select %1 from %2 order by id").arg(columns, table)))
        return {QStringLiteral("query failed")};
    while (q.next()) {
        QStringList values;
        // Every value is compared as text, so numbers and strings need no separate handling. An
        // empty last column leaves a trailing bar, as in "2|Yard|".
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Builds a binding for one cell. Channel and screen id follow the cell number, so cell 2 gets
// channel 2 and "VS-2". With the default tvSN of -1 it belongs to no wall yet; saving fills in the
// wall's id.
DecodingDBInfo editBinding(int screen, int master, const char *output, int tvSN = -1)
{
    DecodingDBInfo d;
    d.screen = screen;
    d.deviceid = master;
    d.tvSN = tvSN;
    d.channel = screen;
    setStoreText(d.decodeid, QString::fromLatin1(output));
    setStoreText(d.screenID, QStringLiteral("VS-%1").arg(screen));
    return d;
}

// Covers the full 8192 by 8192 area that the two halves in editSeed() share. Tests that need
// another size change the result. The default tvSN of 0 matters to lookups, which compare the wall
// as well as the screen id.
VirtualScreenDBInfo screen(const char *id, const char *name, int tvSN = 0)
{
    VirtualScreenDBInfo vs;
    setStoreText(vs.screenID, QString::fromLatin1(id));
    setStoreText(vs.name, QString::fromLatin1(name));
    vs.tvSN = tvSN;
    vs.right = 8192;
    vs.bottom = 8192;
    return vs;
}

// The ids a select names, in its order.
QList<int> idList(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    QList<int> ids;
    // A failed query gives {-1}, which no expected list contains, while an empty list means that
    // no row matched.
    if (!q.exec(sql))
        return {-1};
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// Wall 1 "Hall" (master 30) with two screens and two bindings, wall 2
// "Yard" (master 40) with one of each; the largest ids are 5 and 7.
void editSeed()
{
    editExec(QStringLiteral("insert into tvwall values(1,'Hall',4,2,2,1,'old',30)"));
    editExec(QStringLiteral("insert into tvwall values(2,'Yard',1,1,1,1,'',40)"));
    editExec(QStringLiteral("insert into virtualScreen values(1,'Left','VS-A',1,0,0,4096,8192,'','')"));
    editExec(QStringLiteral("insert into virtualScreen values(2,'Right','VS-B',1,4096,0,8192,8192,'','')"));
    editExec(QStringLiteral("insert into virtualScreen values(5,'Yard','VS-Y',2,0,0,8192,8192,'','')"));
    editExec(QStringLiteral("insert into decoding values(1,1,30,1,'OUT-1',0,1,0,0,'VS-A')"));
    editExec(QStringLiteral("insert into decoding values(2,1,30,2,'OUT-2',0,2,0,1,'VS-B')"));
    editExec(QStringLiteral("insert into decoding values(7,2,40,1,'OUT-9',0,1,0,0,'VS-Y')"));
    // The rows above were written past the store, so the caches are filled from the file before a
    // test starts.
    TvWallManage::instance()->loadData();
}

} // namespace

class tst_TvWallEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addingWalls();
    void modifyingAWall();
    void refusedSaves_data();
    void refusedSaves();
    void failedWallRowWritesNothing_data();
    void failedWallRowWritesNothing();
    void nameAndNoteLimit_data();
    void nameAndNoteLimit();
    void bindingEdits();
    void repeatBind_data();
    void repeatBind();
    void virtualScreenEdits();
    void newIdsStayReadable_data();
    void newIdsStayReadable();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    // Each message as its text and its buttons in hexadecimal. An empty list proves that the user
    // was not asked anything.
    QStringList m_messages;
    // The responder that was installed before the test; cleanup() puts it back.
    ZMessageBox::Responder m_previous;
};

// The directory comes first, because the store is created in it. The message responder is replaced
// before the store is used, so a refused save is recorded instead of waiting for a click.
void tst_TvWallEdit::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    m_messages.clear();
    // Answers Ok at once. The buttons are printed in base 16, so a value of 1024 is recorded as
    // "400".
    m_previous = ZMessageBox::setResponder([this](const QString &text, int buttons, const QString &) {
        m_messages << QStringLiteral("%1 %2").arg(text).arg(buttons, 0, 16);
        return int(ZMessageBox::Ok);
    });
    TvWallManage::instance();
}

// The installed responder captures this object, so it is replaced before the object can go away.
// The store is released before its directory is removed.
void tst_TvWallEdit::cleanup()
{
    // The last id is set outside the store and would survive its release. Left at the 2 of
    // newIdsStayReadable(), it would leave later tests hardly any ids.
    setLastNewId(0);
    ZMessageBox::setResponder(m_previous);
    TvWallManage::release();
    m_dir.reset();
}

// Saves two walls in a row into an empty file and follows ids, caches and edit state after each.
// The second save shows that nothing of the first wall clings to the edit state.
void tst_TvWallEdit::addingWalls()
{
    TvWallManage *store = TvWallManage::instance();
    store->setEditMode(TvWallManage::AddingWall);
    store->setCurrentNameNote(QStringLiteral("Hall"), QStringLiteral("first floor"));
    store->setCurrentSize(4, 2, 2);
    store->setCurrentMaster(30);
    store->setCurrentActive(true);
    QVERIFY(store->isCurrentActive());
    store->setCurrentVirtualScreens({screen("VS-A", "Left"), screen("VS-B", "Right")});
    // Both bindings are made with tvSN -1. The rows read below carry 1, so saving puts in the id
    // the wall has just been given.
    store->setCurrentDecoding(editBinding(1, 30, "OUT-1"));
    store->setCurrentDecoding(editBinding(2, 30, "OUT-2"));

    // The first wall of an empty file, its first screen and binding all get id 1.
    QCOMPARE(store->saveCurrentData(), 0);
    QCOMPARE(tableRows("tvwall", "*"), QStringList{"1|Hall|4|2|2|1|first floor|30"});
    QCOMPARE(tableRows("virtualScreen", "id,name,screenID,tvSN"), (QStringList{"1|Left|VS-A|1", "2|Right|VS-B|1"}));
    QCOMPARE(tableRows("decoding", "id,tvSN,deviceid,decodeid,screen"), (QStringList{"1|1|30|OUT-1|1", "2|1|30|OUT-2|2"}));

    // The caches hold what was written; the edit state is empty again, the mode stays.
    TvWallDBInfo cached;
    QVERIFY(store->getTvWallById(1, &cached));
    QCOMPARE(storeText(cached.note), QStringLiteral("first floor"));
    QList<DecodingDBInfo> bindings;
    QCOMPARE(store->getDecodingList(1, bindings), 2);
    QCOMPARE(store->getVirtualScreen(1, QStringLiteral("VS-B")).id, 2);
    TvWallDBInfo edited;
    store->getCurrentTvWall(edited);
    // The emptied state has id -1 and size -1 but master 0, so a check for "no wall" can't use the
    // same value for every field.
    QCOMPARE(edited.id, -1);
    QCOMPARE(edited.tvsize, -1);
    QCOMPARE(edited.master, 0);
    QList<DecodingDBInfo> editedBindings;
    QList<VirtualScreenDBInfo> editedScreens;
    QCOMPARE(store->getCurrentDecodingList(editedBindings), 0);
    QCOMPARE(store->getCurrentVirtualScreenList(editedScreens), 0);
    QCOMPARE(store->getEditMode(), int(TvWallManage::AddingWall));

    // The next wall takes the next ids.
    store->setCurrentNameNote(QStringLiteral("Yard"), QString());
    store->setCurrentVirtualScreen(screen("VS-Y", "Yard"));
    store->setCurrentDecoding(editBinding(1, 40, "OUT-9"));
    QCOMPARE(store->saveCurrentData(), 0);
    QCOMPARE(tableRows("tvwall", "id,name"), (QStringList{"1|Hall", "2|Yard"}));
    // Screens and bindings count on across walls: the first wall took 1 and 2, so the row of wall
    // 2 gets 3.
    QCOMPARE(tableRows("virtualScreen", "id,tvSN").last(), QStringLiteral("3|2"));
    QCOMPARE(tableRows("decoding", "id,tvSN").last(), QStringLiteral("3|2"));
    QVERIFY(m_messages.isEmpty());
}

// Takes wall 1 through two saves: one that replaces its layout and one that only changes its size.
// Wall 2 must come out of both unchanged.
void tst_TvWallEdit::modifyingAWall()
{
    editSeed();
    TvWallManage *store = TvWallManage::instance();
    store->setEditMode(TvWallManage::ModifyingWall);
    // Copies the stored wall with its bindings and screens into the edit state. What the test
    // doesn't touch afterwards is written back as it was loaded.
    store->setCurrentData(1);
    TvWallDBInfo edited;
    store->getCurrentTvWall(edited);
    QCOMPARE(storeText(edited.name), QStringLiteral("Hall"));
    QList<DecodingDBInfo> bindings;
    QCOMPARE(store->getCurrentDecodingList(bindings), 2);
    VirtualScreenDBInfo loaded;
    store->getCurrentVirtualScreen(1, QStringLiteral("VS-B"), &loaded);
    QCOMPARE(storeText(loaded.name), QStringLiteral("Right"));

    // Keeping its own name is no clash. The layout editor joins the cells
    // into one screen and rebinds cell 2.
    store->setCurrentNameNote(QStringLiteral("Hall"), QStringLiteral("new"));
    // The list replaces both loaded screens at once, whereas setCurrentDecoding() below replaces
    // only the binding of cell 2 and keeps OUT-1 on cell 1.
    store->setCurrentVirtualScreens({screen("VS-J", "Joined")});
    store->setCurrentDecoding(editBinding(2, 30, "OUT-3"));
    QCOMPARE(store->saveCurrentData(), 0);
    QVERIFY(m_messages.isEmpty());

    // Bindings and screens are written anew with ids after the largest left.
    QCOMPARE(tableRows("tvwall", "id,name,note"), (QStringList{"1|Hall|new", "2|Yard|"}));
    // Screens 1 and 2 of the wall are deleted first, which leaves 5 as the largest id, so the
    // joined screen gets 6.
    QCOMPARE(tableRows("virtualScreen", "id,screenID,tvSN"), (QStringList{"5|VS-Y|2", "6|VS-J|1"}));
    // Here 7 is the largest id left, so the two bindings get 8 and 9. The binding of cell 1 gets a
    // new id although it wasn't edited.
    QCOMPARE(tableRows("decoding", "id,tvSN,decodeid,screen"),
             (QStringList{"7|2|OUT-9|1", "8|1|OUT-1|1", "9|1|OUT-3|2"}));
    QList<VirtualScreenDBInfo> cached;
    QCOMPARE(store->getVirtualScreenList(1, cached), 1);
    QCOMPARE(cached.first().id, 6);
    TvWallDBInfo wall;
    QVERIFY(store->getTvWallById(1, &wall));
    QCOMPARE(storeText(wall.note), QStringLiteral("new"));

    // A wall changed without its layout keeps its virtual screens.
    store->setCurrentData(1);
    store->setCurrentSize(6, 2, 3);
    QCOMPARE(store->saveCurrentData(), 0);
    // Its own rows are gone first, so the largest id left is 5 again.
    QCOMPARE(tableRows("virtualScreen", "id,screenID,tvSN"), (QStringList{"5|VS-Y|2", "6|VS-J|1"}));
    QCOMPARE(tableRows("tvwall", "id,tvsize,col").first(), QStringLiteral("1|6|3"));
}

// Nothing is written and -1 returned outside an edit, for a stored wall
// without id, and for a name another wall has.
void tst_TvWallEdit::refusedSaves_data()
{
    // The mode is given as a number: 0 is no edit, 1 adding and 2 modifying. A wall of 0 means
    // that no stored wall is loaded.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wall");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("nameUsed");
    // Wall 2 is called "Yard", yet the name doesn't count as used, because outside an edit there
    // is nothing to clash with. The save is refused for the mode alone, without a message.
    QTest::newRow("no edit") << 0 << 1 << "Yard" << false;
    QTest::newRow("modify without id") << 2 << 0 << "Other" << false;
    QTest::newRow("add with a stored name") << 1 << 0 << "Yard" << true;
    // Wall 1 takes the name of wall 2. Its own name would be accepted, as modifyingAWall() shows.
    QTest::newRow("modify to another's name") << 2 << 1 << "Yard" << true;
}

void tst_TvWallEdit::refusedSaves()
{
    QFETCH(int, mode);
    QFETCH(int, wall);
    QFETCH(QString, name);
    QFETCH(bool, nameUsed);
    editSeed();
    TvWallManage *store = TvWallManage::instance();
    store->setEditMode(mode);
    // Loading is skipped for 0, which leaves the edited wall without an id. In modify mode that
    // alone refuses the save.
    if (wall > 0)
        store->setCurrentData(wall);
    store->setCurrentNameNote(name, QString());
    store->setCurrentVirtualScreen(screen("VS-N", "New"));
    QCOMPARE(store->isNameUsed(name, wall), nameUsed);
    QCOMPARE(store->saveCurrentData(), -1);
    // Only the name clash is told to the user. The other refusals are silent and show in the
    // return value alone.
    QCOMPARE(m_messages, nameUsed ? QStringList{"name exist already! 400"} : QStringList());
    QCOMPARE(tableRows("tvwall", "id,name"), (QStringList{"1|Hall", "2|Yard"}));
    QCOMPARE(tableRows("virtualScreen", "id").size(), 3);
    QCOMPARE(tableRows("decoding", "id").size(), 3);
    // The edit state stays for another try.
    TvWallDBInfo edited;
    store->getCurrentTvWall(edited);
    QCOMPARE(storeText(edited.name), name);
}

// When the wall row cannot be written, neither are its bindings and screens
// (a retry would otherwise find them twice); file, caches and edit state
// stay as they were, and the retry succeeds.
void tst_TvWallEdit::failedWallRowWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("add") << 1 << "before insert";
    QTest::newRow("modify") << 2 << "before update";
}

// A trigger makes the database refuse the wall's row, so the save fails inside the write and not
// in the checks before it.
void tst_TvWallEdit::failedWallRowWritesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, trigger);
    editSeed();
    TvWallManage *store = TvWallManage::instance();
    // The trigger aborts each insert or update on tvwall and leaves the other tables writable.
    // Screens or bindings written before the wall's row would therefore show up in the comparison
    // below.
    editExec(QStringLiteral("create trigger refuse %1 on tvwall begin select raise(abort,'refused'); end").arg(trigger));
    store->setEditMode(mode);
    if (mode == TvWallManage::ModifyingWall)
        store->setCurrentData(1);
    store->setCurrentNameNote(QStringLiteral("Lobby"), QString());
    store->setCurrentVirtualScreens({screen("VS-L", "Lobby")});
    store->setCurrentDecoding(editBinding(3, 30, "OUT-5"));
    // Whole rows are kept and not just their number, so a row that was deleted and written again
    // under a new id is noticed too.
    const QStringList screensBefore = tableRows("virtualScreen", "*");
    const QStringList bindingsBefore = tableRows("decoding", "*");

    QCOMPARE(store->saveCurrentData(), -1);
    QCOMPARE(tableRows("virtualScreen", "*"), screensBefore);
    QCOMPARE(tableRows("decoding", "*"), bindingsBefore);
    QList<DecodingDBInfo> cached;
    // The cache still has the two bindings from the file, without the OUT-5 that is only in the
    // edit state.
    QCOMPARE(store->getDecodingList(1, cached), 2);
    QList<VirtualScreenDBInfo> editedScreens;
    QCOMPARE(store->getCurrentVirtualScreenList(editedScreens), 1);
    TvWallDBInfo edited;
    store->getCurrentTvWall(edited);
    QCOMPARE(storeText(edited.name), QStringLiteral("Lobby"));

    editExec(QStringLiteral("drop trigger refuse"));
    // Nothing is entered again after the trigger is dropped: the retry works from the edit state
    // that the failed save left behind.
    QCOMPARE(store->saveCurrentData(), 0);
    // An added wall comes after walls 1 and 2 and gets 3; a modified one keeps its id 1.
    const int id = mode == TvWallManage::AddingWall ? 3 : 1;
    QVERIFY(tableRows("tvwall", "id,name").contains(QStringLiteral("%1|Lobby").arg(id)));
    // Both modes end at 6, for different reasons: adding counts on from 5, and modifying deletes
    // screens 1 and 2, after which 5 is still the largest.
    QCOMPARE(tableRows("virtualScreen", "id,tvSN").last(), QStringLiteral("6|%1").arg(id));
    // Adding gives 3 + 1 = 4 screens. Modifying gives 3 - 2 + 1 = 2, since the two old ones are
    // replaced by one.
    QCOMPARE(tableRows("virtualScreen", "id").size(), mode == TvWallManage::AddingWall ? 4 : 2);
}

// A name or note of 255 UTF-8 bytes or more changes neither; 254 are taken.
void tst_TvWallEdit::nameAndNoteLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("taken");
    // 127 characters of two bytes make 254 bytes. The limit counts bytes, so a check on the
    // string's length would let through twice as much.
    const QString e254 = QString(127, QChar(0xE9));   // two bytes each
    QTest::newRow("254 bytes") << QString(254, 'n') << QStringLiteral("n") << true;
    QTest::newRow("254 bytes of two-byte characters") << e254 << e254 << true;
    // The note is short enough and is still refused: one text that is too long rejects both.
    QTest::newRow("name of 255 bytes") << QString(255, 'n') << QStringLiteral("n") << false;
    // Only 128 characters, but 256 bytes.
    QTest::newRow("note of 256 bytes") << QStringLiteral("n") << QString(128, QChar(0xE9)) << false;
}

void tst_TvWallEdit::nameAndNoteLimit()
{
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(bool, taken);
    TvWallManage *store = TvWallManage::instance();
    // Known values go in first, so a refused call can be told from one that clears or cuts the
    // texts.
    store->setCurrentNameNote(QStringLiteral("Before"), QStringLiteral("before"));
    store->setCurrentNameNote(name, note);
    TvWallDBInfo edited;
    store->getCurrentTvWall(edited);
    QCOMPARE(storeText(edited.name), taken ? name : QStringLiteral("Before"));
    QCOMPARE(storeText(edited.note), taken ? note : QStringLiteral("before"));
}

// The bindings are keyed by the cell, that is by "screen". The test goes through adding, replacing
// and removing without a save, so only the edit state is involved.
void tst_TvWallEdit::bindingEdits()
{
    TvWallManage *store = TvWallManage::instance();
    // With no bindings yet there is no other master, so the first one may name any.
    QVERIFY(!store->hasOtherMasterBinding(editBinding(1, 30, "OUT-1")));
    store->setCurrentDecoding(editBinding(1, 30, "OUT-1"));
    store->setCurrentDecoding(editBinding(2, 30, "OUT-2"));
    QVERIFY(!store->hasOtherMasterBinding(editBinding(3, 30, "OUT-3")));
    // The edited wall is bound to master 30 throughout, so 40 counts as another. The binding asked
    // about is not added by the question.
    QVERIFY(store->hasOtherMasterBinding(editBinding(3, 40, "OUT-3")));

    // A cell's binding is replaced whole, id and wall included.
    DecodingDBInfo replacement = editBinding(2, 30, "OUT-7", 9);
    replacement.id = 44;
    store->setCurrentDecoding(replacement);
    QList<DecodingDBInfo> list;
    QCOMPARE(store->getCurrentDecodingList(list), 2);
    QCOMPARE(list.at(1).id, 44);
    QCOMPARE(list.at(1).tvSN, 9);
    QCOMPARE(storeText(list.at(1).decodeid), QStringLiteral("OUT-7"));

    store->removeCurrentDecoding(1);
    list.clear();
    QCOMPARE(store->getCurrentDecodingList(list), 1);
    QCOMPARE(list.first().screen, 2);
    // No binding is on cell 5, so the call leaves the list alone.
    store->removeCurrentDecoding(5);
    list.clear();
    QCOMPARE(store->getCurrentDecodingList(list), 1);
    // Cell 0 stands for all cells: the binding on cell 2 goes although its number doesn't match.
    store->removeCurrentDecoding(0);
    list.clear();
    QCOMPARE(store->getCurrentDecodingList(list), 0);
}

// The stored bindings: OUT-1 of master 30 on wall 1, OUT-9 of master 40 on
// wall 2. The edited wall binds OUT-5 of master 30 on cell 3.
void tst_TvWallEdit::repeatBind_data()
{
    // The rows differ in mode, cell, master, output and wall. When modifying, a master already
    // used on the edited wall itself is no repeat; when adding, its use on any stored wall is one.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("tvSN");
    QTest::addColumn<bool>("repeat");
    QTest::newRow("same output, same cell") << 2 << 3 << 30 << "OUT-5" << 1 << false;
    // OUT-5 is already on cell 3 of the edited wall, so asking for it on cell 4 is a repeat. On
    // cell 3 itself, as in the row above, it merely replaces the same binding.
    QTest::newRow("same output, other cell") << 2 << 4 << 30 << "OUT-5" << 1 << true;
    QTest::newRow("modify: master only on this wall") << 2 << 4 << 30 << "OUT-6" << 1 << false;
    // Master 40 is stored on wall 2 while wall 1 is edited, so the master alone makes it a repeat;
    // the output OUT-8 is bound nowhere.
    QTest::newRow("modify: master on another wall") << 2 << 4 << 40 << "OUT-8" << 1 << true;
    // The output is free, but master 30 is stored on wall 1. The same master and output are
    // allowed in the row for modifying wall 1.
    QTest::newRow("add: master on any wall") << 1 << 4 << 30 << "OUT-6" << -1 << true;
    QTest::newRow("add: output without identifier") << 1 << 4 << 40 << "" << -1 << false;
    // OUT-1 is stored, but for master 30. An output counts only together with its master, so the
    // same name on master 50 is free.
    QTest::newRow("add: unused master") << 1 << 4 << 50 << "OUT-1" << -1 << false;
}

void tst_TvWallEdit::repeatBind()
{
    QFETCH(int, mode);
    QFETCH(int, screen);
    QFETCH(int, master);
    QFETCH(QString, output);
    QFETCH(int, tvSN);
    QFETCH(bool, repeat);
    editSeed();
    TvWallManage *store = TvWallManage::instance();
    store->setEditMode(mode);
    // The stored wall isn't loaded, so the edit state holds this one binding. Stored bindings can
    // then only come from the store's own data.
    store->setCurrentDecoding(editBinding(3, 30, "OUT-5", tvSN));
    QCOMPARE(store->isRepeatBind(editBinding(screen, master, qPrintable(output), tvSN)), repeat);
}

// Screens are keyed by their screen id, as bindings are by their cell. Setting a known id replaces
// that screen in its place; setting a new one appends it.
void tst_TvWallEdit::virtualScreenEdits()
{
    TvWallManage *store = TvWallManage::instance();
    store->setCurrentVirtualScreen(screen("VS-A", "Left"));
    store->setCurrentVirtualScreen(screen("VS-B", "Right"));
    // Same id as the first screen but another name and width. The list must stay at two entries
    // with this one still in front.
    VirtualScreenDBInfo wider = screen("VS-A", "Wide");
    wider.right = 6000;
    store->setCurrentVirtualScreen(wider);
    QList<VirtualScreenDBInfo> list;
    QCOMPARE(store->getCurrentVirtualScreenList(list), 2);
    QCOMPARE(storeText(list.first().name), QStringLiteral("Wide"));
    QCOMPARE(list.first().right, 6000);

    // Filled with marker texts, so that a lookup that finds nothing can be seen to leave the
    // caller's struct untouched.
    VirtualScreenDBInfo out = screen("unchanged", "unchanged");
    // The screen exists with tvSN 0, so asking for wall 1 finds nothing although the id matches.
    // The same lookup for wall 0 below succeeds.
    store->getCurrentVirtualScreen(1, QStringLiteral("VS-A"), &out);
    QCOMPARE(storeText(out.screenID), QStringLiteral("unchanged"));
    store->getCurrentVirtualScreen(0, QStringLiteral("VS-A"), &out);
    QCOMPARE(storeText(out.name), QStringLiteral("Wide"));

    store->removeCurrentVirtualScreen(QStringLiteral("VS-A"));
    list.clear();
    QCOMPARE(store->getCurrentVirtualScreenList(list), 1);
    QCOMPARE(storeText(list.first().screenID), QStringLiteral("VS-B"));
    // Without an id every screen is removed, the counterpart of cell 0 in removeCurrentDecoding().
    store->removeCurrentVirtualScreen(QString());
    list.clear();
    QCOMPARE(store->getCurrentVirtualScreenList(list), 0);
}

void tst_TvWallEdit::newIdsStayReadable_data()
{
    QTest::addColumn<QList<qint64>>("seeded");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("ids");
    // The next id would be 2^31, out of range, so both new rows take the lowest free ones: 2 and
    // then 3.
    QTest::newRow("2^31-1 taken") << QList<qint64>{1, INT_MAX} << 0 << QList<int>{2, 3};
    // One id is left at the top: the first new row gets 2^31-1 and the second falls back to 2.
    // Both rules meet within a single save.
    QTest::newRow("2^31-2 taken") << QList<qint64>{1, INT_MAX - 1} << 0 << QList<int>{INT_MAX, 2};
    // A last id of 2 shrinks the range to 1 and 2, both taken. That reaches the full case without
    // filling two thousand million rows.
    QTest::newRow("no free id") << QList<qint64>{1, 2} << 2 << QList<int>{};
}

// A wall added after an imported wall (screen, binding, cell, task plan) of
// id 2^31-1 took 2^31, which the client reads as another number; now each
// new row takes the next id while it stays in range, then the lowest free
// one, and with none free the wall is not saved at all.
void tst_TvWallEdit::newIdsStayReadable()
{
    // Tests the five tables at once: each is seeded with the same ids and gets new rows, so all
    // must hand out the same numbers.
    QFETCH(QList<qint64>, seeded);
    QFETCH(int, last);
    QFETCH(QList<int>, ids);
    for (qint64 id : seeded) {
        editExec(QStringLiteral("insert into tvwall values(%1,'W%1',1,1,1,1,'',30)").arg(id));
        editExec(QStringLiteral("insert into virtualScreen values(%1,'S','VS-%1',%1,0,0,1,1,'','')").arg(id));
        editExec(QStringLiteral("insert into decoding values(%1,%1,30,1,'OUT-%1',0,1,0,0,'VS-%1')").arg(id));
        editExec(QStringLiteral("insert into gridItem (id, tvSN, screenID) values (%1, %1, 'VS-%1')").arg(id));
        editExec(QStringLiteral("insert into taskPlan (id, tvSN, screenID, week) values (%1, %1, 'VS-%1', 1)").arg(id));
    }
    TvWallManage *store = TvWallManage::instance();
    store->loadData();
    // Set after seeding and before the first new id is asked for. The rows with 0 go on up to
    // 2^31-1.
    setLastNewId(last);

    store->setEditMode(TvWallManage::AddingWall);
    // Asked before the save, as a wizard would show it. It must name the id the save then uses, or
    // 0 when none is free.
    const int shown = store->newTvWallId();
    store->setCurrentNameNote(QStringLiteral("New"), QString());
    store->setCurrentSize(2, 1, 2);
    store->setCurrentMaster(30);
    // Two screens, two bindings, two cells and two plans, so each table needs both ids of the row
    // while the wall needs only the first.
    store->setCurrentVirtualScreens({screen("VS-A", "A"), screen("VS-B", "B")});
    store->setCurrentDecoding(editBinding(1, 30, "OUT-A"));
    store->setCurrentDecoding(editBinding(2, 30, "OUT-B"));
    GridItemDBInfo cell;
    QList<GridItemDBInfo> cells;
    for (int col = 0; col < 2; ++col) {
        cell.col = col;
        cells << cell;
    }
    store->setCurrentGridItems(cells);
    // The result is only kept here; the checks follow once the task plans have been saved too.
    const int saved = store->saveCurrentData();
    const int wall = ids.isEmpty() ? 0 : ids.first();
    TaskPlanDBInfo filter;
    // With no id free there is no new wall, so the plans are tried on stored wall 1. Its seeded
    // plan must still be there after the refusal.
    filter.tvSN = ids.isEmpty() ? 1 : wall;
    QList<TaskPlanDBInfo> weeks;
    for (int week = 1; week <= 2; ++week) {
        TaskPlanDBInfo plan = filter;
        setStoreText(plan.screenID, QStringLiteral("VS-A"));
        plan.week = week;
        weeks << plan;
    }
    const bool planned = store->saveTaskPlans(filter, weeks);

    // The expected wall is 0 when "ids" is empty, so the same comparison covers the normal and the
    // full case.
    QCOMPARE(shown, wall);
    QCOMPARE(saved, ids.isEmpty() ? -1 : 0);
    QCOMPARE(planned, !ids.isEmpty());
    QCOMPARE(idList(QStringLiteral("select id from tvwall where name = 'New'")), ids.mid(0, 1));
    // Sorted by screen id and not by row id, because {2147483647, 2} is not ascending: VS-A has to
    // hold the first id and VS-B the second. The other tables are sorted by output, column and
    // week for the same reason.
    QCOMPARE(idList(QStringLiteral("select id from virtualScreen where tvSN = %1 order by screenID").arg(wall)), ids);
    QCOMPARE(idList(QStringLiteral("select id from decoding where tvSN = %1 order by decodeid").arg(wall)), ids);
    QCOMPARE(idList(QStringLiteral("select id from gridItem where tvSN = %1 order by col").arg(wall)), ids);
    QCOMPARE(idList(QStringLiteral("select id from taskPlan where tvSN = %1 order by week").arg(wall)), ids);
    for (const char *table : {"tvwall", "virtualScreen", "decoding", "gridItem", "taskPlan"}) {
        const QString t = QLatin1String(table);
        const int added = t == QLatin1String("tvwall") ? int(ids.mid(0, 1).size()) : int(ids.size());
        // Two seeded rows plus the new ones: 3 walls and 4 rows in each other table, or 2
        // everywhere when no id was free. It also shows that no seeded row was lost.
        QCOMPARE(idList(QStringLiteral("select count(*) from %1").arg(t)), QList<int>{int(seeded.size()) + added});
        // The range is checked by the database, which holds 64-bit ids. Read into an int here, an
        // id that is too large would already have become another number.
        QCOMPARE(idList(QStringLiteral("select count(*) from %1 where id < 1 or id > 2147483647").arg(t)), QList<int>{0});
    }
    TvWallDBInfo cached;
    // The cache must agree with the file: the new wall is found by its id, and after a refused
    // save there is no wall 0.
    QCOMPARE(store->getTvWallById(wall, &cached), !ids.isEmpty());
}

TAVREX_TEST_MAIN(tst_TvWallEdit)
#include "tst_tvwalledit.moc"
