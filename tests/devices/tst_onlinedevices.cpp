/*
 * Drives the online device search and the adding of found devices through the real widgets,
 * against scripted or built-in answers to the LM_DEVICE_SEARCH command. A test scripts the
 * answers, sets the widget's kind, clicks "refresh" and pumps events until the table signals the
 * end of the search. It then checks three places: the table's cells, the log of commands sent, and
 * the device store as seen through the fixture. Scripts must be in place before the step they
 * answer is sent, and stored ids are noted before adding so that only new devices are compared.
 */
#include "DevicePagesFixture.h"
#include "Encoder.h"
#include "MessageBoxRecorder.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "SwitchCtrlBar.h"
#include "ZHeaderView.h"

#include "LogicMdlCode.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

using F = DevicePagesFixture;
using LogicMdlTest::searchRecord;

// Returns the nArg1 of each logged search command in the order of the log, which is the code that
// step asked for. The log keeps growing over several searches, so a test that wants only the
// latest one has to clear it first.
QList<int> searchSteps()
{
    QList<int> codes;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(LM_DEVICE_SEARCH))
        codes << e.record.nArg1;
    return codes;
}

// Reads the display text of one column from the top row down, so comparing the result checks the
// row order as well as the contents. An empty table gives an empty list.
QStringList column(const OnlineDeviceTable *table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->model()->index(r, c).data().toString();
    return out;
}

// Every code of an encoder search answers: the devices of each code come in
// address order, and devices of other codes or other kinds in an answer are
// dropped.
void scriptInstallation()
{
    LogicMdlTest::scriptSearchAnswer(1, {searchRecord(1, "127.0.0.10", 8000, "IPC-4", 0, "A10"),
                                         searchRecord(1, "127.0.0.9", 8000, "IPC-2", 1, "A9"),
                                         searchRecord(1, "127.0.0.20", 8000, "xdr-nvd", 0, "D20"),
                                         searchRecord(1, "127.0.0.30", 8000, "FACE-BOX", 0, "F30")});
    LogicMdlTest::scriptSearchAnswer(2, {searchRecord(2, "127.0.0.3", 37777, "NVR-8", 0, "B3"),
                                         searchRecord(1, "127.0.0.4", 37777, "IPC-9", 0, "B4")});
    LogicMdlTest::scriptSearchAnswer(6, {searchRecord(6, "127.0.0.2", 80, "ONVIF-CAM", 0, "C2")});
}

} // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the _data slots; a _data slot
// supplies the rows for the test of the same name.
class tst_OnlineDevices : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and again before every data row, so each row starts from a freshly
    // started fixture; cleanup runs just as often, also after a failure.
    void init();
    void cleanup();

    void encoderSearchListsByCodeThenAddress();
    void searchStepsByKind_data();
    void searchStepsByKind();
    void failedStepAddsNothingAndGoesOn();
    void unansweredSearchEndsAfterTheBusyTimeout();
    void headerBoxFollowsTheRows();
    void addSelected_data();
    void addSelected();
    void pageSearchesOnFirstShowAndAfterReset();
    void addingADeviceTheStoreRefusesSaysSo();
    void builtInInstallationListsEachDeviceOnItsPage_data();
    void builtInInstallationListsEachDeviceOnItsPage();
    void builtInStandAloneDecoderIsNoMaster();
    void defaultAccountShowsItsFirstCharacterClearOfTheFrame_data();
    void defaultAccountShowsItsFirstCharacterClearOfTheFrame();

private:
    // A search of the widget's kind run to its end through the pump.
    bool search(OnlineDeviceWidget *w);
    F m_f;
};

void tst_OnlineDevices::init()
{
    m_f.start();
}

void tst_OnlineDevices::cleanup()
{
    m_f.stop();
}

bool tst_OnlineDevices::search(OnlineDeviceWidget *w)
{
    // The spy is connected before the click, so the end signal cannot be missed however early it
    // comes. It is new on each call and so counts this search alone. The result is false when the
    // pump gives up first, which is why callers wrap the call in QVERIFY.
    QSignalSpy done(w->table(), &OnlineDeviceTable::signalRefreshSuccessful);
    F::click(w, "refresh");
    return F::pumpUntil([&] { return done.count() == 1; });
}

