// The resource window's "FaceLibrary Manage" tab against the stand-in's
// face-match box, through its widgets: libraries are added, deleted,
// exported and imported, persons batch-added from a folder, searched and
// paged, and a transfer dialog follows only its own task.

#include "FaceFixture.h"

#include "../widgets/FileChooserAnswer.h"

#include "AddLibraryPage.h"
#include "CheckBox.h"
#include "DeviceTree.h"
#include "FaceLibraryConfig.h"
#include "FaceLibraryInfoTable.h"
#include "FaceLibraryManage.h"
#include "FaceLibraryManageRightTab.h"
#include "FaceLibraryManageTreeWidget.h"
#include "FaceLibraryOperateButton.h"
#include "PageBar.h"
#include "FaceText.h"
#include "FaceTransportPage.h"
#include "LayoutPushButton.h"
#include "MyPushButton.h"
#include "OperateButton.h"
#include "PersonInfoTable.h"
#include "PersonInformationManage.h"
#include "PersonOperateButton.h"
#include "TableCells.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

const QString kBox = QStringLiteral("40");

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A row button: its picture button reports the click through the event loop.
void clickRowButton(QWidget *cell, const QString &name)
{
    auto *button = cell->findChild<OperateButton *>(name);
    QVERIFY2(button, qPrintable(name));
    click(button->findChild<QPushButton *>());
    QCoreApplication::processEvents();
}

// Closes each modal dialog that opens while it lives, noting that one did.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this]() {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        m_timer.start();
    }
    bool opened = false;

private:
    QTimer m_timer;
};

template <typename T>
T *modal()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

// Answers the message box: texts seen, Yes unless told otherwise; a hook
// sees each text when it is shown.
struct Messages
{
    Messages()
    {
        previous = ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
            texts << text;
            if (onText)
                onText(text);
            return answer;
        });
    }
    ~Messages() { ZMessageBox::setResponder(previous); }
    QStringList texts;
    int answer = ZMessageBox::Yes;
    std::function<void(const QString &)> onText;
    ZMessageBox::Responder previous;
};

} // namespace

class tst_FaceLibraryTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void choosingTheBoxListsItsLibraries();
    void addLibrary();
    void batchAddFiftyPersons();
    void choosingALibraryListsItsPersons();
    void personPagePagesAndSearches();
    void pageButtonsShowTheirArrows();
    void repeatedPersonIdIsOneRowOnEveryPage();
    void exportDeleteImportKeepsThePersons();
    void stopHalfwayLeavesAConsistentLibrary();
    void otherTasksReportsAreNotThisDialogs_data();
    void otherTasksReportsAreNotThisDialogs();
    void libraryListLimitsAndTicks();
    void libraryDialogChannels_data();
    void libraryDialogChannels();
    void pathTheModuleCannotTakeIsRefused_data();
    void pathTheModuleCannotTakeIsRefused();
    void libraryWritesNeedResourceManagement_data();
    void libraryWritesNeedResourceManagement();
    void personPageWritesNeedResourceManagement_data();
    void personPageWritesNeedResourceManagement();
    void resetEmptiesTheTab();

private:
    FaceLibraryConfig *libraries() const { return m_tab->rightTab()->libraryPage(); }
    PersonInformationManage *persons() const { return m_tab->rightTab()->personPage(); }
    int rowOf(const QString &name) const;
    QString libraryId(const QString &name) const;
    void addLibraryNamed(const QString &name);
    // Runs the transfer dialog that open() opens: Start with the path (the
    // chooser's answer), then, once done() holds, its close button.
    bool runTransfer(std::function<void()> open, const QString &path, std::function<bool(FaceTransportPage *)> done);
    QString pictureFolder(int count);

    FaceFixture f;
    FaceLibraryManage *m_tab = nullptr;
    QString m_folder;
    QString m_exported;
};

void tst_FaceLibraryTab::initTestCase()
{
    f.start();
    m_tab = new FaceLibraryManage;
    m_tab->resize(1100, 700);
    m_tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tab));
    m_folder = pictureFolder(50);
}

void tst_FaceLibraryTab::cleanupTestCase()
{
    delete m_tab;
    f.stop();
}

QString tst_FaceLibraryTab::pictureFolder(int count)
{
    const QString folder = f.path(QStringLiteral("faces"));
    QDir().mkpath(folder);
    for (int i = 1; i <= count; ++i)
        f.jpeg(QStringLiteral("faces/person_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), i);
    // Not pictures of the folder: a link to one, one in a sub-folder, and a
    // file that only looks like one.
    QFile::link(folder + QStringLiteral("/person_01.jpg"), folder + QStringLiteral("/linked.jpg"));
    f.jpeg(QStringLiteral("faces/inner/deeper.jpg"), 99);
    QFile text(folder + QStringLiteral("/notes.jpg"));
    if (text.open(QIODevice::WriteOnly))
        text.write("no picture");
    return folder;
}

int tst_FaceLibraryTab::rowOf(const QString &name) const
{
    FaceLibraryInfoTable *table = libraries()->table();
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 1)->text() == name)
            return r;
    }
    return -1;
}

