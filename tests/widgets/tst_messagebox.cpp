/*
 * Tests the message box both directly and through showMessage, which blocks in a nested event loop
 * until the box closes. For the blocking calls a timer is started first; it fires inside that
 * loop, finds the open box, acts on it and so lets the call return. Answers are bit masks: one
 * button value, plus the DeleteLinked bit when the tick box is set. While a recorder lives, it
 * answers in place of a box.
 */
#include "BusyWidget.h"
#include "MessageBoxRecorder.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// The texts come in the order the buttons were created as children, so comparing the list also
// checks that order.
QStringList buttonTexts(const ZMessageBox *box)
{
    QStringList texts;
    for (const QPushButton *button : box->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

// Matches the whole text and gives null when no button has it.
QPushButton *buttonNamed(const ZMessageBox *box, const QString &text)
{
    for (QPushButton *button : box->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A box with a parent is still a window of its own, so it is found here too. Hidden boxes are
// skipped, which lets callers use null as "no box is open".
ZMessageBox *openBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<ZMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}
} // namespace

class tst_MessageBox : public QObject
{
    Q_OBJECT
private slots:
    void buttonsGiveTheirValue_data();
    void buttonsGiveTheirValue();
    void closingWithoutAButtonGivesOk_data();
    void closingWithoutAButtonGivesOk();
    void titleAndText_data();
    void titleAndText();
    void aBoxBelongsToTheAskingWindow();
    void aBoxOverTheBusyIndicatorLooksAsAlone();
    void showMessageRunsTheBoxModally_data();
    void showMessageRunsTheBoxModally();
    void responderAnswersWithoutABox();
};

// The values callers compare with; a wrong one turns a "No" into a deletion.
void tst_MessageBox::buttonsGiveTheirValue_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("result");

    const QStringList yesNo{"Yes", "No"};
    // The button mask is a sum of single bits: 0x400 is OK, 0x4000 Yes and 0x10000 No, so 0x14000
    // asks for Yes and No.
    QTest::newRow("notice, OK") << 0x400 << QStringList{"OK"} << "OK" << false << 0x400;
    QTest::newRow("question, Yes") << 0x14000 << yesNo << "Yes" << false << 0x4000;
    QTest::newRow("question, No") << 0x14000 << yesNo << "No" << false << 0x10000;
    QTest::newRow("OK and No, No") << 0x10400 << QStringList{"OK", "No"} << "No" << false << 0x10000;
    // A mask carries no order, so the box itself decides it: OK, Yes, No.
    QTest::newRow("all three in fixed order") << 0x14400 << QStringList{"OK", "Yes", "No"} << "Yes" << false
                                              << 0x4000;
    // Merely offering the tick box (0x10000000) must not show up in the answer.
    QTest::newRow("box offered, not ticked, Yes") << 0x10014000 << yesNo << "Yes" << false << 0x4000;
    // Ticked, its bit is added to the button: 0x10000000 + 0x4000 = 0x10004000. A caller that
    // compares the whole answer with Yes would miss this case.
    QTest::newRow("box ticked, Yes") << 0x10014000 << yesNo << "Yes" << true << 0x10004000;
    QTest::newRow("box ticked, No") << 0x10014000 << yesNo << "No" << true << 0x10010000;
}

void tst_MessageBox::buttonsGiveTheirValue()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, shown);
    QFETCH(QString, press);
    QFETCH(bool, tick);
    QFETCH(int, result);

    // The box has no parent, so the pointer owns it. A click only hides it; answer() is read
    // afterwards, so closing must not delete the box.
    std::unique_ptr<ZMessageBox> box(ZMessageBox::create(QStringLiteral("Sure?"), buttons));
    box->show();
    QCOMPARE(buttonTexts(box.get()), shown);
    auto *check = box->findChild<QCheckBox *>(QStringLiteral("deleteLinked"));
    QVERIFY(check);
    // The tick box exists for every mask and is just hidden when not offered, which is why the
    // lookup above succeeds in all rows.
    QCOMPARE(check->isVisibleTo(box.get()), bool(buttons & ZMessageBox::DeleteLinked));
    QCOMPARE(check->text(), QStringLiteral("delete linked info"));
    // Has to come before the button press, since that press closes the box and fixes the answer.
    check->setChecked(tick);

    QPushButton *button = buttonNamed(box.get(), press);
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(70, 25));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!box->isVisible());
    QCOMPARE(box->answer(), result);
}