void tst_OnlineDevices::encoderSearchListsByCodeThenAddress()
{
    scriptInstallation();
    OnlineDeviceWidget w;
    w.setDeviceType(1);
    OnlineDeviceTable *t = w.table();
    QSignalSpy done(t, &OnlineDeviceTable::signalRefreshSuccessful);
    F::click(&w, "refresh");
    // While the search runs the page takes no orders.
    QVERIFY(!t->isEnabled());
    // These checks come straight after the click, before events are pumped, while the search is
    // still under way.
    QVERIFY(!F::child<QAbstractButton>(&w, "refresh")->isEnabled());
    QVERIFY(!F::child<QAbstractButton>(&w, "addSelected")->isEnabled());
    QVERIFY(t->busy()->isAnimating());
    QVERIFY(F::pumpUntil([&] { return done.count() == 1; }));

    QCOMPARE(searchSteps(), (QList<int>{1, 2, 6}));
    QCOMPARE(column(t, 1), (QStringList{"127.0.0.9", "127.0.0.10", "127.0.0.3", "127.0.0.2"}));
    QCOMPARE(column(t, 2), (QStringList{"IPC-2", "IPC-4", "NVR-8", "ONVIF-CAM"}));
    QCOMPARE(column(t, 3), (QStringList{"8000", "8000", "37777", "80"}));
    QCOMPARE(column(t, 4), (QStringList{"A9", "A10", "B3", "C2"}));
    // Index from 0; the manufacturer code and the adding mode ride in the rows.
    QCOMPARE(t->rowNumber(0), 0);
    QCOMPARE(t->rowNumber(3), 3);
    QCOMPARE(t->model()->index(2, 0).data(Qt::UserRole).toInt(), 2);
    QCOMPARE(t->model()->index(0, 4).data(Qt::UserRole).toInt(), 3);
    QCOMPARE(t->model()->index(1, 4).data(Qt::UserRole).toInt(), 1);
    QVERIFY(t->isEnabled());
    QVERIFY(!t->busy()->isAnimating());
    QVERIFY(F::child<QAbstractButton>(&w, "refresh")->isEnabled());
    QVERIFY(!CCommon::instance()->IsSearchRunning());
}

// Decoders and face-match boxes are searched under code 1 only; a model
// holding "nvd" in any case is a decoder.
void tst_OnlineDevices::searchStepsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("listed");
    // The scripted model is "xdr-nvd" in lower case, while addSelected_data uses "NVD-4410", so
    // both spellings are covered.
    QTest::newRow("decoders") << 2 << QStringList{"127.0.0.20"};
    QTest::newRow("face-match boxes") << 3 << QStringList{"127.0.0.30"};
}

void tst_OnlineDevices::searchStepsByKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, listed);
    scriptInstallation();
    OnlineDeviceWidget w;
    w.setDeviceType(kind);
    QVERIFY(search(&w));
    QCOMPARE(searchSteps(), QList<int>{1});
    QCOMPARE(column(w.table(), 1), listed);
}

void tst_OnlineDevices::failedStepAddsNothingAndGoesOn()
{
    scriptInstallation();
    // The override is used up after one command: step 1 gets the result -1, and steps 2 and 6 fall
    // back to the scripted answers. The two devices of code 1 are therefore the ones missing from
    // the table.
    LogicMdlTest::Script once;
    once.overrideResult = true;
    once.result = -1;
    once.times = 1;
    LogicMdlTest::setScript(LM_DEVICE_SEARCH, QString(), once);
    OnlineDeviceWidget w;
    w.setDeviceType(1);
    QVERIFY(search(&w));
    QCOMPARE(searchSteps(), (QList<int>{1, 2, 6}));
    QCOMPARE(column(w.table(), 1), (QStringList{"127.0.0.3", "127.0.0.2"}));
}

