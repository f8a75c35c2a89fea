// Dialogs and message boxes open centred over the window they belong to, with
// their title: frameless windows shown without a position used to land in the
// screen's top-left corner (the save-view name dialog, the sub-station user
// dialog, the visitor dialogs) or over no window at all.
#include "AccessRegisterWidget.h"
#include "AddViewWidget.h"
#include "DialogPlacement.h"
#include "GuestEditWindow.h"
#include "Label.h"
#include "PasswordConfirmDialog.h"
#include "Picwindow.h"
#include "Popwindow.h"
#include "RefuseAccessWidget.h"
#include "ShadowPop.h"
#include "SlaveSetAddUserWidget.h"
#include "TempWorkDir.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Builds a dialog as its page does; the owner is the page's window.
using DialogFactory = std::function<QWidget *(QWidget *owner)>;

// How a page's dialog is made: with the page as parent, or without one
// (the owner is then the window the operator works in).
enum class Parent { Page, None };

// A shown frameless dialog of 320 x 240 that may not be smaller than
// 300 x 200; null when it never showed.
std::unique_ptr<QDialog> shownSizedDialog(QWidget *parent)
{
    std::unique_ptr<QDialog> dialog(new QDialog(parent, Qt::FramelessWindowHint));
    dialog->setMinimumSize(300, 200);
    dialog->resize(320, 240);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()) || !dialog->windowHandle())
        return nullptr;
    return dialog;
}

} // namespace

Q_DECLARE_METATYPE(DialogFactory)
Q_DECLARE_METATYPE(Parent)

class tst_DialogPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensCentredOverItsWindowWithTitle_data();
    void opensCentredOverItsWindowWithTitle();
    void placedAgainWhenShownAgainUnlessDragged();
    void windowsPlacedByTheirCodeKeepTheirPlace();
    void withoutAnyWindowTheScreenCentre();
    void sizesTheWindowSystemPassesOn_data();
    void sizesTheWindowSystemPassesOn();
    void neverMovedOrSizedUnderAPress_data();
    void neverMovedOrSizedUnderAPress();
    void framelessNameDialogShowsItsTitle();
    void framelessPromptShowsItsTitle();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<QWidget> m_owner;
    QWidget *m_page = nullptr;
};

void tst_DialogPlacement::initTestCase()
{
    DialogPlacement::install(qApp);
}

void tst_DialogPlacement::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    // A window away from the screen's corner and centre, as the main window
    // the operator moved (the offscreen screen is 800 x 600).
    m_owner = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    m_owner->setWindowTitle(QStringLiteral("owner"));
    m_owner->setGeometry(40, 40, 600, 500);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(m_owner->geometry()));
    m_page = new QWidget(m_owner.get());
    m_page->setGeometry(40, 40, 300, 300);
    m_owner->show();
    m_owner->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_owner.get());
}

void tst_DialogPlacement::cleanup()
{
    DialogPlacement::setMainWindow(nullptr);
    m_owner.reset();
    m_page = nullptr;
    m_dir.reset();
}

void tst_DialogPlacement::opensCentredOverItsWindowWithTitle_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<Parent>("parent");

    QTest::newRow("message box asked by a page") << DialogFactory([](QWidget *page) -> QWidget * {
        return ZMessageBox::create(QStringLiteral("Saved."), ZMessageBox::Ok, QString(), 0,
                                   ZMessageBox::ownerWindow(page));
    }) << Parent::Page;
    QTest::newRow("message box asked by nobody (face pages)") << DialogFactory([](QWidget *) -> QWidget * {
        return ZMessageBox::create(QStringLiteral("FaceLib name can't be empty"), ZMessageBox::Ok, QString(), 0,
                                   ZMessageBox::ownerWindow(nullptr));
    }) << Parent::None;
    QTest::newRow("small dialog of the kit") << DialogFactory([](QWidget *page) -> QWidget * {
        auto *pop = new ShadowPop(page);
        pop->resize(420, 300);
        pop->setTitle(QStringLiteral("Add FaceLib"));
        return pop;
    }) << Parent::Page;
    QTest::newRow("save-view name dialog") << DialogFactory([](QWidget *) -> QWidget * {
        // As the live page asks for the name: no parent, application-modal.
        auto *dialog = new AddViewWidget;
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setViewName(QStringLiteral("View Plan_00001"));
        return dialog;
    }) << Parent::None;
    QTest::newRow("sub-station user dialog") << DialogFactory([](QWidget *page) -> QWidget * {
        return new SlaveSetAddUserWidget(page);
    }) << Parent::Page;
    QTest::newRow("guest editor") << DialogFactory([](QWidget *) -> QWidget * {
        return new GuestEditWindow;
    }) << Parent::None;
    QTest::newRow("guest picture") << DialogFactory([](QWidget *) -> QWidget * {
        return new Picwindow;
    }) << Parent::None;
    QTest::newRow("manual pass register") << DialogFactory([](QWidget *) -> QWidget * {
        auto *dialog = new AccessRegisterWidget;
        dialog->setWindowModality(Qt::ApplicationModal);
        return dialog;
    }) << Parent::None;
    QTest::newRow("configuration import's password prompt") << DialogFactory([](QWidget *page) -> QWidget * {
        return new PasswordConfirmDialog(page);
    }) << Parent::Page;
    QTest::newRow("refuse pass") << DialogFactory([](QWidget *) -> QWidget * {
        auto *dialog = new RefuseAccessWidget;
        dialog->setWindowModality(Qt::ApplicationModal);
        return dialog;
    }) << Parent::None;
}