QString tst_FaceLibraryTab::libraryId(const QString &name) const
{
    for (const KORNET_FACE_LIBRARY &lib : FaceFixture::libraries()) {
        if (FaceText::gbk(lib.szLibName) == name)
            return FaceText::id(lib.szLibId);
    }
    return QString();
}

void tst_FaceLibraryTab::addLibraryNamed(const QString &name)
{
    bool opened = false;
    whenModal([]() { return modal<AddLibraryPage>(); }, [&]() {
        AddLibraryPage *dialog = modal<AddLibraryPage>();
        opened = true;
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), name);
        click(dialog->findChild<QPushButton *>(QStringLiteral("ok")));
    });
    click(libraries()->addButton());
    QVERIFY(opened);
}

bool tst_FaceLibraryTab::runTransfer(std::function<void()> open, const QString &path,
                                     std::function<bool(FaceTransportPage *)> done)
{
    bool finished = false;
    whenModal([]() { return modal<FaceTransportPage>(); }, [&]() {
        FaceTransportPage *dialog = modal<FaceTransportPage>();
        {
            FileChooserAnswer answer(path);
            click(dialog->startButton());
        }
        finished = f.core.pumpUntil([&]() { return done(dialog); }, 20000);
        dialog->close();   // as the title band's close button does
    });
    open();
    return finished;
}

// A press on the box lists its libraries with their person totals on the
// library page and in the person page's box. (The tree of this tab shows the
// boxes without channels.)
void tst_FaceLibraryTab::choosingTheBoxListsItsLibraries()
{
    DeviceTree *tree = m_tab->tree()->tree();
    QCOMPARE(tree->model()->rowCount(), 1);
    const QModelIndex box = tree->model()->index(0, 0);
    QCOMPARE(tree->model()->rowCount(box), 0);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(box).center());
    QCOMPARE(m_tab->rightTab()->currentDevice(), FaceFixture::kBox);
    FaceLibraryInfoTable *table = libraries()->table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Staff"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("1"));
    QCOMPARE(TableCells::checkBoxAt(table, 1)->index(), 2);
    QCOMPARE(persons()->libraryBox()->count(), 2);
}

void tst_FaceLibraryTab::addLibrary()
{
    Messages messages;
    addLibraryNamed(QStringLiteral("Visitors"));
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(QLatin1Char('|'))));
    QCOMPARE(FaceFixture::libraries().size(), 3);
    const int row = rowOf(QStringLiteral("Visitors"));
    QVERIFY(row >= 0);
    QCOMPARE(libraries()->table()->currentRow(), row);
    QCOMPARE(libraries()->table()->item(row, 3)->text(), QStringLiteral("70"));
    QCOMPARE(persons()->libraryBox()->findText(QStringLiteral("Visitors")) >= 0, true);
}

// Fifty pictures of the folder become fifty persons; the link, the picture
// of the sub-folder and the file that is no picture add nobody. Progress
// reaches 100 % and both totals follow.
void tst_FaceLibraryTab::batchAddFiftyPersons()
{
    m_tab->rightTab()->tabs()->setCurrentWidget(persons());
    persons()->libraryBox()->setCurrentIndex(persons()->libraryBox()->findText(QStringLiteral("Visitors")));
    Messages messages;
    int valueAtSuccess = -1;
    int maximumAtSuccess = -1;
    QString format;
    messages.onText = [&](const QString &text) {
        if (FaceTransportPage *dialog = modal<FaceTransportPage>()) {
            if (text == QLatin1String("Batch Add Person Succeed!")) {
                valueAtSuccess = dialog->progressBar()->value();
                maximumAtSuccess = dialog->progressBar()->maximum();
                format = dialog->progressBar()->text();
            }
        }
    };
    QVERIFY(runTransfer([this]() { click(persons()->findChild<MyPushButton *>(QStringLiteral("batchAdd"))); },
                        m_folder, [](FaceTransportPage *d) { return d->taskHandle() == 0; }));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Batch Add Person Succeed!")});
    QCOMPARE(maximumAtSuccess, 50);
    QCOMPARE(valueAtSuccess, 50);
    QCOMPARE(format, QStringLiteral("50/50 = 100%"));
    const QString id = libraryId(QStringLiteral("Visitors"));
    int added = 0;
    for (const KORNET_FACE_PERSON &p : FaceFixture::persons()) {
        if (FaceText::id(p.szLibId) != id)
            continue;
        ++added;
        QCOMPARE(p.nFaceCount, 1);
        QVERIFY(FaceText::gbk(p.szName).startsWith(QStringLiteral("person_")));
    }
    QCOMPARE(added, 50);
    // The dialog closed accepted: the person page searched again, and the
    // library list shows the new total.
    QCOMPARE(persons()->resultCount(), 50);
    QCOMPARE(persons()->pictureCount(), 50);
    QVERIFY(persons()->totalsShown());
    QCOMPARE(persons()->findChild<QLineEdit *>(QStringLiteral("personTotal"))->text(), QStringLiteral("50"));
    QCOMPARE(libraries()->table()->item(rowOf(QStringLiteral("Visitors")), 2)->text(), QStringLiteral("50"));
}

