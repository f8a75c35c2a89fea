// The decoder tree of the TV-wall wizard: its items and their data strings,
// the drag it starts, the node-position command and the notices it frees.

#include "DecodeDrag.h"
#include "DecodingTree.h"
#include "LogicMdlTestControl.h"
#include "TvWallConfigFixture.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A drop target that takes any drag and keeps what it carried.
class DropProbe : public QWidget
{
public:
    // Qt sends drag and drop events only to widgets that accept drops, so the probe turns that on
    // itself.
    explicit DropProbe(QWidget *parent) : QWidget(parent) { setAcceptDrops(true); }
    QByteArray data;
    QString text;
    int drops = 0;

protected:
    // Accepting the enter is what makes Qt go on to deliver the drop; with it ignored, dropEvent()
    // would not run.
    void dragEnterEvent(QDragEnterEvent *e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent *e) override
    {
        ++drops;
        // The mime data belongs to the running drag, so both forms are copied out here for checks
        // made after the drag is gone.
        data = e->mimeData()->data(QString::fromLatin1(DecodingTree::kMimeType));
        text = e->mimeData()->text();
        e->acceptProposedAction();
    }
};

// A monitor-information answer of the master with the outputs' states.
QByteArray monitorBlock(const QList<int> &states)
{
    // The size is fixed whatever the count. The count takes bytes 0 to 3 and entries of 1608 bytes
    // follow, so output 2 starts at 4 + 1608 = 1612. Within an entry the state is at 0, the
    // output's id at 4 and its shown name at 52. At most 128 states fit; entries not filled stay
    // zero.
    QByteArray block(205956, '\0');
    const int32_t count = states.size();
    std::memcpy(block.data(), &count, 4);
    for (int i = 0; i < states.size(); ++i) {
        char *e = block.data() + 4 + i * 1608;
        const int32_t state = states.at(i);
        std::memcpy(e, &state, 4);
        qstrcpy(e + 4, QByteArray("OUT-" + QByteArray::number(i + 1)).constData());
        qstrcpy(e + 52, QByteArray("Output " + QByteArray::number(i + 1)).constData());
    }
    return block;
}

// The tag names the requester the answer is for, and the device id travels as decimal text. All
// other fields are cleared, so a caller sets what else it needs afterwards.
Kavo_Proto_t answer(int code, int tag, int device)
{
    Kavo_Proto_t r;
    ClearKavoProto(r);
    r.nCode = code;
    r.nArg0 = tag;
    qstrcpy(r.szText1, QByteArray::number(device).constData());
    return r;
}

} // namespace

// QtTest runs init() and cleanup() around each test function and each of its data rows, so no
// device, item or drop count carries over from one to the next.
class tst_DecodingTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dataStrings_data();
    void dataStrings();
    void listsDecodersAndTheirOutputs();
    void outputsKeepTheDecodersNameAsItStands();
    void dragCarriesTheItemsDataString_data();
    void dragCarriesTheItemsDataString();
    void disabledOutputStartsNoDrag();
    void pressOnEmptySpaceStartsNoDrag();
    void freesOnlyItsOwnAnswers_data();
    void freesOnlyItsOwnAnswers();
    void nodePositionGoesToEveryOutput();

private:
    TvWallConfigFixture m_fixture;
    // Owns the tree and the probe as its children; the two raw pointers below are valid only from
    // init() to cleanup().
    std::unique_ptr<QWidget> m_window;
    DecodingTree *m_tree = nullptr;
    DropProbe *m_probe = nullptr;
};

void tst_DecodingTree::init()
{
    // The decoders must be in place before the tree is built, as most tests look up items without
    // calling refresh().
    m_fixture.start();
    m_window = std::make_unique<QWidget>();
    m_window->resize(500, 400);
    m_tree = new DecodingTree(m_window.get());
    m_tree->setGeometry(0, 0, 200, 400);
    m_probe = new DropProbe(m_window.get());
    // Beside the tree, which ends at x = 200, and in the same window: dragTo() sends its whole
    // pointer sequence to the tree's window.
    m_probe->setGeometry(250, 50, 200, 200);
    m_window->show();
    // dragTo() needs the native window handle and final item positions, which exist once the
    // window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_DecodingTree::cleanup()
{
    // The widgets go first, so the tree does not outlive the managers that stop() releases.
    m_window.reset();
    m_fixture.stop();
}

void tst_DecodingTree::dataStrings_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("want");
    // The last number tells the kind: 0 a decoder, 1 a master's output by its id, 2 a stand-alone
    // decoder's output by its number. Numbers are padded to six digits.
    QTest::newRow("decoder") << DecodingTree::itemData(12, "Hall", 0) << "000012_Hall_0";
    QTest::newRow("master output") << DecodingTree::itemData(12, "D1", 1) << "000012_D1_1";
    QTest::newRow("stand-alone output") << DecodingTree::itemData(7, 3, 2) << "000007_000003_2";
    // A two-byte character at bytes 254 and 255: the cut at 255 bytes drops it whole.
    const QByteArray longName = QByteArray(247, 'a') + "\xc3\xa9";
    // "000001_" is 7 bytes and the letters 247, together 254. A plain cut at 255 would keep half
    // of the last character, so 254 bytes remain, and the closing "_0" is lost too.
    QTest::newRow("cut before a split character")
        << DecodingTree::itemData(1, longName, 0) << QString("000001_" + QString(247, QLatin1Char('a')));
}