void tst_DialogPlacement::opensCentredOverItsWindowWithTitle()
{
    QFETCH(DialogFactory, make);
    QFETCH(Parent, parent);

    QPointer<QWidget> dialog = make(m_page);
    QVERIFY(dialog);
    std::unique_ptr<QWidget> owned(parent == Parent::None ? dialog.data() : nullptr);
    auto closeIt = qScopeGuard([&dialog] {
        if (dialog)
            dialog->hide();
    });
    dialog->show();

    const QPoint want = m_owner->frameGeometry().center();
    const QPoint got = dialog->frameGeometry().center();
    QVERIFY2((got - want).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre at (%1,%2), its window's at (%3,%4)")
                            .arg(got.x()).arg(got.y()).arg(want.x()).arg(want.y())));
    QVERIFY2(!dialog->windowTitle().isEmpty(), "the dialog has no title");
    // A window without the system's frame shows its title itself: in a label
    // of its own, or drawn where the title band is.
    if (dialog->windowFlags() & Qt::FramelessWindowHint) {
        const QString title = dialog->windowTitle();
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        const bool inALabel = std::any_of(labels.cbegin(), labels.cend(), [&title](const QLabel *label) {
            // The kit's badge paints its caption; the base label's text stays empty.
            const auto *badge = qobject_cast<const Label *>(label);
            const QString text = badge ? badge->caption() : label->text();
            return label->isVisible() && text.trimmed() == title.trimmed();
        });
        if (inALabel)
            return;
        const QImage shown = dialog->grab().toImage();
        dialog->setWindowTitle(title + QStringLiteral(" (changed)"));
        const QImage changed = dialog->grab().toImage();
        dialog->setWindowTitle(title);
        QVERIFY2(shown != changed, qPrintable(QStringLiteral("the title \"%1\" is nowhere on the dialog").arg(title)));
    }
}

// A dialog shown again opens over its window again, wherever its window went
// meanwhile; one the operator dragged stays where it was dragged to.
void tst_DialogPlacement::placedAgainWhenShownAgainUnlessDragged()
{
    auto *pop = new ShadowPop(m_page);
    pop->setTitle(QStringLiteral("Add FaceLib"));
    pop->resize(300, 200);
    pop->show();
    pop->hide();
    m_owner->move(100, 80);
    pop->show();
    QCOMPARE(pop->frameGeometry().center(), m_owner->frameGeometry().center());

    pop->move(20, 30); // the operator's drag
    pop->hide();
    pop->show();
    QCOMPARE(pop->pos(), QPoint(20, 30));
}

// The organisation name pop-up opens where the operator clicked.
void tst_DialogPlacement::windowsPlacedByTheirCodeKeepTheirPlace()
{
    std::unique_ptr<Popwindow> popup(new Popwindow);
    popup->move(620, 410);
    popup->show();
    QCOMPARE(popup->pos(), QPoint(620, 410));
    popup->hide();
}