// The person page showed "No Records" until Search although a library was
// chosen, while the library list counted its persons. The chosen library's
// persons are listed when the page shows, when a library is chosen on it,
// and when the box is chosen in the tree.
void tst_FaceLibraryTab::choosingALibraryListsItsPersons()
{
    PersonInformationManage *page = persons();
    QComboBox *box = page->libraryBox();
    m_tab->rightTab()->tabs()->setCurrentWidget(libraries());
    box->setCurrentIndex(box->findText(QStringLiteral("Staff")));
    m_tab->rightTab()->tabs()->setCurrentWidget(page);
    QCOMPARE(page->table()->rowCount(), 2);
    QCOMPARE(page->pageBar()->infoText(), QStringLiteral("page 1 of 1, total 2"));

    // The box chosen again in the tree: its first library is listed.
    box->setCurrentIndex(box->findText(QStringLiteral("Visitors")));
    DeviceTree *tree = m_tab->tree()->tree();
    const QModelIndex device = tree->model()->index(0, 0);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(device).center());
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(device).center());
    QCOMPARE(box->currentText(), QStringLiteral("Staff"));
    QCOMPARE(page->table()->rowCount(), 2);

    // A library chosen with the keyboard.
    box->setFocus();
    while (box->currentText() != QLatin1String("Visitors") && box->currentIndex() < box->count() - 1)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("Visitors"));
    QCOMPARE(page->pageBar()->infoText(), QStringLiteral("page 1 of 4, total 50"));
    QCOMPARE(page->table()->rowCount(), 16);
}

void tst_FaceLibraryTab::personPagePagesAndSearches()
{
    PersonInformationManage *page = persons();
    PageBar *bar = page->pageBar();
    click(page->findChild<MyPushButton *>(QStringLiteral("search")));
    QCOMPARE(bar->infoText(), QStringLiteral("page 1 of 4, total 50"));
    QCOMPARE(page->table()->rowCount(), 16);
    click(bar->prevButton());
    QCOMPARE(bar->currentPage(), 1);
    click(bar->lastButton());
    QCOMPARE(page->table()->rowCount(), 2);
    QCOMPARE(TableCells::checkBoxAt(page->table(), 1)->index(), 2);
    click(bar->nextButton());
    QCOMPARE(bar->currentPage(), 4);
    // The per-page field takes 1 to 100 only.
    bar->perPageField()->clear();
    QTest::keyClicks(bar->perPageField(), QStringLiteral("200"));
    QCOMPARE(bar->perPageField()->text(), QStringLiteral("20"));
    QTest::keyClick(bar->perPageField(), Qt::Key_Return);
    QCOMPARE(bar->infoText(), QStringLiteral("page 3 of 3, total 50"));
    QCOMPARE(page->table()->rowCount(), 10);
    bar->perPageField()->setText(QStringLiteral("16"));

    // An age from 20 with no upper bound searches 20 to 70 and shows 70.
    page->findChild<QLineEdit *>(QStringLiteral("ageFrom"))->setText(QStringLiteral("20"));
    click(page->findChild<MyPushButton *>(QStringLiteral("search")));
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("ageTo"))->text(), QStringLiteral("70"));
    QCOMPARE(page->resultCount(), 0);   // the batch-added persons have no age
    Messages messages;
    page->findChild<QLineEdit *>(QStringLiteral("ageTo"))->setText(QStringLiteral("10"));
    click(page->findChild<MyPushButton *>(QStringLiteral("search")));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Age Range Invalid!")});
    click(page->findChild<MyPushButton *>(QStringLiteral("reset")));
    QVERIFY(!page->totalsShown());
    QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("ageFrom"))->text().isEmpty());

    // Ticks: all by the header; No to the delete question clears them.
    click(page->findChild<MyPushButton *>(QStringLiteral("search")));
    page->table()->slotSelectAllItem(Qt::Checked, 0);
    QStringList ticked;
    page->table()->getCheckedKeys(&ticked);
    QCOMPARE(ticked.size(), 16);
    messages.answer = ZMessageBox::No;
    click(page->findChild<MyPushButton *>(QStringLiteral("delete")));
    ticked.clear();
    page->table()->getCheckedKeys(&ticked);
    QVERIFY(ticked.isEmpty());
    QCOMPARE(page->table()->header()->checkState(0), int(Qt::Unchecked));
    QCOMPARE(page->resultCount(), 50);
}

