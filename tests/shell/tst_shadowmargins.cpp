// The frameless windows that draw a soft shadow in a margin around their
// body. Without a compositor an X server shows a translucent window's colours
// with the alpha dropped, so a see-through margin shows as a black band: there
// the windows are opaque with a plain frame, their content where it was.
// The translucent windows without a margin (a picture, an outline over video,
// a column of buttons) are cut to what they draw instead.

#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "Compositor.h"
#include "CustomSplitWidget.h"
#include "EditorDialog.h"
#include "ExportConfigWidget.h"
#include "GuestEditWindow.h"
#include "LinkPtzVideoWidget.h"
#include "NVDConfigWidget.h"
#include "PlayVideoWidget.h"
#include "PlaybackWidget.h"
#include "RotateWidget.h"
#include "SelectTimeWidget.h"
#include "ServiceLifetime.h"
#include "ShadowMargin.h"
#include "SkinChooseWidget.h"
#include "SlaveSetAddUserWidget.h"
#include "TempWorkDir.h"
#include "TestMain.h"
#include "Theme.h"
#include "TvWallTaskCopyWidget.h"
#include "VideoKeepToWidget.h"
#include "WindowSplitWidget.h"
#include "lockscreen.h"

#include <QLabel>
#include <QMargins>
#include <QMovie>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<QWidget *()>;

struct ShadowWindow
{
    const char *name;
    Factory make;
    QMargins margin; // the shadow's width on each side
};

const QMargins kSoft(5, 3, 5, 7);
const QMargins kPanel(5, 5, 5, 5);

QList<ShadowWindow> shadowWindows()
{
    return {
        {"device editor", [] {
             auto *editor = new AddDevicePage;
             editor->setDeviceType(1);
             editor->setMode(DeviceEditDialog::ModifyMode, 0);
             return editor;
         }, kPanel},
        {"gate device editor", [] {
             auto *editor = new AddGateGuard;
             editor->setMode(DeviceEditDialog::AddMode, 0);
             return editor;
         }, kPanel},
        {"configuration import", [] { return new ExportConfigWidget; }, kSoft},
        {"user editor", [] { return new EditorDialog; }, kSoft},
        {"guest editor", [] { return new GuestEditWindow; }, kSoft},
        {"sub-station user", [] { return new SlaveSetAddUserWidget; }, kPanel},
        {"skin chooser", [] { return new SkinChooseWidget; }, kSoft},
        {"lock screen, unfolded", [] {
             auto *lock = new lockscreen;
             lock->show();
             QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, QPoint(48, 48));
             return lock;
         }, kSoft},
        {"TV-wall task copy", [] { return new TvWallTaskCopyWidget; }, kSoft},
        {"decoder configuration", [] { return new NVDConfigWidget; }, kSoft},
        {"schedule time", [] { return new SelectTimeWidget; }, kSoft},
        {"custom split", [] { return new CustomSplitWidget; }, kSoft},
        {"kept videos", [] { return new VideoKeepToWidget; }, kSoft},
    };
}

// What an X server without a compositor puts on the screen: the stored
// (premultiplied) colour, its alpha ignored.
QImage asShownWithoutCompositor(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString at(const QPoint &p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// The widgets inside the window, each with its place in the window.
QList<QPair<QString, QRect>> content(const QWidget *window)
{
    QList<QPair<QString, QRect>> places;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isVisibleTo(window))
            places.append({QString::fromLatin1(child->metaObject()->className()) + QLatin1Char('/') + child->objectName(),
                           QRect(child->mapTo(window, QPoint(0, 0)), child->size())});
    }
    return places;
}

// A see-through window and what owns it (a surface owns its overlay).
struct Shown
{
    std::unique_ptr<QObject> owner;
    QWidget *window;
};

struct SeeThroughWindow
{
    const char *name;
    std::function<Shown()> show;
};

// A left-button drag on a surface that shows its outline in a window of its own.
void dragOn(QWidget *surface, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
}

Shown zoomOutline(const QPoint &to)
{
    auto surface = std::make_unique<PlayVideoWidget>();
    surface->resize(400, 300);
    surface->show();
    surface->setVideoActive(true);
    surface->setZoomMode(true);
    dragOn(surface.get(), QPoint(40, 30), to);
    QWidget *overlay = surface->overlay();
    return {std::move(surface), overlay};
}

QList<SeeThroughWindow> seeThroughWindows()
{
    return {
        {"lock screen, folded", [] {
             auto lock = std::make_unique<lockscreen>();
             lock->show();
             QWidget *window = lock.get();
             return Shown{std::move(lock), window};
         }},
        {"live video zoom outline", [] { return zoomOutline(QPoint(240, 180)); }},
        {"PTZ link outline", [] {
             auto surface = std::make_unique<LinkPtzVideoWidget>();
             surface->resize(400, 300);
             surface->show();
             dragOn(surface.get(), QPoint(40, 30), QPoint(240, 180));
             QWidget *overlay = surface->overlay();
             return Shown{std::move(surface), overlay};
         }},
        {"split chooser", [] {
             auto chooser = std::make_unique<WindowSplitWidget>();
             chooser->show();
             QWidget *window = chooser.get();
             return Shown{std::move(chooser), window};
         }},
        {"playback busy loop", [] {
             auto page = std::make_unique<PlaybackWidget>();
             QLabel *busy = page->busyIndicator();
             busy->movie()->start();
             busy->show();
             return Shown{std::move(page), static_cast<QWidget *>(busy)};
         }},
        {"map rotation", [] {
             auto rotate = std::make_unique<RotateWidget>();
             rotate->show();
             QWidget *window = rotate.get();
             return Shown{std::move(rotate), window};
         }},
    };
}