// Escape and the timer are not answers: a question must not read them as Yes or No.
void tst_MessageBox::closingWithoutAButtonGivesOk_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("byTimer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("result");

    // OK is returned although the question offers no OK button, so callers must compare with Yes
    // instead of treating any answer but No as consent.
    QTest::newRow("question, Escape") << 0x14000 << false << false << 0x400;
    QTest::newRow("question, timer") << 0x14000 << true << false << 0x400;
    QTest::newRow("no buttons, Escape") << 0 << false << false << 0x400;
    QTest::newRow("no buttons, timer") << 0 << true << false << 0x400;
    // The tick survives Escape: 0x10000000 + 0x400 = 0x10000400. The linked bit alone therefore
    // does not mean the user agreed.
    QTest::newRow("box ticked, Escape") << 0x10014000 << false << true << 0x10000400;
}

void tst_MessageBox::closingWithoutAButtonGivesOk()
{
    QFETCH(int, buttons);
    QFETCH(bool, byTimer);
    QFETCH(bool, tick);
    QFETCH(int, result);

    // One minute is far longer than the test takes, so the timer can't interfere; the timer rows
    // call its slot directly.
    std::unique_ptr<ZMessageBox> box(ZMessageBox::create(QStringLiteral("Sure?"), buttons, QString(), 60000));
    box->show();
    if (buttons == 0)
        QVERIFY(buttonTexts(box.get()).isEmpty());
    box->findChild<QCheckBox *>(QStringLiteral("deleteLinked"))->setChecked(tick);
    if (byTimer) {
        // Must be announced before the slot runs and match the text exactly; QtTest fails the test
        // if the message doesn't come.
        QTest::ignoreMessage(QtDebugMsg, "ZMessageBox::onSlotTimeoutToCloseMeFunc------");
        box->onSlotTimeoutToCloseMeFunc();
    } else {
        QTest::keyClick(box.get(), Qt::Key_Escape);
    }
    QVERIFY(!box->isVisible());
    QCOMPARE(box->answer(), result);
    QCOMPARE(result & (ZMessageBox::Yes | ZMessageBox::No), 0);
}

void tst_MessageBox::titleAndText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("shownText");

    // An empty title becomes "Notice". The text gets four spaces on each side, so an empty text
    // turns into eight spaces.
    QTest::newRow("empty title") << QString() << "Saved." << "Notice" << "    Saved.    ";
    QTest::newRow("own title") << "Warning" << "Disk full" << "Warning" << "    Disk full    ";
    QTest::newRow("empty text") << QString() << QString() << "Notice" << "        ";
}

void tst_MessageBox::titleAndText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, shownTitle);
    QFETCH(QString, shownText);

    std::unique_ptr<ZMessageBox> box(ZMessageBox::create(text, ZMessageBox::Ok, title));
    // The parts are looked up by object name, so renaming them in the box gives null here.
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("title"))->text(), shownTitle);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("text"))->text(), shownText);
    QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QVERIFY(box->minimumSize().width() >= 270 && box->minimumSize().height() >= 140);
    QVERIFY(!box->parent());
}

// A box belongs to the window that asked, so it stays in front of it: the
// asking widget's window, else the window the operator works in.
void tst_MessageBox::aBoxBelongsToTheAskingWindow()
{
    QWidget asking;
    // The asking widget is a child, so the check below can tell its window from the widget itself.
    auto *field = new QLineEdit(&asking);
    QWidget other;
    asking.show();
    other.show();
    // With the other window active, only the widget passed in can lead the box to the asking
    // window.
    QApplication::setActiveWindow(&other);
    QWidget *parentSeen = nullptr;
    bool boxSeen = false;
    QTimer poll;
    poll.setInterval(5);
    // Runs inside the nested loop of showMessage. The captured locals outlive it because that call
    // returns before this function does.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (ZMessageBox *box = openBox()) {
            poll.stop();
            boxSeen = true;
            parentSeen = box->parentWidget();
            // Ends the nested loop; without it showMessage would keep waiting.
            box->close();
        }
    });
    poll.start();
    ZMessageBox::showMessage(field, QStringLiteral("Delete it?"), ZMessageBox::Yes | ZMessageBox::No);
    QVERIFY(boxSeen);
    QCOMPARE(parentSeen, &asking);

    boxSeen = false;
    poll.start();
    // Activated again because closing the first box may have handed activation back to its owner.
    QApplication::setActiveWindow(&other);
    ZMessageBox::showMessage(QStringLiteral("Saved."), ZMessageBox::Ok);
    QVERIFY(boxSeen);
    QCOMPARE(parentSeen, &other);

    // The asking window closing while its box waits takes the box along.
    QWidget *closing = new QWidget;
    closing->show();
    // Deletes the window, and with it the child box, while showMessage still waits. The call must
    // notice this and return OK without touching the deleted box.
    QTimer::singleShot(20, closing, [closing] { delete closing; });
    QCOMPARE(ZMessageBox::showMessage(closing, QStringLiteral("Still there?"), ZMessageBox::Yes | ZMessageBox::No),
             int(ZMessageBox::Ok));
}