// Export the library, delete it, import the file into a new one: the fifty
// are there again, each with its face.
// First, Prev, Next and Last show their arrows over the page background (the
// person page and the three history views share this bar).
void tst_FaceLibraryTab::pageButtonsShowTheirArrows()
{
    PageBar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const struct
    {
        LayoutPushButton *button;
        const char *arrow;
    } buttons[] = {{bar.firstButton(), ":/common/first-page"},
                   {bar.prevButton(), ":/common/prev-page"},
                   {bar.nextButton(), ":/common/next-page"},
                   {bar.lastButton(), ":/common/last-page"}};
    for (const auto &b : buttons) {
        // Every opaque pixel of the arrow, centred on the button, is on screen.
        const QImage arrow = QImage(QLatin1String(b.arrow)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!arrow.isNull(), b.arrow);
        const QImage shot = b.button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint at((shot.width() - arrow.width()) / 2, (shot.height() - arrow.height()) / 2);
        int opaque = 0;
        int shown = 0;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                if (qAlpha(arrow.pixel(x, y)) != 255)
                    continue;
                ++opaque;
                shown += shot.pixel(at + QPoint(x, y)) == arrow.pixel(x, y) ? 1 : 0;
            }
        }
        QVERIFY(opaque > 0);
        QVERIFY2(shown == opaque, qPrintable(QString::fromLatin1(b.arrow) + QStringLiteral(" is not shown")));
    }
}

// Records that repeat a person id give one row for it, at its first place,
// whether the table was empty or held the rows of the page before.
void tst_FaceLibraryTab::repeatedPersonIdIsOneRowOnEveryPage()
{
    auto person = [](const char *id, const QString &name) {
        KORNET_FACE_PERSON p;
        std::memset(&p, 0, sizeof p);
        FaceText::setId(p.szPersonId, QString::fromLatin1(id));
        FaceText::setGbk(p.szName, name);
        return p;
    };
    const KORNET_FACE_PERSON repeated[] = {person("7", QStringLiteral("Ann")), person("8", QStringLiteral("Bo")),
                                           person("7", QStringLiteral("Ann B"))};
    const KORNET_FACE_PERSON before[] = {person("1", QStringLiteral("X")), person("2", QStringLiteral("Y")),
                                         person("3", QStringLiteral("Z"))};
    auto rows = [](const PersonInfoTable &table) {
        QStringList out;
        for (int r = 0; r < table.rowCount(); ++r)
            out << table.item(r, 1)->text();
        return out;
    };
    PersonInfoTable empty;
    empty.showPersons(repeated, 3);
    PersonInfoTable turned;
    turned.showPersons(before, 3);
    turned.showPersons(repeated, 3);
    QCOMPARE(rows(empty), (QStringList{QStringLiteral("Ann B"), QStringLiteral("Bo")}));
    QCOMPARE(rows(turned), rows(empty));
}

void tst_FaceLibraryTab::exportDeleteImportKeepsThePersons()
{
    m_tab->rightTab()->tabs()->setCurrentWidget(libraries());
    m_exported = f.path(QStringLiteral("visitors.face"));
    Messages messages;
    QVERIFY(runTransfer(
        [this]() { clickRowButton(libraries()->table()->cellWidget(rowOf(QStringLiteral("Visitors")), 5), QStringLiteral("export")); },
        m_exported, [](FaceTransportPage *d) { return d->taskHandle() == 0; }));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Export Face Library Succeed!")});
    QVERIFY(QFileInfo(m_exported).size() > 50 * 1168);

    clickRowButton(libraries()->table()->cellWidget(rowOf(QStringLiteral("Visitors")), 5), QStringLiteral("delete"));
    QCOMPARE(rowOf(QStringLiteral("Visitors")), -1);
    QVERIFY(libraryId(QStringLiteral("Visitors")).isEmpty());

    addLibraryNamed(QStringLiteral("Returning"));
    messages.texts.clear();
    QVERIFY(runTransfer(
        [this]() { clickRowButton(libraries()->table()->cellWidget(rowOf(QStringLiteral("Returning")), 5), QStringLiteral("import")); },
        m_exported, [](FaceTransportPage *d) { return d->taskHandle() == 0; }));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Import Face Library Succeed!")});
    const QString id = libraryId(QStringLiteral("Returning"));
    QStringList names;
    for (const KORNET_FACE_PERSON &p : FaceFixture::persons()) {
        if (FaceText::id(p.szLibId) != id)
            continue;
        names << FaceText::gbk(p.szName);
        QCOMPARE(p.nFaceCount, 1);
        QVERIFY(!LogicMdlTest::facePicture(kBox, QByteArray(p.stFaces[0].szFaceId)).isEmpty());
    }
    QCOMPARE(names.size(), 50);
    QVERIFY(names.contains(QStringLiteral("person_37")));
    // The import refreshed the list.
    QCOMPARE(libraries()->table()->item(rowOf(QStringLiteral("Returning")), 2)->text(), QStringLiteral("50"));
}