// A search whose answer never comes ends with the busy indicator's 30 s: what
// was found is listed, the page works again, and so does the next search.
void tst_OnlineDevices::unansweredSearchEndsAfterTheBusyTimeout()
{
    scriptInstallation();
    OnlineDeviceWidget w;
    w.setDeviceType(1);
    OnlineDeviceTable *t = w.table();
    // The click has to come before the silence is scripted, or step 1 would go unanswered too and
    // there would be no rows to keep.
    F::click(&w, "refresh");
    // Step 1 is answered; every later step is not.
    LogicMdlTest::scriptSilence(LM_DEVICE_SEARCH, QString());
    // Reaching step 2 shows that step 1 has been dealt with, so its two rows can be expected after
    // the timeout.
    QVERIFY(F::pumpUntil([&] { return t->searchStep() == 2; }));
    QVERIFY(CCommon::instance()->IsSearchRunning());

    F::passBusyTimeout(t->busy());
    // Step 0 means that no search is running.
    QCOMPARE(t->searchStep(), 0);
    QCOMPARE(column(t, 1), (QStringList{"127.0.0.9", "127.0.0.10"}));
    QVERIFY(t->isEnabled());
    QVERIFY(F::child<QAbstractButton>(&w, "refresh")->isEnabled());
    QVERIFY(!t->busy()->isAnimating());
    QVERIFY(!CCommon::instance()->IsSearchRunning());

    // The silence has to go before the second search, and the installation is scripted anew after
    // the reset. The log is cleared as well, or searchSteps() would also list the codes of the
    // search that timed out.
    LogicMdlTest::resetScripts();
    scriptInstallation();
    LogicMdlTest::clearCommandLog();
    QVERIFY(search(&w));
    QCOMPARE(searchSteps(), (QList<int>{1, 2, 6}));
    QCOMPARE(t->rowCount(), 4);
}

void tst_OnlineDevices::headerBoxFollowsTheRows()
{
    scriptInstallation();
    OnlineDeviceWidget w;
    w.setDeviceType(1);
    QVERIFY(search(&w));
    OnlineDeviceTable *t = w.table();
    // The cast is unchecked: it relies on the table having installed a ZHeaderView as its
    // horizontal header.
    auto *header = static_cast<ZHeaderView *>(t->horizontalHeader());
    // Emitting the header's signal by hand stands in for a click on its box and exercises the
    // table's reaction to it.
    emit header->signalCheckBoxStateChange(Qt::Checked, 0);
    for (int r = 0; r < t->rowCount(); ++r)
        QCOMPARE(t->rowCheckState(r), Qt::Checked);
    QCOMPARE(t->headerCheckState(), int(Qt::Checked));

    // The clicks below go to positions in the viewport, so the widget needs a real size and has to
    // be on screen before the box rectangles are used.
    w.resize(800, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto clickBox = [t](int row) {
        const QRect box = t->checkRect(row);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 5, box.center().y()));
    };
    // With four rows ticked, clearing row 1 leaves three, so the header turns partial; ticking it
    // again makes it full. Further down the same is checked from the other end, where one tick out
    // of four is partial too.
    clickBox(1);
    QCOMPARE(t->rowCheckState(1), Qt::Unchecked);
    QCOMPARE(t->headerCheckState(), int(Qt::PartiallyChecked));
    clickBox(1);
    QCOMPARE(t->headerCheckState(), int(Qt::Checked));

    t->setAllChecked(false);
    QCOMPARE(t->headerCheckState(), int(Qt::Unchecked));
    QCOMPARE(t->rowCheckState(0), Qt::Unchecked);
    clickBox(0);
    QCOMPARE(t->rowCheckState(0), Qt::Checked);
    QCOMPARE(t->headerCheckState(), int(Qt::PartiallyChecked));
    // The boxes are drawn: a search that found thousands of devices makes no
    // widget per row.
    for (int r = 0; r < t->rowCount(); ++r)
        QVERIFY(!t->indexWidget(t->model()->index(r, 0)));
    QVERIFY(t->viewport()->findChildren<QWidget *>().isEmpty());
}

