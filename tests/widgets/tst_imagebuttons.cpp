/*
 * Drives the picture-drawn buttons with synthetic hover, mouse and key events, then checks the
 * pixels they paint, their sizes and the signals they send. Solid-colour pictures are written to a
 * fresh directory before each test or data row, so a single pixel tells which picture a button
 * chose; in the "full" set red is the base, green the hover and blue the pressed look. Functions
 * ending in _data supply rows to the test of the same name, which passes a base path and leaves
 * the button to find the variants.
 */
#include "IrRegularButton.h"
#include "LayoutPushButton.h"
#include "OperateButton.h"
#include "PictureProbe.h"
#include "PushButton.h"
#include "SearchButton.h"
#include "TempWorkDir.h"
#include "ToggleButton.h"
#include "TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// Sent straight to the widget, so the test neither moves the real pointer nor needs the button on
// screen. sendEvent returns after the button has handled the event, and the look can be read at
// once.
void enter(QWidget *w)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(w, &event);
}

void leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

// Samples the middle, (10, 5) for a 20 x 10 picture. The button must have a size: pixelColor
// outside an image gives an invalid colour, which equals none of the expected ones.
QColor centreOf(QWidget *w)
{
    const QImage image = PictureProbe::render(w);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// QtTest finds the tests through the private slots and pairs a _data slot with its test by name
// alone, so both must be renamed together.
class tst_ImageButtons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pushButtonPictureFollowsStateWithFallback_data();
    void pushButtonPictureFollowsStateWithFallback();
    void pushButtonClicksOnlyOnLeftReleaseInside_data();
    void pushButtonClicksOnlyOnLeftReleaseInside();
    void pushButtonLeavesOtherKeysToItsWindow_data();
    void pushButtonLeavesOtherKeysToItsWindow();
    void pushButtonTakesThePictureSize();
    void layoutButtonIconPlacement_data();
    void layoutButtonIconPlacement();
    void layoutButtonSizeRules();
    void layoutButtonClickChecksAndNeverUnchecks();
    void irregularButtonReportsPressAndRelease();
    void searchButtonFlipsAfterTheClick();
    void toggleAndOperateButtons();

private:
    // Owned here: made in init(), deleted in cleanup(), null in between.
    TempWorkDir *m_dir = nullptr;
    // Dereferences m_dir, so it may be called only between init() and cleanup(). QtTest runs the
    // _data functions before init(), which is why their rows hold bare names and the tests turn
    // them into paths.
    QString picture(const QString &name) const { return m_dir->filePath(name); }
};

void tst_ImageButtons::init()
{
    m_dir = new TempWorkDir;
    // The suffixes matter: the tests hand PushButton the path of "full" only, and it has to reach
    // "_hover" and "_pressed" from there.
    QVERIFY(PictureProbe::writeSolid(picture("full"), QSize(20, 10), kRed));
    QVERIFY(PictureProbe::writeSolid(picture("full_hover"), QSize(20, 10), kGreen));
    QVERIFY(PictureProbe::writeSolid(picture("full_pressed"), QSize(20, 10), kBlue));
    // Has no variants on purpose, for the fallback rows.
    QVERIFY(PictureProbe::writeSolid(picture("bare"), QSize(20, 10), kRed));
    QVERIFY(PictureProbe::writeSolid(picture("back"), QSize(40, 30), kRed));
    // Blue on the red of "back", and smaller, so the icon's rectangle can be found by colour.
    QVERIFY(PictureProbe::writeSolid(picture("icon"), QSize(10, 6), kBlue));
}

void tst_ImageButtons::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

// A missing variant must show the base picture, never an empty button; a
// disabled button shows the base picture whatever the mouse does.
void tst_ImageButtons::pushButtonPictureFollowsStateWithFallback_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("press");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("normal") << "full" << false << false << false << kRed;
    QTest::newRow("hovered") << "full" << true << false << false << kGreen;
    QTest::newRow("pressed") << "full" << true << true << false << kBlue;
    QTest::newRow("hovered, no hover picture") << "bare" << true << false << false << kRed;
    QTest::newRow("pressed, no pressed picture") << "bare" << true << true << false << kRed;
    QTest::newRow("hovered, then disabled") << "full" << true << false << true << kRed;
    QTest::newRow("pressed, then disabled") << "full" << true << true << true << kRed;
}