// Stopped halfway, a batch add keeps the whole persons added so far, each
// with its face, the library's total agrees, and the dialog says so.
void tst_FaceLibraryTab::stopHalfwayLeavesAConsistentLibrary()
{
    addLibraryNamed(QStringLiteral("Halfway"));
    const QString id = libraryId(QStringLiteral("Halfway"));
    m_tab->rightTab()->tabs()->setCurrentWidget(persons());
    persons()->libraryBox()->setCurrentIndex(persons()->libraryBox()->findText(QStringLiteral("Halfway")));
    LogicMdlTest::setFaceTasksHeld(true);
    Messages messages;
    QString shownWhileRunning;
    QVERIFY(runTransfer(
        [this]() { click(persons()->findChild<MyPushButton *>(QStringLiteral("batchAdd"))); }, m_folder,
        [&](FaceTransportPage *d) {
            if (d->taskHandle() > 0 && d->progressBar()->value() <= 0) {
                LogicMdlTest::stepFaceTasks(50);
                return false;
            }
            if (d->taskHandle() > 0) {
                shownWhileRunning = d->progressBar()->text();
                click(d->startButton());   // now "Stop"
            }
            return d->taskHandle() == 0;
        }));
    LogicMdlTest::setFaceTasksHeld(false);
    QCOMPARE(shownWhileRunning, QStringLiteral("25/50 = 50%"));
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Batch Add Person Stopped! 25 of 50 pictures were added.")});
    int added = 0;
    for (const KORNET_FACE_PERSON &p : FaceFixture::persons()) {
        if (FaceText::id(p.szLibId) != id)
            continue;
        ++added;
        QCOMPARE(p.nFaceCount, 1);
        QVERIFY(!LogicMdlTest::facePicture(kBox, QByteArray(p.stFaces[0].szFaceId)).isEmpty());
    }
    QCOMPARE(added, 25);
    for (const KORNET_FACE_LIBRARY &lib : FaceFixture::libraries()) {
        if (FaceText::id(lib.szLibId) == id)
            QCOMPARE(lib.nPersonNum, 25);
    }
    // Closing after Start counts as a change: the page searched again.
    QCOMPARE(persons()->resultCount(), 25);
}

// Progress of another device's task, or of another task of this device,
// is not this dialog's: it neither moves nor ends it.
void tst_FaceLibraryTab::otherTasksReportsAreNotThisDialogs_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("handleShift");
    QTest::newRow("another device, same handle") << QStringLiteral("41") << 0;
    QTest::newRow("this device, another task") << kBox << 1;
}

void tst_FaceLibraryTab::otherTasksReportsAreNotThisDialogs()
{
    QFETCH(QString, device);
    QFETCH(int, handleShift);
    m_tab->rightTab()->tabs()->setCurrentWidget(persons());
    LogicMdlTest::setFaceTasksHeld(true);
    Messages messages;
    bool injected = false;
    bool handled = false;
    bool stillRunning = false;
    QVERIFY(runTransfer(
        [this]() { click(persons()->findChild<MyPushButton *>(QStringLiteral("batchAdd"))); }, m_folder,
        [&](FaceTransportPage *d) {
            const int handle = d->taskHandle();
            if (injected || handle <= 0)
                return handle <= 0;
            injected = true;
            Kavo_Proto_t done = cleared(LM_BATCH_ADD_PROGRESS);
            done.nArg0 = handle + handleShift;
            done.nArg4 = 50;
            done.nArg5 = 50;
            putBytes(done.szText1, device.toLatin1());
            // Counted once the client has handed the foreign report to its
            // receivers, this dialog among them.
            int seen = 0;
            QObject context;
            connect(CCommon::instance(), &CCommon::signalDeviceNotice, &context, [&](void *p) {
                const auto *n = static_cast<DEVICENOTICE *>(p);
                if (n->nKind == LM_BATCH_ADD_PROGRESS && n->nParam0 == handle + handleShift && n->strDevId == device)
                    ++seen;
            });
            LogicMdlTest::clearDeliveryLog();
            handled = LogicMdlTest::injectReport(done)
                      && LogicMdlTest::waitForDeliveries(1, 5000, LM_BATCH_ADD_PROGRESS)
                      && f.core.pumpUntil([&]() { return seen > 0; }, 10000);
            stillRunning = d->taskHandle() == handle && d->progressBar()->value() <= 0
                           && d->startButton()->text() == QLatin1String("Stop");
            // Its own report still ends it.
            LogicMdlTest::stepFaceTasks(100);
            return false;
        }));
    LogicMdlTest::setFaceTasksHeld(false);
    QVERIFY2(handled, "the foreign report never reached the client");
    QVERIFY2(stillRunning, "another task's completion ended this dialog's task");
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Batch Add Person Succeed!")});
}