// No window to belong to: the middle of the screen, never its corner; with a
// main window, over the main window.
void tst_DialogPlacement::withoutAnyWindowTheScreenCentre()
{
    m_owner->hide();
    std::unique_ptr<QWidget> dialog(new AddViewWidget);
    dialog->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((dialog->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    dialog->hide();

    m_owner->show();
    DialogPlacement::setMainWindow(m_owner.get());
    QApplication::setActiveWindow(nullptr);
    dialog->show();
    QCOMPARE(dialog->frameGeometry().center(), m_owner->frameGeometry().center());
    dialog->hide();
}

// A window manager under load can pass on an empty frame's 1x1 size long
// after it confirmed a dialog's place, also after the place stopped being
// asked for again: the dialog stood whole, but was believed 1x1, and boxes
// asked over it opened from that belief. Sizes an operator can give it
// through the frame stay.
void tst_DialogPlacement::sizesTheWindowSystemPassesOn_data()
{
    QTest::addColumn<QVector<QRect>>("passedOn");
    QTest::addColumn<QSize>("want");

    const QRect empty(QPoint(), QSize(1, 1));
    QTest::newRow("1x1 after the place was settled") << QVector<QRect>{empty} << QSize(320, 240);
    QTest::newRow("1x1 twice") << QVector<QRect>{empty, empty} << QSize(320, 240);
    QTest::newRow("1x1 at another place") << QVector<QRect>{QRect(5, 5, 1, 1)} << QSize(320, 240);
    QTest::newRow("under its least width") << QVector<QRect>{QRect(QPoint(), QSize(299, 240))} << QSize(320, 240);
    QTest::newRow("an operator's larger size") << QVector<QRect>{QRect(QPoint(), QSize(400, 300))} << QSize(400, 300);
    QTest::newRow("an operator's smallest size") << QVector<QRect>{QRect(QPoint(), QSize(300, 200))} << QSize(300, 200);
}

void tst_DialogPlacement::sizesTheWindowSystemPassesOn()
{
    QFETCH(QVector<QRect>, passedOn);
    QFETCH(QSize, want);

    std::unique_ptr<QDialog> dialog = shownSizedDialog(m_page);
    QVERIFY(dialog);
    QWindow *window = dialog->windowHandle();
    // A window manager that keeps a place of its own for the dialog has it
    // after a few answers: from then on the dialog no longer asks for its
    // place (as once the window manager confirmed it).
    const QPoint given = dialog->pos();
    for (int news = 0; news < 10 && dialog->pos() == given; ++news) {
        window->setGeometry(QRect(given + QPoint(5, 5), window->geometry().size()));
        QCoreApplication::processEvents();
    }
    QCOMPARE(dialog->pos(), given + QPoint(5, 5));
    const QPoint placed = dialog->pos();
    // The window system's news, each as a geometry change of the shown window
    // (a point at the origin stands for where the dialog stands).
    for (QRect news : passedOn) {
        if (news.topLeft().isNull())
            news.moveTopLeft(window->geometry().topLeft());
        window->setGeometry(news);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(dialog->size(), want);
    QTRY_COMPARE(window->geometry().size(), want);
    // Asked again for its size, it stays where it stands.
    if (std::all_of(passedOn.cbegin(), passedOn.cend(), [](const QRect &news) { return news.topLeft().isNull(); }))
        QCOMPARE(dialog->pos(), placed);
}

// A window moved or sized while a button is held on it takes the release at
// another spot of itself than the press, so the button pressed never clicks:
// the window system's news that comes then is left as it is.
void tst_DialogPlacement::neverMovedOrSizedUnderAPress_data()
{
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QSize>("size");

    QTest::newRow("moved elsewhere") << QPoint(5, 5) << QSize(320, 240);
    QTest::newRow("an empty frame's size") << QPoint() << QSize(1, 1);
    QTest::newRow("moved with an empty frame's size") << QPoint(5, 5) << QSize(1, 1);
}

void tst_DialogPlacement::neverMovedOrSizedUnderAPress()
{
    QFETCH(QPoint, shift);
    QFETCH(QSize, size);

    std::unique_ptr<QDialog> dialog = shownSizedDialog(m_page);
    QVERIFY(dialog);
    QWindow *window = dialog->windowHandle();
    const QRect given(window->geometry().topLeft() + shift, size);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    auto release = qScopeGuard([window] { QTest::mouseRelease(window, Qt::LeftButton); });
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    window->setGeometry(given);
    QCoreApplication::processEvents();
    QCOMPARE(window->geometry(), given);
    QCOMPARE(dialog->geometry(), given);
}

// The save-view name dialog has no title bar of its own: its title is drawn
// in its top band, where the operator looks for it.
void tst_DialogPlacement::framelessNameDialogShowsItsTitle()
{
    AddViewWidget dialog;
    const auto band = [&dialog] {
        return dialog.grab().toImage().copy(QRect(4, 4, dialog.width() - 8, 20));
    };
    dialog.setWindowTitle(QString());
    const QImage untitled = band();
    dialog.setWindowTitle(QStringLiteral("save view"));
    const QImage titled = band();
    QVERIFY2(titled != untitled, "the title band looks the same with and without a title");
    int dark = 0;
    for (int y = 0; y < titled.height(); ++y) {
        for (int x = 0; x < titled.width(); ++x)
            dark += qGray(titled.pixel(x, y)) < 128;
    }
    QVERIFY2(dark > 20, qPrintable(QStringLiteral("%1 dark pixels in the title band").arg(dark)));
}

// The password prompt before a configuration import has no title bar: its
// title stands in a band at its top, above the prompt, and follows the title.
void tst_DialogPlacement::framelessPromptShowsItsTitle()
{
    PasswordConfirmDialog dialog(m_page);
    dialog.show();
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!dialog.windowTitle().isEmpty());
    const auto titleBand = [&dialog]() -> QLabel * {
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->isVisible() && label->text() == dialog.windowTitle() && label->y() < 40)
                return label;
        }
        return nullptr;
    };
    QVERIFY2(titleBand(), "no band shows the title");
    dialog.setWindowTitle(QStringLiteral("Confirm import"));
    QVERIFY2(titleBand(), "the band keeps the old title");
    dialog.hide();
}

TAVREX_TEST_MAIN(tst_DialogPlacement)
#include "tst_dialogplacement.moc"