// The pixels an X server shows of the window: its mask, or all of it.
QRegion shownPart(const QWidget *window)
{
    return window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
}

// The rectangles of the visible widgets inside the window: they keep taking
// clicks, so they are shown whole.
QRegion childRects(const QWidget *window)
{
    QRegion all;
    for (const QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(window))
            all += child->geometry();
    }
    return all;
}

class Answer
{
public:
    explicit Answer(bool running)
        : m_previous(Compositor::setAnswer([this] { return m_running; }))
        , m_running(running)
    {
    }
    ~Answer() { Compositor::setAnswer(m_previous); }
    void set(bool running) { m_running = running; }

private:
    Compositor::Answer m_previous;
    bool m_running;
};

} // namespace

class tst_ShadowMargins : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void withoutCompositorTheMarginIsAPlainFrame_data();
    void withoutCompositorTheMarginIsAPlainFrame();
    void withCompositorTheShadowIsKept_data();
    void withCompositorTheShadowIsKept();
    void compositorIsAskedAgainWhenShown();
    void withoutCompositorSeeThroughPartsAreCut_data();
    void withoutCompositorSeeThroughPartsAreCut();
    void withCompositorSeeThroughPartsStay_data();
    void withCompositorSeeThroughPartsStay();
    void cutFollowsTheWindow();
    void platformsWithoutADesktopCountAsNone();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ShadowMargins::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
}

void tst_ShadowMargins::cleanup()
{
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

void tst_ShadowMargins::withoutCompositorTheMarginIsAPlainFrame_data()
{
    QTest::addColumn<int>("index");
    const QList<ShadowWindow> windows = shadowWindows();
    for (int i = 0; i < windows.size(); ++i)
        QTest::newRow(windows.at(i).name) << i;
}

void tst_ShadowMargins::withoutCompositorTheMarginIsAPlainFrame()
{
    QFETCH(int, index);
    const ShadowWindow shadowed = shadowWindows().at(index);
    const Factory &make = shadowed.make;
    const QMargins &margin = shadowed.margin;

    QList<QPair<QString, QRect>> composited;
    {
        Answer running(true);
        std::unique_ptr<QWidget> window(make());
        window->show();
        composited = content(window.get());
    }

    Answer none(false);
    std::unique_ptr<QWidget> window(make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage seen = asShownWithoutCompositor(window.get());
    const QRect all = seen.rect();
    const QRect body = all.marginsRemoved(margin);
    const QColor frame = ShadowMargin::frameColour();
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QPoint p(x, y);
            if (body.contains(p))
                continue;
            const QRgb pixel = seen.pixel(p);
            // A window's own drawing may reach into the margin (a coloured
            // line); what the margin must not show is the black of a
            // see-through pixel or of a shadow without its alpha.
            QVERIFY2(qGray(pixel) >= 64, qPrintable(QStringLiteral("dark margin at %1: %2")
                                                          .arg(at(p), QColor(pixel).name(QColor::HexArgb))));
            const bool outermost = x == 0 || y == 0 || x == all.right() || y == all.bottom();
            if (outermost)
                QVERIFY2(QColor(pixel) == frame, qPrintable(QStringLiteral("frame at %1 is %2")
                                                                  .arg(at(p), QColor(pixel).name(QColor::HexArgb))));
        }
    }
    QVERIFY(!window->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(content(window.get()), composited);
}

void tst_ShadowMargins::withCompositorTheShadowIsKept_data()
{
    withoutCompositorTheMarginIsAPlainFrame_data();
}

void tst_ShadowMargins::withCompositorTheShadowIsKept()
{
    QFETCH(int, index);
    const ShadowWindow shadowed = shadowWindows().at(index);
    const Factory &make = shadowed.make;
    const QMargins &margin = shadowed.margin;

    Answer running(true);
    std::unique_ptr<QWidget> window(make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    const QImage image = window->grab().toImage();
    // The shadow fades out: the outermost pixel of the left edge lets more
    // of what lies under the window through than the one inside it.
    const int y = image.height() / 2;
    const int outer = qAlpha(image.pixel(0, y));
    const int inner = qAlpha(image.pixel(margin.left() - 1, y));
    QVERIFY2(outer < 255 && outer < inner, qPrintable(QStringLiteral("alpha %1 outside, %2 inside").arg(outer).arg(inner)));
    QCOMPARE(qAlpha(image.pixel(0, 0)) < 255, true);
}

// A compositor can start or stop while the client runs: a window shown again
// follows it as far as its native window allows.
void tst_ShadowMargins::compositorIsAskedAgainWhenShown()
{
    Answer answer(true);
    ExportConfigWidget dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    dialog.hide();

    answer.set(false);
    dialog.show();
    QImage seen = asShownWithoutCompositor(&dialog);
    QCOMPARE(QColor(seen.pixel(0, seen.height() / 2)), ShadowMargin::frameColour());
    QCOMPARE(QColor(seen.pixel(2, seen.height() / 2)), QColor(Qt::white));
    dialog.hide();

    // Made opaque, the window cannot show the shadow; it keeps its frame.
    EditorDialog editor;
    editor.show();
    QVERIFY(!editor.testAttribute(Qt::WA_TranslucentBackground));
    editor.hide();
    answer.set(true);
    editor.show();
    seen = asShownWithoutCompositor(&editor);
    QCOMPARE(QColor(seen.pixel(0, seen.height() / 2)), ShadowMargin::frameColour());

    answer.set(true);
    dialog.show();
    seen = dialog.grab().toImage();
    QVERIFY(qAlpha(seen.pixel(0, 0)) < 255);
}

void tst_ShadowMargins::withoutCompositorSeeThroughPartsAreCut_data()
{
    QTest::addColumn<int>("index");
    const QList<SeeThroughWindow> windows = seeThroughWindows();
    for (int i = 0; i < windows.size(); ++i)
        QTest::newRow(windows.at(i).name) << i;
}

// Without a compositor a pixel shows its colour with the alpha dropped: one
// less than half opaque that is not cut away shows near black, and one made
// opaque shows the window's background where it meant to be see-through.
void tst_ShadowMargins::withoutCompositorSeeThroughPartsAreCut()
{
    QFETCH(int, index);
    QImage meant;
    {
        Answer running(true);
        const Shown shown = seeThroughWindows().at(index).show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.window));
        meant = shown.window->grab().toImage();
    }

    Answer none(false);
    const Shown shown = seeThroughWindows().at(index).show();
    QWidget *window = shown.window;
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage seen = asShownWithoutCompositor(window);
    QCOMPARE(seen.size(), meant.size());
    const QRegion part = shownPart(window);
    const QRegion clickable = childRects(window);
    int drawn = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QPoint p(x, y);
            if (!part.contains(p))
                continue;
            ++drawn;
            const QRgb pixel = seen.pixel(p);
            const bool kept = qAlpha(meant.pixel(p)) >= 128 || clickable.contains(p);
            QVERIFY2(qAlpha(pixel) >= 128 && kept,
                     qPrintable(QStringLiteral("see-through pixel shown at %1: %2")
                                    .arg(at(p), QColor(pixel).name(QColor::HexArgb))));
        }
    }
    // What it draws stays.
    QVERIFY2(drawn > 0, "nothing of the window is shown");
}