// What "Add Selected" stores, with the account typed beside it.
void tst_OnlineDevices::addSelected_data()
{
    // The answer column is the button given to the message box; 0 stands for rows where no
    // question is expected. Each stored string is built in addSelected() from the fields named
    // beside its column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QByteArray>>("found");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("alreadyManaged");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("stored");   // ip|port|devstyle|manufactory|addingMode|master|out|group>0

    const QList<QByteArray> cams{searchRecord(1, "127.0.0.9", 8000, "IPC-2", 1, "A9"),
                                 searchRecord(1, "127.0.0.10", 8000, "IPC-4", 0, "A10")};
    QTest::newRow("two encoders, each with its own group")
        << 1 << cams << QList<int>{0, 1} << false << 0 << QStringList()
        << QStringList{"127.0.0.9|8000|IPC-2|1|3|0|0|1", "127.0.0.10|8000|IPC-4|1|1|0|0|1"};
    QTest::newRow("nothing ticked") << 1 << cams << QList<int>{} << false << 0
                                    << QStringList{"No device is selected,please select again !"} << QStringList();
    QTest::newRow("only managed devices ticked")
        << 1 << cams << QList<int>{0} << true << 0
        << QStringList{"There has a same device has been added, please select again !"} << QStringList();

    const QList<QByteArray> decoder{searchRecord(1, "127.0.0.20", 8000, "NVD-4410", 0, "D20")};
    // Both decoder models are stored under the same devstyle, "XDR4410-master". What tells them
    // apart is the master field, which is 1 for the forced device and 0 for the one whose model
    // already names it a master. Neither gets a group, unlike the encoders.
    QTest::newRow("a decoder that is no master, forced")
        << 2 << decoder << QList<int>{0} << false << int(ZMessageBox::Yes)
        << QStringList{"127.0.0.20 not a master, force to add?"}
        << QStringList{"127.0.0.20|8000|XDR4410-master|1|1|1|1|0"};
    QTest::newRow("a decoder that is no master, refused")
        << 2 << decoder << QList<int>{0} << false << int(ZMessageBox::No)
        << QStringList{"127.0.0.20 not a master, force to add?"} << QStringList();
    QTest::newRow("a decoder master without a question")
        << 2 << QList<QByteArray>{searchRecord(1, "127.0.0.21", 8000, "NVD-4410-master", 0, "D21")}
        << QList<int>{0} << false << 0 << QStringList()
        << QStringList{"127.0.0.21|8000|XDR4410-master|1|1|0|1|0"};
}

void tst_OnlineDevices::addSelected()
{
    QFETCH(int, kind);
    QFETCH(QList<QByteArray>, found);
    QFETCH(QList<int>, ticked);
    QFETCH(bool, alreadyManaged);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, stored);

    // Codes 2 and 6 get empty answers so that an encoder search finds just the records of this
    // data row; left unscripted, they could be answered by the simulated installation.
    LogicMdlTest::scriptSearchAnswer(1, found);
    LogicMdlTest::scriptSearchAnswer(2, QList<QByteArray>());
    LogicMdlTest::scriptSearchAnswer(6, QList<QByteArray>());
    if (alreadyManaged) {
        // The known device takes the address of row 0, which makes that row count as already
        // managed. It is added before the ids are noted, so it does not turn up among the new
        // devices.
        DeviceDBInfo dev = F::device(1, QStringLiteral("Known"), 1, 1, 0);
        dev.ip = QStringLiteral("127.0.0.9");
        F::add(dev);
    }
    const QList<int> before = F::storedIds();
    OnlineDeviceWidget w;
    w.setDeviceType(kind);
    QVERIFY(search(&w));
    for (int row : ticked)
        w.table()->setRowCheckState(row, Qt::Checked);
    // The password contains a double quote, to check that such a character reaches the store and
    // the default account unchanged.
    F::type(&w, "defaultUser", QStringLiteral("op"));
    F::type(&w, "defaultPassword", QStringLiteral("p\"w"));

    // A 0 in the data becomes Ok, so that a plain notice can be closed. The recorder is created
    // before the click because the boxes open during it.
    MessageBoxRecorder boxes(answer ? answer : ZMessageBox::Ok);
    F::click(&w, "addSelected");
    QCOMPARE(boxes.texts, messages);

    // The list is compared in the order of storedIds(), so with two encoders the order in which
    // they were added counts as well.
    QStringList got;
    for (int id : F::storedIds()) {
        if (before.contains(id))
            continue;
        const DeviceDBInfo d = F::stored(id);
        QCOMPARE(d.user, QStringLiteral("op"));
        QCOMPARE(d.passwd, QStringLiteral("p\"w"));
        QCOMPARE(d.name, d.ip);
        QCOMPARE(d.devclass, kind);
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8").arg(d.ip).arg(d.port).arg(d.devstyle).arg(d.manufactory)
                   .arg(d.addingMode).arg(d.masterFlag).arg(d.videoOutNum).arg(d.myGroup > 0 ? 1 : 0);
    }
    QCOMPARE(got, stored);
    // The account becomes the default for the next time, also when it is empty.
    QString user, password;
    // This is checked for every data row, also when nothing was ticked or the decoder was refused:
    // the account is kept whether or not a device was stored.
    GlobalDataCenter::instance()->getDefaultAccount(user, password);
    QCOMPARE(user, QStringLiteral("op"));
    QCOMPARE(password, QStringLiteral("p\"w"));
    // The rows stay.
    QCOMPARE(w.table()->rowCount(), found.size());
}