void tst_DecodingTree::dataStrings()
{
    QFETCH(QString, got);
    QFETCH(QString, want);
    QCOMPARE(got, want);
    // The limit counts UTF-8 bytes, not characters.
    QVERIFY(got.toUtf8().size() <= 255);
}

void tst_DecodingTree::listsDecodersAndTheirOutputs()
{
    QCOMPARE(m_tree->topLevelItemCount(), 2);
    QTreeWidgetItem *hall = treeItem(m_tree, "Hall");
    QTreeWidgetItem *gate = treeItem(m_tree, "Gate");
    QVERIFY(hall && gate);
    QCOMPARE(hall->data(0, Qt::UserRole).toString(), QString("000030_Hall_0"));
    QCOMPARE(hall->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(hall->child(i)->text(0), QStringLiteral("Output %1").arg(i + 1));
        // The data string holds the output's id, "OUT-1", while the item shows its name, "Output
        // 1".
        QCOMPARE(hall->child(i)->data(0, Qt::UserRole).toString(), QStringLiteral("000030_OUT-%1_1").arg(i + 1));
    }
    QCOMPARE(gate->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(gate->child(i)->text(0), QStringLiteral("Gate_%1").arg(i + 1));
        QCOMPARE(gate->child(i)->data(0, Qt::UserRole).toString(), QStringLiteral("000031_00000%1_2").arg(i + 1));
    }
    // Still a valid check here, because treeItem() expands a decoder only when asked for one of
    // its outputs.
    QVERIFY(!hall->isExpanded());
}

// A stand-alone decoder's outputs are named "<decoder>_<n>" once: filled in
// one arg() after another, a "%1" in the decoder's name took the number.
void tst_DecodingTree::outputsKeepTheDecodersNameAsItStands()
{
    TvWallConfigFixture::addDevice(32, QStringLiteral("127.0.0.82"), QStringLiteral("QV_NVD_5520"),
                                   QStringLiteral("Lobby %1 of %2"), 2);
    // The device was added after the tree was built, so the tree has to be filled again.
    m_tree->refresh();
    QTreeWidgetItem *lobby = treeItem(m_tree, "Lobby %1 of %2");
    QVERIFY(lobby);
    QCOMPARE(lobby->childCount(), 2);
    QCOMPARE(lobby->child(0)->text(0), QStringLiteral("Lobby %1 of %2_1"));
    QCOMPARE(lobby->child(1)->text(0), QStringLiteral("Lobby %1 of %2_2"));
}

void tst_DecodingTree::dragCarriesTheItemsDataString_data()
{
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("master output") << "Hall" << "Output 2" << QByteArray("000030_OUT-2_1");
    QTest::newRow("stand-alone output") << "Gate" << "Gate_3" << QByteArray("000031_000003_2");
    // With an empty output name treeItem() returns the decoder's own item.
    QTest::newRow("decoder") << "Hall" << "" << QByteArray("000030_Hall_0");
}

void tst_DecodingTree::dragCarriesTheItemsDataString()
{
    QFETCH(QString, decoder);
    QFETCH(QString, output);
    QFETCH(QByteArray, data);
    QTreeWidgetItem *item = treeItem(m_tree, decoder, output);
    QVERIFY(item);
    QVERIFY(dragTo(m_tree, item, m_probe));
    // dragTo() tells only that a drag ran; the count shows that the target took it, and took it
    // once.
    QCOMPARE(m_probe->drops, 1);
    QCOMPARE(m_probe->data, data);
    QCOMPARE(m_probe->text, item->text(0));
}