void tst_ImageButtons::pushButtonPictureFollowsStateWithFallback()
{
    QFETCH(QString, base);
    QFETCH(bool, hover);
    QFETCH(bool, press);
    QFETCH(bool, disable);
    QFETCH(QColor, shown);

    PushButton button;
    button.setPicName(picture(base));
    if (hover)
        enter(&button);
    // A press with no release, so the button is still held down when it is rendered.
    if (press)
        QTest::mousePress(&button, Qt::LeftButton);
    if (disable)
        button.setEnabled(false);
    QCOMPARE(centreOf(&button), shown);
}

void tst_ImageButtons::pushButtonClicksOnlyOnLeftReleaseInside_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QColor>("shownAfter");

    QTest::newRow("left click inside") << "click" << 1 << kRed;
    // The pressed picture stays after such a release, hence blue and no click.
    QTest::newRow("left release outside") << "release outside" << 0 << kBlue;
    // The test hovers the button first, so input that the button does not act on leaves it green.
    QTest::newRow("right click") << "right" << 0 << kGreen;
    QTest::newRow("space key") << "space" << 0 << kGreen;
    QTest::newRow("return key") << "return" << 0 << kGreen;
}

void tst_ImageButtons::pushButtonClicksOnlyOnLeftReleaseInside()
{
    QFETCH(QString, action);
    QFETCH(int, clicks);
    QFETCH(QColor, shownAfter);

    PushButton button;
    button.setPicName(picture("full"));
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // Starts from green; without this the red expected after a click could not be told from a look
    // that never changed.
    enter(&button);

    if (action == "click") {
        QTest::mouseClick(&button, Qt::LeftButton);
    } else if (action == "release outside") {
        QTest::mousePress(&button, Qt::LeftButton);
        // The point is in the button's own coordinates, well beyond its 20 x 10.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 50));
    } else if (action == "right") {
        QTest::mouseClick(&button, Qt::RightButton);
    } else {
        button.setFocus();
        QTest::keyClick(&button, action == "space" ? Qt::Key_Space : Qt::Key_Return);
    }
    QCOMPARE(clicked.count(), clicks);
    // With no click recorded there is no first entry to read, so the argument is checked only in
    // the row that expects one.
    if (clicks)
        QCOMPARE(clicked.first().first().toBool(), false);
    // A click ends in the normal look, not the hovered one.
    QCOMPARE(centreOf(&button), shownAfter);
}

// A focused picture button does nothing on the keys that press a button,
// and leaves the others to its window: Escape closes its dialog, Return
// presses nothing there either.
void tst_ImageButtons::pushButtonLeavesOtherKeysToItsWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("open");

    QTest::newRow("Escape closes the dialog") << int(Qt::Key_Escape) << int(QDialog::Rejected) << false;
    // -1 means the dialog was neither accepted (1) nor rejected (0).
    QTest::newRow("Return presses nothing") << int(Qt::Key_Return) << -1 << true;
    QTest::newRow("Enter presses nothing") << int(Qt::Key_Enter) << -1 << true;
    QTest::newRow("Space presses nothing") << int(Qt::Key_Space) << -1 << true;
}