// A device the device store refuses is not counted as added: the operator is
// told, and it is neither listed nor stored.
void tst_OnlineDevices::addingADeviceTheStoreRefusesSaysSo()
{
    LogicMdlTest::scriptSearchAnswer(1, {searchRecord(1, "127.0.0.31", 8000, "IPC-4", 0, "R31")});
    LogicMdlTest::scriptSearchAnswer(2, QList<QByteArray>());
    LogicMdlTest::scriptSearchAnswer(6, QList<QByteArray>());
    OnlineDeviceWidget w;
    w.setDeviceType(1);
    QVERIFY(search(&w));
    // Writing is refused only after the search has finished and just before the click, so the
    // failure can come from the adding alone.
    QVERIFY(F::refuseDeviceStoreWrites());
    const QList<int> before = F::storedIds();
    w.table()->setRowCheckState(0, Qt::Checked);
    MessageBoxRecorder boxes;
    F::click(&w, "addSelected");
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("These devices could not be saved: the device store cannot be "
                                                     "written.\n127.0.0.31")});
    QCOMPARE(F::storedIds(), before);
    DeviceDBInfo dev;
    // Looking the device up by address and port checks the device manager's own view, apart from
    // the stored ids compared above.
    QVERIFY(!CDevManager::instance()->GetDeviceByAddress(QStringLiteral("127.0.0.31"), 8000, &dev));
}

void tst_OnlineDevices::pageSearchesOnFirstShowAndAfterReset()
{
    scriptInstallation();
    GlobalDataCenter::instance()->setDefaultAccount(QString(), QString());
    Encoder page;
    page.setDeviceType(1);
    // Creating the page and setting its kind must not send a search; the first show does.
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 0);
    page.show();
    // Four rows are the full scripted result: two devices of code 1, one of code 2 and one of code
    // 6.
    QVERIFY(F::pumpUntil([&] { return page.onlineDevices()->table()->rowCount() == 4; }));
    page.hide();
    page.show();
    // Three commands are one search, one for each of the codes 1, 2 and 6. The count is taken
    // after the second show, so a repeated search would raise it.
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 3);

    // Folding the list hides it; the reset unfolds it and searches on the next show.
    QTest::mouseClick(page.switchBar(), Qt::LeftButton);
    QVERIFY(page.switchBar()->isCollapsed());
    QVERIFY(page.onlineDevices()->isHidden());
    // A right click must leave the bar folded; only the left button toggles it.
    QTest::mouseClick(page.switchBar(), Qt::RightButton);
    QVERIFY(page.switchBar()->isCollapsed());
    page.hide();
    page.resetPage();
    QVERIFY(!page.switchBar()->isCollapsed());
    QVERIFY(!page.onlineDevices()->isHidden());
    page.show();
    // The wait works because show() has already started the search: the step is no longer 0 and
    // returns to 0 at the end. The count then goes from 3 to 6, one more full search.
    QVERIFY(F::pumpUntil([&] { return page.onlineDevices()->table()->searchStep() == 0; }));
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 6);
}