// An output the master reports disabled (state 2) is shown disabled and
// cannot be dragged; state 1 stays usable.
void tst_DecodingTree::disabledOutputStartsNoDrag()
{
    // The answer is addressed to the decoder state, not to the tree, which shows the outputs as
    // that state holds them.
    const int tag = RequesterTags::tagFor(NvdDataManager::instance());
    // Set up before the answer is injected, so that the signal cannot be missed.
    QSignalSpy refreshed(NvdDataManager::instance(), &NvdDataManager::signalRefreshMonitorInfo);
    QVERIFY(LogicMdlTest::injectReport(answer(1008, tag, Master), monitorBlock({1, 2, 1, 1})));
    QVERIFY(m_fixture.pumpUntil([&] { return refreshed.count() > 0; }));
    // Looked up only after the refresh, so that the items checked are those showing the new
    // states.
    QTreeWidgetItem *second = treeItem(m_tree, "Hall", "Output 2");
    QTreeWidgetItem *first = treeItem(m_tree, "Hall", "Output 1");
    QVERIFY(second && first);
    QVERIFY(second->isDisabled());
    QVERIFY(!first->isDisabled());
    QVERIFY(!dragTo(m_tree, second, m_probe));
    QCOMPARE(m_probe->drops, 0);
    // The same gesture on a usable output does drag, so the refusal above comes from the item's
    // state.
    QVERIFY(dragTo(m_tree, first, m_probe));
    QCOMPARE(m_probe->drops, 1);
}

void tst_DecodingTree::pressOnEmptySpaceStartsNoDrag()
{
    QWindow *window = m_window->windowHandle();
    // Five pixels above the bottom edge, well below the two collapsed decoders; the next check
    // makes sure that no item lies there.
    const QPoint empty = inWindow(window, m_tree->viewport(), QPoint(100, m_tree->viewport()->height() - 5));
    QVERIFY(!m_tree->itemAt(m_tree->viewport()->mapFrom(m_window.get(), empty)));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, empty);
    // Dragging from an item needs only the 8 pixels dragTo() moves, so 20 without a drag is due to
    // the empty spot, not to a short move.
    QTest::mouseMove(window, empty + QPoint(20, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, empty + QPoint(20, 0));
    QVERIFY(!m_tree->findChild<QDrag *>());
    QCOMPARE(m_probe->drops, 0);
}

// The tree frees the attachment of its own 1005 and 1008 answers only; an
// answer addressed to anyone else reaches later receivers whole.
void tst_DecodingTree::freesOnlyItsOwnAnswers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("toTree");
    QTest::addColumn<bool>("keptForLater");
    QTest::newRow("1008 to the tree") << 1008 << true << false;
    QTest::newRow("1008 to another") << 1008 << false << true;
    QTest::newRow("1005 to the tree") << 1005 << true << false;
    QTest::newRow("1005 to another") << 1005 << false << true;
}

void tst_DecodingTree::freesOnlyItsOwnAnswers()
{
    QFETCH(int, code);
    QFETCH(bool, toTree);
    QFETCH(bool, keptForLater);
    QObject other;
    const int tag = toTree ? RequesterTags::tagFor(m_tree) : RequesterTags::tagFor(&other);
    int seen = 0;
    bool hadData = false;
    // Declared after the variables the lambda writes to, so it is destroyed, and the connection
    // cut, before they are.
    QObject context;
    // Qt calls slots in the order they were connected. The tree was built in init(), so this one
    // sees what the tree left of the notice.
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &context, [&](void *p) {
        auto *n = static_cast<DEVICENOTICE *>(p);
        // Other notices can arrive while the test pumps; only the injected one counts.
        if (n->nKind == code && n->nParam0 == tag) {
            ++seen;
            hadData = n->pData != nullptr;
        }
    });
    const QByteArray block = code == 1008 ? monitorBlock({1}) : QByteArray(360, '\0');
    Kavo_Proto_t r = answer(code, tag, Master);
    r.nArg2 = 1;
    QVERIFY(LogicMdlTest::injectReport(r, block));
    QVERIFY(m_fixture.pumpUntil([&] { return seen > 0; }));
    QCOMPARE(hadData, keptForLater);
}

void tst_DecodingTree::nodePositionGoesToEveryOutput()
{
    QCheckBox *box = m_tree->positionBox();
    // The same box is clicked twice: switching it must send operation 1 first and operation 2 on
    // the second click.
    for (int operation : {1, 2}) {
        // Without this the second round would also count the four commands of the first.
        LogicMdlTest::clearCommandLog();
        // A check box reacts only on its indicator and text, so the click goes to the left edge;
        // the middle of a wide box could miss both.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        QVERIFY(LogicMdlTest::waitForCommands(4, 5000, 1007));
        const QList<LogicMdlTest::CommandLogEntry> sent = LogicMdlTest::commandLog(1007);
        // Exactly the master's four outputs, in order; the stand-alone decoder's three get no
        // command.
        QCOMPARE(sent.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sent.at(i).record.nArg4, operation);
            QCOMPARE(QByteArray(sent.at(i).record.szText1), QByteArray("30"));
            QCOMPARE(QByteArray(sent.at(i).record.szText2), "OUT-" + QByteArray::number(i + 1));
            QCOMPARE(sent.at(i).record.nArg0, RequesterTags::tagFor(m_tree));
        }
    }
}

TAVREX_TEST_MAIN(tst_DecodingTree)
#include "tst_decodingtree.moc"