void tst_ImageButtons::pushButtonLeavesOtherKeysToItsWindow()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(bool, open);

    QDialog dialog;
    auto *layout = new QHBoxLayout(&dialog);
    // Made without a parent; adding it to the layout below hands it to the dialog, which deletes
    // it.
    auto *button = new PushButton;
    button->setPicName(picture("full"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    // A default button is what QDialog clicks on Return or Enter. If the picture button let those
    // keys through, OK would accept the dialog and the result would be 1 instead of -1.
    ok->setDefault(true);
    layout->addWidget(button);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // A new dialog's result is 0, the same as Rejected, so without this an untouched dialog would
    // look like one closed by Escape.
    dialog.setResult(-1);
    QSignalSpy clicked(button, &QPushButton::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    button->setFocus(Qt::OtherFocusReason);
    // Focus arrives once the window is active, which can be later than its exposure, so it is
    // waited for.
    QTRY_VERIFY(button->hasFocus());

    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(dialog.isVisible(), open);
    QCOMPARE(dialog.result(), result);
}

void tst_ImageButtons::pushButtonTakesThePictureSize()
{
    PushButton button;
    button.setPicName(picture("back"));
    QCOMPARE(button.size(), QSize(40, 30));
    // No such file was written: the button shrinks to nothing instead of keeping 40 x 30.
    button.setPicName(picture("missing"));
    QCOMPARE(button.size(), QSize(0, 0));

    button.setTextAlignment(Qt::AlignRight);
    // Only the horizontal part was given; vertical centring is added to it.
    QCOMPARE(button.textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

void tst_ImageButtons::layoutButtonIconPlacement_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<bool>("click");
    QTest::addColumn<QRect>("icon");

    // Background 40 x 30, icon 10 x 6.
    QTest::newRow("checkable, centred alignment, checked: top-left")
        << true << false << true << QRect(0, 0, 10, 6);
    // Centred across, (40 - 10) / 2 = 15. The icon covers rows 23 to 28 of 0 to 29, leaving one
    // row free beneath it.
    QTest::newRow("checkable, bottom, checked") << true << true << true << QRect(15, 23, 10, 6);
    // A null rectangle stands for no blue pixel found.
    QTest::newRow("checkable, not checked: no icon") << true << false << false << QRect();
    // Centred both ways: (40 - 10) / 2 = 15 and (30 - 6) / 2 = 12.
    QTest::newRow("not checkable: centred, before a click") << false << false << false << QRect(15, 12, 10, 6);
    QTest::newRow("not checkable: centred, after a click") << false << false << true << QRect(15, 12, 10, 6);
}

void tst_ImageButtons::layoutButtonIconPlacement()
{
    QFETCH(bool, checkable);
    QFETCH(bool, bottom);
    QFETCH(bool, click);
    QFETCH(QRect, icon);

    LayoutPushButton button;
    button.setCheckable(checkable);
    button.setPixmaps(picture("back"), picture("icon"));
    button.setIconVisible(true);
    // This call is all that sets the bottom row apart from the centred ones.
    if (bottom)
        button.setButtonText(QString());
    if (click)
        QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(button.isChecked(), checkable && click);
    QCOMPARE(PictureProbe::boundsOf(PictureProbe::render(&button), kBlue), icon);
}

void tst_ImageButtons::layoutButtonSizeRules()
{
    LayoutPushButton button;
    button.setPixmap(picture("back"));
    QCOMPARE(button.size(), QSize(40, 30));
    button.setPixmap(picture("missing"));
    // Unlike PushButton, a missing picture leaves the earlier size in place.
    QCOMPARE(button.size(), QSize(40, 30));

    button.setCheckIcon(picture("icon"));
    // The icon's height is added to the button's: 30 + 6 = 36.
    QCOMPARE(button.height(), 36);
    button.setCheckIcon(picture("icon"));
    // Each call adds to the current height, even for the same icon: 36 + 6 = 42. Callers that set
    // the icon again get a taller button.
    QCOMPARE(button.height(), 42);
}

void tst_ImageButtons::layoutButtonClickChecksAndNeverUnchecks()
{
    LayoutPushButton button;
    button.setCheckable(true);
    button.setPixmap(picture("back"));
    QSignalSpy status(&button, &LayoutPushButton::checkedStatus);
    QSignalSpy clicked(&button, &QPushButton::clicked);

    // The second click finds the button checked and must leave it so, yet both signals are sent
    // again.
    for (int i = 1; i <= 2; ++i) {
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(button.isChecked());
        QCOMPARE(status.count(), i);
        QCOMPARE(clicked.count(), i);
        // clicked carries false although the button is checked, so a listener must ask isChecked()
        // for the state.
        QCOMPARE(clicked.last().first().toBool(), false);
    }
    QTest::mousePress(&button, Qt::LeftButton);
    // Released outside the 40 x 30 button, so the count stays at the two from the loop.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(status.count(), 2);
}

// The PTZ pad sends start on 0 and stop on 1: a lost 1 leaves the camera turning.
void tst_ImageButtons::irregularButtonReportsPressAndRelease()
{
    QVERIFY(PictureProbe::writeSolid(picture("arrow"), QSize(30, 20), kRed));
    QVERIFY(PictureProbe::writeSolid(picture("arrow_hover"), QSize(30, 20), kGreen));
    QVERIFY(PictureProbe::writeSolid(picture("arrow_pressed"), QSize(30, 20), kBlue));

    QWidget parent;
    auto *button = new IrRegularButton(&parent);
    button->setPictures(picture("arrow"), picture("arrow_hover"), picture("arrow_pressed"));
    QCOMPARE(button->size(), QSize(30, 20));
    QVERIFY(button->testAttribute(Qt::WA_NativeWindow));
    parent.resize(100, 100);
    parent.show();
    QSignalSpy states(button, &IrRegularButton::mouseClicked);

    enter(button);
    QCOMPARE(centreOf(button), kGreen);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(centreOf(button), kBlue);
    // Outside the 30 x 20 button, where PushButton would report nothing; here the 1 must still
    // follow the 0.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(90, 90));
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(0).first().toInt(), 0);
    QCOMPARE(states.at(1).first().toInt(), 1);
    leave(button);
    QCOMPARE(centreOf(button), kRed);

    // The right button adds neither a 0 nor a 1.
    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(states.count(), 2);
}

void tst_ImageButtons::searchButtonFlipsAfterTheClick()
{
    QLineEdit edit;
    auto *search = new SearchButton(&edit);
    edit.resize(200, edit.sizeHint().height());
    edit.show();
    QCOMPARE(search->objectName(), QStringLiteral("search"));
    QCOMPARE(search->width(), 35);
    // The right margin equals the button's width, which keeps typed text from running under it.
    QCOMPARE(edit.textMargins(), QMargins(0, 1, 35, 1));
    QVERIFY(search->styleSheet().contains(":/deviceTree/search_hover"));

    QSignalSpy reported(search, &SearchButton::searchButtonClicked);
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(reported.count(), 0); // queued
    QTRY_COMPARE(reported.count(), 1);
    QCOMPARE(reported.last().first().toBool(), true);

    // Setting the state in code sends no signal; it only decides what the next click reports, here
    // false.
    search->setSearchState(true);
    QCOMPARE(reported.count(), 1);
    QTest::mouseClick(search, Qt::LeftButton);
    QTRY_COMPARE(reported.count(), 2);
    QCOMPARE(reported.last().first().toBool(), false);

    search->showReturnIcon();
    QVERIFY(search->styleSheet().contains(":/deviceTree/return_hover"));
    search->showSearchIcon();
    // The closing bracket is part of the match: without it "search_hover" would satisfy the check
    // too.
    QVERIFY(search->styleSheet().contains(":/deviceTree/search)"));
}

void tst_ImageButtons::toggleAndOperateButtons()
{
    ToggleButton toggle;
    // The number comes back as the first argument of each signal, telling the listener which item
    // was toggled.
    toggle.setData(7);
    QSignalSpy favourite(&toggle, &ToggleButton::onSignalFavorate);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QCOMPARE(favourite.count(), 2);
    QCOMPARE(favourite.at(0), (QList<QVariant>{7, true}));
    QCOMPARE(favourite.at(1), (QList<QVariant>{7, false}));

    OperateButton operate(QStringLiteral("Delete"));
    operate.setImage(QStringLiteral(":/resourceManage/delete"));
    auto *pictureButton = operate.findChild<QPushButton *>();
    QCOMPARE(pictureButton->size(), QSize(16, 16));
    QVERIFY(pictureButton->styleSheet().contains("url(:/resourceManage/delete_hover)"));
    QVERIFY(pictureButton->styleSheet().contains("url(:/resourceManage/delete_press)"));
    QSignalSpy clicked(&operate, &OperateButton::clicked);
    QTest::mouseClick(pictureButton, Qt::LeftButton);
    QTRY_COMPARE(clicked.count(), 1);
    // The word is part of the button: a click on "Delete" deletes as well.
    auto *word = operate.findChild<QLabel *>();
    QCOMPARE(word->text(), QStringLiteral("Delete"));
    QTest::mouseClick(word, Qt::LeftButton);
    QTRY_COMPARE(clicked.count(), 2);
    QTest::mouseClick(word, Qt::RightButton);
    // Nothing can be waited for when no signal is expected, so pending events are run first to let
    // a late one show itself.
    QCoreApplication::processEvents();
    QCOMPARE(clicked.count(), 2);
}

// The class is defined in a source file, so its generated meta-object code has to be included
// after it.
TAVREX_TEST_MAIN(tst_ImageButtons)
#include "tst_imagebuttons.moc"