// What the simulated installation answers, unscripted: every device on the
// page of its kind, and the sub-station on none (it is no encoder).
void tst_OnlineDevices::builtInInstallationListsEachDeviceOnItsPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("listed");
    // The addresses are listed in ascending order, as the table sorts them within a code; a device
    // on the wrong page or out of order fails the comparison.
    QTest::newRow("encoders") << 1
                              << QStringList{"127.0.0.64", "127.0.0.65", "127.0.0.66", "127.0.0.67", "127.0.0.68"};
    QTest::newRow("decoders") << 2 << QStringList{"127.0.0.80", "127.0.0.81"};
    QTest::newRow("face-match boxes") << 3 << QStringList{"127.0.0.100"};
}

void tst_OnlineDevices::builtInInstallationListsEachDeviceOnItsPage()
{
    QFETCH(int, kind);
    QFETCH(QStringList, listed);
    OnlineDeviceWidget w;
    w.setDeviceType(kind);
    QVERIFY(search(&w));
    QCOMPARE(column(w.table(), 1), listed);
}

// Both simulated decoders added at once: the master goes in without a
// question, the stand-alone one is asked about and left out on "No".
void tst_OnlineDevices::builtInStandAloneDecoderIsNoMaster()
{
    OnlineDeviceWidget w;
    w.setDeviceType(2);
    QVERIFY(search(&w));
    QCOMPARE(w.table()->rowCount(), 2);
    const QList<int> before = F::storedIds();
    w.table()->setAllChecked(true);
    // The recorder would answer No to any question, so the single recorded text proves that the
    // master was added without being asked about.
    MessageBoxRecorder boxes(ZMessageBox::No);
    F::click(&w, "addSelected");
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("127.0.0.81 not a master, force to add?")});
    QStringList got;
    for (int id : F::storedIds()) {
        if (!before.contains(id))
            got << F::stored(id).ip + QLatin1Char('|') + F::stored(id).devstyle;
    }
    QCOMPARE(got, QStringList{QStringLiteral("127.0.0.80|XDR4410-master")});
}

// The default account's boxes: a style rule for the hovered box alone left
// them with the plain frame and no room inside it, and the password's first
// dot stood against the frame, cut by it.
void tst_OnlineDevices::defaultAccountShowsItsFirstCharacterClearOfTheFrame_data()
{
    // The box column holds object names, which the test uses to find the line edit.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("user") << QStringLiteral("defaultUser") << QStringLiteral("W");
    QTest::newRow("password") << QStringLiteral("defaultPassword") << QStringLiteral("abc");
}

void tst_OnlineDevices::defaultAccountShowsItsFirstCharacterClearOfTheFrame()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    OnlineDeviceWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *edit = w.findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setText(text);
    // setText() leaves the cursor at the end of the text; moving it to 0 makes sure the view
    // starts at the first character.
    edit->setCursorPosition(0);
    const QImage shown = edit->grab().toImage();
    // Along the middle line from the left: the frame, the room inside it,
    // then the first character.
    const int y = shown.height() / 2;
    // The colour of the empty inside is sampled near the right edge, where the short test texts do
    // not reach. All later comparisons along the line are made against this pixel.
    const QRgb inside = shown.pixel(shown.width() - 6, y);
    // Three runs are measured: up to where the frame starts, across the frame, and over the empty
    // room to the first differing pixel. With a one-pixel frame at 0, frame is 0 and room is 1; a
    // character starting at 7 leaves 6 pixels and passes, one starting at 4 leaves 3 and fails.
    int x = 0;
    while (x < shown.width() && shown.pixel(x, y) == inside)
        ++x;
    const int frame = x;
    while (x < shown.width() && shown.pixel(x, y) != inside)
        ++x;
    const int room = x;
    while (x < shown.width() && shown.pixel(x, y) == inside)
        ++x;
    QVERIFY2(x < shown.width(), "no character is drawn");
    // The frame has to start within the first two pixels and be at least one pixel wide; otherwise
    // the distance would be measured from the wrong place.
    QVERIFY2(frame <= 1 && room > frame, "the box has no frame");
    QVERIFY2(x - room >= 4, qPrintable(QStringLiteral("the first character stands %1 px inside the frame").arg(x - room)));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TAVREX_TEST_MAIN(tst_OnlineDevices)
#include "tst_onlinedevices.moc"