// At most 32 libraries; Delete needs ticked rows; No clears every tick; the
// header box follows the rows.
void tst_FaceLibraryTab::libraryListLimitsAndTicks()
{
    m_tab->rightTab()->tabs()->setCurrentWidget(libraries());
    FaceLibraryInfoTable *table = libraries()->table();
    Messages messages;
    click(libraries()->deleteButton());
    QCOMPARE(messages.texts, QStringList{QStringLiteral("No FaceLib is selected,please select again!")});

    // Ticking every row by hand ticks the header; one less makes it partial.
    for (int r = 0; r < table->rowCount(); ++r)
        click(TableCells::checkBoxAt(table, r)->findChild<QCheckBox *>());
    QCOMPARE(table->header()->checkState(0), int(Qt::Checked));
    click(TableCells::checkBoxAt(table, 0)->findChild<QCheckBox *>());
    QCOMPARE(table->header()->checkState(0), int(Qt::PartiallyChecked));
    messages.texts.clear();
    messages.answer = ZMessageBox::No;
    const int rows = table->rowCount();
    click(libraries()->deleteButton());
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Sure to delete selected FaceLib?")});
    QCOMPARE(table->rowCount(), rows);
    QStringList ticked;
    table->getCheckedKeys(&ticked);
    QVERIFY(ticked.isEmpty());
    QCOMPARE(table->header()->checkState(0), int(Qt::Unchecked));

    // Fill the box up to 32 libraries.
    KORNET_FACE_LIBRARY lib;
    for (int n = rows; n < FaceLibraryConfig::kMaxLibraries; ++n) {
        std::memset(&lib, 0, sizeof lib);
        FaceText::setGbk(lib.szLibName, QStringLiteral("Filler %1").arg(n));
        QVERIFY(CCommon::instance()->AddFaceLibrary(FaceFixture::kBox, &lib, lib.szLibId, 32) >= 0);
    }
    m_tab->rightTab()->slotRefreshDeviceLib(FaceFixture::kBox);
    QCOMPARE(table->rowCount(), 32);
    messages.texts.clear();
    click(libraries()->addButton());
    QCOMPARE(messages.texts, QStringList{QStringLiteral("The number of FaceLib can't greater than 32 !")});

    // Delete every filler through the ticks.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 1)->text().startsWith(QStringLiteral("Filler")))
            click(TableCells::checkBoxAt(table, r)->findChild<QCheckBox *>());
    }
    messages.answer = ZMessageBox::Yes;
    click(libraries()->deleteButton());
    QCOMPARE(table->rowCount(), rows);
    for (int r = 0; r < table->rowCount(); ++r)
        QCOMPARE(TableCells::checkBoxAt(table, r)->index(), r + 1);
}

// The channel box of the library dialog: the summary and the record's flags.
void tst_FaceLibraryTab::libraryDialogChannels_data()
{
    QTest::addColumn<QList<int>>("clicks");   // -1 "All", else the channel's number
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("allChannel");
    QTest::addColumn<QList<int>>("flags");    // of channels 1 to 4
    QTest::newRow("never touched") << QList<int>() << QString() << 0 << QList<int>{0, 0, 0, 0};
    QTest::newRow("channels 1 and 3") << QList<int>{1, 3} << QStringLiteral("1;3;") << 0 << QList<int>{1, 0, 1, 0};
    QTest::newRow("All keeps the flags") << QList<int>{2, -1} << QStringLiteral("All") << 1
                                         << QList<int>{0, 1, 0, 0};
    QTest::newRow("All, then channel 3 off") << QList<int>{-1, 3} << QStringLiteral("1;2;4;") << 0
                                             << QList<int>{1, 1, 0, 1};
    QTest::newRow("All on and off again") << QList<int>{-1, -1} << QString() << 0 << QList<int>{0, 0, 0, 0};
}