void tst_ShadowMargins::withCompositorSeeThroughPartsStay_data()
{
    withoutCompositorSeeThroughPartsAreCut_data();
}

void tst_ShadowMargins::withCompositorSeeThroughPartsStay()
{
    QFETCH(int, index);
    Answer running(true);
    const Shown shown = seeThroughWindows().at(index).show();
    QWidget *window = shown.window;
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(window->mask().isEmpty());
    const QImage image = window->grab().toImage();
    bool seeThrough = false;
    for (int y = 0; y < image.height() && !seeThrough; ++y) {
        for (int x = 0; x < image.width() && !seeThrough; ++x)
            seeThrough = qAlpha(image.pixel(x, y)) == 0;
    }
    QVERIFY(seeThrough);
}

// The cut is taken again as the outline grows, and dropped when a compositor
// runs by the next showing.
void tst_ShadowMargins::cutFollowsTheWindow()
{
    Answer answer(false);
    Shown shown = zoomOutline(QPoint(140, 100));
    auto *surface = static_cast<PlayVideoWidget *>(shown.owner.get());
    QWidget *overlay = shown.window;
    QVERIFY(QTest::qWaitForWindowExposed(overlay));
    QCOMPARE(overlay->size(), QSize(101, 71));
    QVERIFY(overlay->mask().contains(QPoint(100, 70)));
    QVERIFY(!overlay->mask().contains(QPoint(50, 35)));

    QMouseEvent move(QEvent::MouseMove, QPoint(340, 250), surface->mapToGlobal(QPoint(340, 250)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QCOMPARE(overlay->size(), QSize(301, 221));
    QTRY_VERIFY(overlay->mask().contains(QPoint(300, 220)));
    QVERIFY(!overlay->mask().contains(QPoint(100, 70)));

    overlay->hide();
    answer.set(true);
    overlay->show();
    QVERIFY(overlay->mask().isEmpty());
}

void tst_ShadowMargins::platformsWithoutADesktopCountAsNone()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const auto restore = qScopeGuard([previous = Compositor::setAnswer({})]() { Compositor::setAnswer(previous); });
    QVERIFY(!Compositor::isRunning());
}

TAVREX_TEST_MAIN(tst_ShadowMargins)
#include "tst_shadowmargins.moc"
