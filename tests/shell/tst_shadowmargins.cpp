// The frameless windows that draw a soft shadow in a margin around their
// body. Without a compositor an X server shows a translucent window's colours
// with the alpha dropped, so a see-through margin shows as a black band: there
// the windows are opaque with a plain frame, their content where it was.

#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "Compositor.h"
#include "CustomSplitWidget.h"
#include "EditorDialog.h"
#include "ExportConfigWidget.h"
#include "GuestEditWindow.h"
#include "NVDConfigWidget.h"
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
#include "lockscreen.h"

#include <QMargins>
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

void tst_ShadowMargins::platformsWithoutADesktopCountAsNone()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const auto restore = qScopeGuard([previous = Compositor::setAnswer({})]() { Compositor::setAnswer(previous); });
    QVERIFY(!Compositor::isRunning());
}

TAVREX_TEST_MAIN(tst_ShadowMargins)
#include "tst_shadowmargins.moc"