void tst_FaceLibraryTab::libraryDialogChannels()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, summary);
    QFETCH(int, allChannel);
    QFETCH(QList<int>, flags);
    DeviceDBInfo camera = CoreOpsFixture::device(77, QStringLiteral("127.0.0.77"), 8000, 3);
    camera.name = QStringLiteral("Four channels");
    camera.videoInNum = 4;
    CDevManager::instance()->AddDevice(camera, true);
    AddLibraryPage dialog(77);
    QCOMPARE(dialog.channelBoxes().size(), 4);
    for (int c : clicks)
        click(c < 0 ? dialog.allBox() : dialog.channelBoxes().at(c - 1));
    QCOMPARE(dialog.channelSummary(), summary);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("channels"))->lineEdit()->text(), summary);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("name")), QStringLiteral(" Gate "));
    dialog.findChild<QLineEdit *>(QStringLiteral("threshold"))->clear();
    click(dialog.findChild<QPushButton *>(QStringLiteral("ok")));
    QCOMPARE(dialog.result(), 1);
    KORNET_FACE_LIBRARY record;
    dialog.getLibraryInfo(&record);
    QCOMPARE(record.nAllChannel, allChannel);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(record.byChannel[i]), flags.at(i));
    QCOMPARE(FaceText::gbk(record.szLibName), QStringLiteral("Gate"));
    QCOMPARE(record.nThreshold, 0);

    // Modifying opens with what the record holds.
    AddLibraryPage again(77);
    again.setLibraryInfo(record);
    QCOMPARE(again.channelSummary(), allChannel ? QStringLiteral("All") : summary);
}

void tst_FaceLibraryTab::pathTheModuleCannotTakeIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString tooLong = QStringLiteral("The path is too long!");
    const QString charset = QStringLiteral("The path has characters the device cannot take; choose another name!");
    QTest::newRow("export, too long") << int(FaceTransportPage::Export) << QString(300, QLatin1Char('x')) + ".face"
                                      << tooLong;
    QTest::newRow("export, emoji") << int(FaceTransportPage::Export) << QStringLiteral("staff-\U0001F600.face")
                                   << charset;
    QTest::newRow("export, Hangul") << int(FaceTransportPage::Export) << QStringLiteral("staff-\uD55C.face")
                                    << charset;
    QTest::newRow("import, emoji") << int(FaceTransportPage::Import) << QStringLiteral("staff-\U0001F600.face")
                                   << charset;
}

// A path that the request cannot carry as it is (too long, or with a
// character GBK has not, which would travel as "?") is refused, never sent
// cut or changed: the module would write or read another file.
void tst_FaceLibraryTab::pathTheModuleCannotTakeIsRefused()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, message);
    FaceTransportPage dialog(FaceTransportPage::Mode(mode), FaceFixture::kBox, QStringLiteral("Staff"),
                             libraryId(QStringLiteral("Staff")));
    Messages messages;
    LogicMdlTest::clearDirectCallLog();
    {
        FileChooserAnswer answer(f.path(name));
        click(dialog.startButton());
    }
    QCOMPARE(messages.texts, QStringList{message});
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("StartFaceLibExport")), 0);
    QCOMPARE(FaceFixture::directCalls(QStringLiteral("StartFaceLibImport")), 0);
    QCOMPARE(dialog.taskHandle(), 0);
}

// Closing the resource window leaves no current device and both pages empty.
void tst_FaceLibraryTab::libraryWritesNeedResourceManagement_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("rights");
    for (const char *write : {"add library", "delete library", "modify library", "import library"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 with 0x100").arg(QLatin1String(write))))
            << QString::fromLatin1(write) << 0x101;
        QTest::newRow(qPrintable(QStringLiteral("%1 with live view only").arg(QLatin1String(write))))
            << QString::fromLatin1(write) << 0x1;
    }
}

// With resource management taken away while the tab is open, a face library
// used to be added all the same.
void tst_FaceLibraryTab::libraryWritesNeedResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(int, rights);
    const bool granted = rights & 0x100;
    m_tab->rightTab()->tabs()->setCurrentWidget(libraries());
    if (write == QLatin1String("delete library") && rowOf(QStringLiteral("Spare")) < 0)
        addLibraryNamed(QStringLiteral("Spare"));
    const int before = FaceFixture::libraries().size();
    auto restore = qScopeGuard([] { CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x3fff); });
    Messages messages;
    if (write == QLatin1String("add library")) {
        // The dialog was opened with the right; it is gone when OK is clicked.
        bool opened = false;
        whenModal([]() { return modal<AddLibraryPage>(); }, [&]() {
            AddLibraryPage *dialog = modal<AddLibraryPage>();
            opened = true;
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("name")), QStringLiteral("Late"));
            CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
            click(dialog->findChild<QPushButton *>(QStringLiteral("ok")));
        });
        click(libraries()->addButton());
        QVERIFY(opened);
        QCOMPARE(libraries()->addButton()->isEnabled(), granted);
        QCOMPARE(FaceFixture::libraries().size(), granted ? before + 1 : before);
    } else {
        const QString id = libraryId(QStringLiteral("Staff"));
        CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
        QCOMPARE(libraries()->addButton()->isEnabled(), granted);
        // The row's buttons that change the library follow the right;
        // Export only reads it.
        auto *row = qobject_cast<FaceLibraryOperateButton *>(
            libraries()->table()->cellWidget(rowOf(QStringLiteral("Staff")), 5));
        QVERIFY(row);
        for (const char *name : {"delete", "modify", "import"})
            QVERIFY2(row->button(QLatin1String(name))->isEnabled() == granted, name);
        QVERIFY(row->button(QStringLiteral("export"))->isEnabled());
        // The dialog a write opens is closed at once, changing nothing.
        ModalCloser closer;
        if (write == QLatin1String("delete library")) {
            libraries()->slotDeleteLib(libraryId(QStringLiteral("Spare")));
            QCOMPARE(FaceFixture::libraries().size(), granted ? before - 1 : before);
        } else if (write == QLatin1String("modify library")) {
            libraries()->slotModifyLib(id);
            QCOMPARE(closer.opened, granted);
        } else {
            libraries()->slotImportLib(id);
            QCOMPARE(closer.opened, granted);
        }
    }
    QCOMPARE(messages.texts.contains(QStringLiteral("Has no enough right!")), !granted);
}