// A box asked for with no owner while the busy indicator shows belongs to the
// indicator, and looked like it: its dots behind the title, text and buttons,
// round corners, buttons without a frame.
void tst_MessageBox::aBoxOverTheBusyIndicatorLooksAsAlone()
{
    const QString text = QStringLiteral("127.0.0.81 not a master, force to add?");
    // The next box showMessage opens, as drawn, and the window it belongs to.
    QWidget *owner = nullptr;
    // Opens the box the same way for both drawings, so only the owner differs between them.
    auto askAndDraw = [&] {
        QImage shown;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (ZMessageBox *box = openBox()) {
                poll.stop();
                owner = box->parentWidget();
                // Drawn before close, while the box is still laid out and visible.
                shown = box->grab().toImage();
                box->close();
            }
        });
        poll.start();
        ZMessageBox::showMessage(text, ZMessageBox::Yes | ZMessageBox::No);
        return shown;
    };
    const QImage alone = askAndDraw();
    // Without this check two null images would compare equal at the end and prove nothing.
    QVERIFY(!alone.isNull());

    QWidget page;
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *busy = new BusyWidget(&page);
    busy->startBusy(200);
    busy->changePicture();
    // The box takes the active window as owner, so the indicator must really be the active modal
    // widget before the second box is asked for.
    QTRY_COMPARE(QApplication::activeModalWidget(), busy);
    const QImage overBusy = askAndDraw();
    // Confirms that the box belongs to the indicator; otherwise equal images would not show that
    // the indicator's look is kept out.
    QCOMPARE(owner, busy);
    QCOMPARE(overBusy.size(), alone.size());
    QVERIFY(overBusy == alone);
}

// The real entry point: the nested loop runs, the box goes away, the value comes back.
void tst_MessageBox::showMessageRunsTheBoxModally_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("autoCloseMs");
    QTest::addColumn<int>("result");

    QTest::newRow("Yes pressed") << "Yes" << 0 << 0x4000;
    QTest::newRow("No pressed") << "No" << 0 << 0x10000;
    // The box may close after 1 ms, before the first 5 ms poll sees it, so this row doesn't demand
    // that the box was seen.
    QTest::newRow("closed by its timer") << QString() << 1 << 0x400;
}

void tst_MessageBox::showMessageRunsTheBoxModally()
{
    QFETCH(QString, press);
    QFETCH(int, autoCloseMs);
    QFETCH(int, result);

    bool sawModalBox = false;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        ZMessageBox *box = openBox();
        // The timer can fire before the box is visible; it then tries again at the next tick.
        if (!box)
            return;
        // Read before the click below, which closes the box.
        sawModalBox = QApplication::activeModalWidget() == box;
        poll.stop();
        if (!press.isEmpty())
            QTest::mouseClick(buttonNamed(box, press), Qt::LeftButton);
    });
    poll.start();

    if (autoCloseMs > 0)
        QTest::ignoreMessage(QtDebugMsg, "ZMessageBox::onSlotTimeoutToCloseMeFunc------");
    const int answer = ZMessageBox::showMessage(QStringLiteral("Delete it?"), ZMessageBox::Yes | ZMessageBox::No,
                                                QString(), autoCloseMs);
    QCOMPARE(answer, result);
    if (!press.isEmpty())
        QVERIFY(sawModalBox);
    QVERIFY(!openBox());
}

void tst_MessageBox::responderAnswersWithoutABox()
{
    {
        // The recorder returns this value for every request, even for the second one, which offers
        // only OK.
        MessageBoxRecorder recorder(ZMessageBox::No);
        QCOMPARE(ZMessageBox::showMessage(QStringLiteral("Delete the device?"), 0x14000), 0x10000);
        QCOMPARE(ZMessageBox::showMessage(QStringLiteral("Done"), 0x400, QStringLiteral("Title")), 0x10000);
        QCOMPARE(recorder.texts, (QStringList{"Delete the device?", "Done"}));
        QCOMPARE(recorder.buttons, (QList<int>{0x14000, 0x400}));
        QCOMPARE(recorder.titles, (QStringList{QString(), "Title"}));
        QVERIFY(!openBox());
    }
    // Gone with the recorder: a box is built again.
    QTimer::singleShot(0, this, [] {
        if (ZMessageBox *box = openBox())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(ZMessageBox::showMessage(QStringLiteral("Again"), 0x14000), 0x400);
}

TAVREX_TEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