void tst_FaceLibraryTab::personPageWritesNeedResourceManagement_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("rights");
    for (const char *write : {"add", "batch add", "modify row", "delete row", "delete ticked"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 with 0x100").arg(QLatin1String(write))))
            << QString::fromLatin1(write) << 0x101;
        QTest::newRow(qPrintable(QStringLiteral("%1 with live view only").arg(QLatin1String(write))))
            << QString::fromLatin1(write) << 0x1;
    }
}

// The person page's writes with resource management taken away while the
// page is open: its buttons are off, and each write, reached as its control
// would reach it, checks again, so that no dialog opens and nobody goes.
void tst_FaceLibraryTab::personPageWritesNeedResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(int, rights);
    const bool granted = rights & 0x100;
    const QList<KORNET_FACE_PERSON> all = FaceFixture::persons();
    QVERIFY(!all.isEmpty());
    const QString personId = FaceText::id(all.first().szPersonId);
    const QString libId = FaceText::id(all.first().szLibId);
    m_tab->rightTab()->tabs()->setCurrentWidget(persons());
    persons()->libraryBox()->setCurrentIndex(persons()->libraryBox()->findData(libId));
    persons()->slotBtnClickedSearch();
    QVERIFY(persons()->table()->rowCount() > 0);
    const int before = all.size();
    auto restore = qScopeGuard([] { CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), 0x3fff); });
    Messages messages;
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
    for (const char *button : {"add", "delete", "batchAdd"}) {
        auto *control = persons()->findChild<MyPushButton *>(QLatin1String(button));
        QVERIFY2(control && control->isEnabled() == granted, button);
    }
    auto *row = qobject_cast<PersonOperateButton *>(persons()->table()->cellWidget(0, 7));
    QVERIFY(row);
    QCOMPARE(row->deleteButton()->isEnabled(), granted);
    QCOMPARE(row->modifyButton()->isEnabled(), granted);
    // A dialog that opens is closed at once.
    bool opened = false;
    {
        ModalCloser closer;
        if (write == QLatin1String("add")) {
            persons()->slotBtnClickedAdd();
        } else if (write == QLatin1String("batch add")) {
            persons()->slotBtnClickedBatchAdd();
        } else if (write == QLatin1String("modify row")) {
            persons()->slotModifyPerson(personId);
        } else if (write == QLatin1String("delete row")) {
            persons()->slotDeletePerson(personId);
        } else {
            persons()->table()->slotSelectAllItem(Qt::Checked, 0);
            persons()->slotBtnClickedDel();
        }
        opened = closer.opened;
    }
    const bool changed = opened || FaceFixture::persons().size() != before;
    QCOMPARE(changed, granted);
    QCOMPARE(messages.texts.contains(QStringLiteral("Has no enough right!")), !granted);
}

void tst_FaceLibraryTab::resetEmptiesTheTab()
{
    m_tab->resetWidget();
    QVERIFY(!m_tab->tree()->tree()->currentIndex().isValid());
    QCOMPARE(libraries()->table()->rowCount(), 0);
    QCOMPARE(persons()->libraryBox()->count(), 0);
    Messages messages;
    click(libraries()->addButton());
    QCOMPARE(messages.texts, QStringList{QStringLiteral("No device is selected,Please select again!")});
    // The tab still re-reads the last device when persons change.
    CCommon::instance()->NotifyFaceLibChanged();
    QVERIFY(libraries()->table()->rowCount() > 0);
}

TAVREX_TEST_MAIN(tst_FaceLibraryTab)
#include "tst_facelibrarytab.moc"
