// The branding file, the skin in use and the default file shipped with the client.
#include "GlobalDataCenter.h"
#include "OutsidePictures.h"
#include "PictureProbe.h"
#include "PicturesLoading.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

using Values = QMap<QString, QVariant>;

// Adds the given keys to Theme/tc.ini under the current directory. Keys already in the file and
// absent from the map stay as they are. The QSettings object writes the file when it is destroyed
// at the end of the function, so call this before the first Theme::instance() that should see the
// values.
void writeThemeIni(const Values &values)
{
    // mkpath() also succeeds when the folder is already there, so a test may write the file twice.
    QDir().mkpath(QStringLiteral("Theme"));
    QSettings ini(QStringLiteral("Theme/tc.ini"), QSettings::IniFormat);
    // Set before any key is touched. Without a codec QSettings writes non-ASCII text, such as the
    // Chinese title, as escape sequences instead of UTF-8.
    ini.setIniCodec("UTF-8");
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        ini.setValue(it.key(), it.value());
}

// Saves a skin choice in the client's configuration, as if left by an earlier run. Theme has to be
// created after this call to start with that skin.
void writeSkinPath(const QString &path)
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("skin/skinPath"), path);
}

} // namespace

// Each test, and each row of a data-driven test, gets its own work folder and its own Theme. The
// usual order is to write the pictures, then the ini file, then call Theme::instance(); a test
// that rewrites the file has to release the Theme in between.
class tst_Theme : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsEveryKey();
    void fontWeight_data();
    void fontWeight();
    void loginLogoRect_data();
    void loginLogoRect();
    void missingFileLeavesEmptyValues();
    void skinAtStart_data();
    void skinAtStart();
    void setSkinPathEmitsAndFallsBack();
    void skinIsKeptNoLargerThanTheScreens();
    void skinLogoFallsBackToTheLogo();
    void skinPixmapFollowsTheMainWindow();
    void installsTheDefaultFileOnce();

private:
    // Held by pointer so that init() can make a new folder and cleanup() can drop it around every
    // test.
    std::unique_ptr<TempWorkDir> m_dir;
};

// QtTest calls this before each test function and each data row. If the check fails, the test
// function that follows is not run.
void tst_Theme::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
}

// Runs after failed tests too. Both singletons are released while the work folder still exists,
// and the next test creates them anew from its own files.
void tst_Theme::cleanup()
{
    Theme::release();
    GlobalDataCenter::release();
    m_dir.reset();
}

void tst_Theme::readsEveryKey()
{
    // The three pictures differ in size, so a getter that returned the wrong one would show up in
    // the size checks below.
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("logo.png"), QSize(138, 56), Qt::red));
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("left.png"), QSize(10, 8), Qt::green));
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("splash.png"), QSize(450, 260), Qt::blue));
    // Some keys are left out on purpose of the checks: the sub title's green and blue, the Chinese
    // splash picture and the centre piece of the progress bar have to come back as zero or null.
    writeThemeIni({{"MAIN_TITLE/string", QString::fromUtf8("视频监控")},
                   {"MAIN_TITLE/x", 30},
                   {"MAIN_TITLE/y", -4},
                   {"MAIN_TITLE/font", "Noto Sans"},
                   {"MAIN_TITLE/font_size", 26},
                   {"MAIN_TITLE/font_rgb_r", 1},
                   {"MAIN_TITLE/font_rgb_g", 2},
                   {"MAIN_TITLE/font_rgb_b", 3},
                   {"SUB_TITLE/string", "Operator client"},
                   {"SUB_TITLE/x", 32},
                   {"SUB_TITLE/y", 72},
                   {"SUB_TITLE/font_size", 13},
                   {"SUB_TITLE/font_rgb_r", 200},
                   {"string/version", "V2.1"},
                   {"color/RGB_R", 33},
                   {"color/RGB_G", 98},
                   {"color/RGB_B", 160},
                   {"img/logo", "logo.png"},
                   {"img/progress_main_en", "splash.png"},
                   {"img/progress_bar_left", "left.png"},
                   {"loginwindow/logo", "login.png"}});

    const Theme *theme = Theme::instance();
    QCOMPARE(theme->mainTitle(), QString::fromUtf8("视频监控"));
    // The negative y has to survive: a title offset is not clamped to zero.
    QCOMPARE(theme->mainTitlePos(), QPoint(30, -4));
    // QFont::family() returns the name that was asked for, so this holds on machines where the
    // font is not installed.
    QCOMPARE(theme->mainTitleFont().family(), QStringLiteral("Noto Sans"));
    // font_size counts pixels. A font set up in points would return -1 from pixelSize().
    QCOMPARE(theme->mainTitleFont().pixelSize(), 26);
    QCOMPARE(theme->mainTitleColor(), QColor(1, 2, 3));
    QCOMPARE(theme->subTitle(), QStringLiteral("Operator client"));
    QCOMPARE(theme->subTitlePos(), QPoint(32, 72));
    QCOMPARE(theme->subTitleFont().pixelSize(), 13);
    // Only the red part is in the file; the two missing parts count as 0.
    QCOMPARE(theme->subTitleColor(), QColor(200, 0, 0));
    QCOMPARE(theme->version(), QStringLiteral("V2.1"));
    QCOMPARE(theme->themeColor(), QColor(33, 98, 160));
    QCOMPARE(Theme::instance()->logo(true).size(), QSize(138, 56));
    QCOMPARE(theme->progressMainEn().size(), QSize(450, 260));
    // A missing Chinese splash picture stays null and does not borrow the English one.
    QVERIFY(theme->progressMainZhCN().isNull());
    QCOMPARE(theme->progressBarLeft().size(), QSize(10, 8));
    QVERIFY(theme->progressBarCenter().isNull());
    // No login.png was written, so the getter hands out the path text from the file without
    // needing the picture.
    QCOMPARE(theme->loginLogoPath(), QStringLiteral("login.png"));
}

// Weights are on the Qt 5 scale, where 75 is QFont::Bold and 50 is QFont::Normal. The row with 2
// shows that only the value 1 means bold, not any number other than zero.
void tst_Theme::fontWeight_data()
{
    QTest::addColumn<QVariant>("bold");
    QTest::addColumn<int>("weight");
    QTest::newRow("1 is bold") << QVariant(1) << 75;
    QTest::newRow("2 is normal") << QVariant(2) << 50;
    QTest::newRow("0 is normal") << QVariant(0) << 50;
    // An invalid QVariant tells the test to leave the key out of the file.
    QTest::newRow("missing is normal") << QVariant() << 50;
}

void tst_Theme::fontWeight()
{
    QFETCH(QVariant, bold);
    QFETCH(int, weight);
    // The title is written in every row, so even the row without font_bold has an ini file and
    // tests a missing key, not a missing file.
    Values values{{"MAIN_TITLE/string", "x"}};
    if (bold.isValid()) {
        values.insert(QStringLiteral("MAIN_TITLE/font_bold"), bold);
        values.insert(QStringLiteral("SUB_TITLE/font_bold"), bold);
    }
    writeThemeIni(values);
    QCOMPARE(Theme::instance()->mainTitleFont().weight(), weight);
    QCOMPARE(Theme::instance()->subTitleFont().weight(), weight);
}

void tst_Theme::loginLogoRect_data()
{
    // Values is the same type as QVariantMap, which Qt already knows, so it can be a column
    // without being registered.
    QTest::addColumn<Values>("values");
    QTest::addColumn<QRect>("rect");
    // Corners in a QRect are inclusive: x runs from 10 to 10 + 100 - 1 = 109 and y from 20 to 20 +
    // 50 - 1 = 69.
    QTest::newRow("10,20 100x50") << Values{{"loginwindow/logo_x", 10}, {"loginwindow/logo_y", 20},
                                            {"loginwindow/logo_w", 100}, {"loginwindow/logo_h", 50}}
                                  << QRect(QPoint(10, 20), QPoint(109, 69));
    // Missing numbers count as 0, and a width and height of 0 put the bottom right corner at 0 - 1
    // = -1. The rectangle is null, not one pixel large.
    QTest::newRow("missing keys") << Values{{"loginwindow/logo", "a.png"}} << QRect(QPoint(0, 0), QPoint(-1, -1));
}

void tst_Theme::loginLogoRect()
{
    QFETCH(Values, values);
    QFETCH(QRect, rect);
    writeThemeIni(values);
    QCOMPARE(Theme::instance()->loginLogoRect(), rect);
}

// Nothing is written first, so the Theme is made in a folder without tc.ini. It has to come up
// with usable empty values instead of failing.
void tst_Theme::missingFileLeavesEmptyValues()
{
    const Theme *theme = Theme::instance();
    QVERIFY(theme->mainTitle().isEmpty());
    QVERIFY(theme->subTitle().isEmpty());
    QVERIFY(theme->version().isEmpty());
    QCOMPARE(theme->mainTitlePos(), QPoint(0, 0));
    // A valid black is expected. A default-constructed QColor is invalid and would not compare
    // equal to it.
    QCOMPARE(theme->themeColor(), QColor(0, 0, 0));
    QCOMPARE(theme->mainTitleColor(), QColor(0, 0, 0));
    QVERIFY(Theme::instance()->logo(true).isNull());
    QVERIFY(Theme::instance()->logo(false).isNull());
    QVERIFY(theme->progressBarRight().isNull());
    QVERIFY(theme->loginLogoPath().isEmpty());
    // With no saved skin the built-in look is in use, which has neither a path nor a picture.
    QVERIFY(theme->isDefaultSkin());
    QVERIFY(theme->skinPath().isEmpty());
    QVERIFY(theme->skinPixmap(false).isNull());
}

void tst_Theme::skinAtStart_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QString>("skinPath");
    // A null string means that no skin is saved at all.
    QTest::newRow("not set") << QString() << true << QString();
    // Saving the default path gives the same state as saving nothing: the path reads back empty,
    // not as skin_1.
    QTest::newRow("built-in default") << QStringLiteral(":/skin/skin_1") << true << QString();
    QTest::newRow("built-in picture") << QStringLiteral(":/skin/skin_3") << false << QStringLiteral(":/skin/skin_3");
    QTest::newRow("own picture") << QStringLiteral("mine.png") << false << QStringLiteral("mine.png");
    // For the last three rows the saved picture cannot be used, and the theme ends up as if none
    // had been saved.
    QTest::newRow("missing file") << QStringLiteral("gone.png") << true << QString();
    QTest::newRow("own picture cut short") << QStringLiteral("cut.jpg") << true << QString();
    QTest::newRow("own picture whose last scan repeats") << QStringLiteral("slow.jpg") << true << QString();
}

void tst_Theme::skinAtStart()
{
    QFETCH(QString, saved);
    QFETCH(bool, isDefault);
    QFETCH(QString, skinPath);
    // Written in every row, though only the row that saves mine.png makes use of it.
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("mine.png"), QSize(64, 40), Qt::darkCyan));
    if (saved == QLatin1String("cut.jpg"))
        QVERIFY(OutsidePictures::write(saved, OutsidePictures::cutJpeg()));
    if (saved == QLatin1String("slow.jpg"))
        QVERIFY(OutsidePictures::write(saved, OutsidePictures::repeatedScansJpeg()));
    if (!saved.isNull())
        writeSkinPath(saved);
    // The built-in skin shows until a picture of the operator's is read.
    if (!saved.startsWith(QLatin1String(":/")))
        QVERIFY(Theme::instance()->isDefaultSkin());
    // A picture file is read in the background. The macro keeps the event loop running so that the
    // result can arrive, and goes on as soon as loading ends; 20 seconds is only the upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(Theme::instance()), 20000);
    QCOMPARE(Theme::instance()->isDefaultSkin(), isDefault);
    QCOMPARE(Theme::instance()->skinPath(), skinPath);
    // The picture is null exactly when the built-in skin is in use.
    QCOMPARE(Theme::instance()->skinPixmap(false).isNull(), isDefault);
}

// Every window shows the skin stretched over it.
void tst_Theme::skinIsKeptNoLargerThanTheScreens()
{
    QVERIFY(OutsidePictures::plain(QSize(4000, 3000)).save(QStringLiteral("large.jpg"), "JPEG"));
    Theme *theme = Theme::instance();
    theme->setSkinPath(QStringLiteral("large.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(theme), 20000);
    QVERIFY(!theme->isDefaultSkin());
    // The virtual size spans all screens of the desktop. On one of 1920x1080, for example, the
    // 4000x3000 picture becomes 1920x1440: the width fits exactly and the height sticks out,
    // keeping the proportions.
    const QSize screens = QGuiApplication::primaryScreen()->virtualSize();
    // Shown stretched: just large enough to cover the screens.
    QCOMPARE(theme->skinPixmap(false).size(), QSize(4000, 3000).scaled(screens, Qt::KeepAspectRatioByExpanding));
}

void tst_Theme::setSkinPathEmitsAndFallsBack()
{
    Theme *theme = Theme::instance();
    // The signal's argument is true when the built-in skin is now in use and false for a picture
    // skin.
    QSignalSpy spy(theme, &Theme::changedToDefaultSkin);

    theme->setSkinPath(QStringLiteral(":/skin/skin_2"));
    // A skin from the resources is applied before setSkinPath() returns, so there is nothing to
    // wait for here.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), false);
    QVERIFY(!theme->isDefaultSkin());
    const QSize skinSize = theme->skinPixmap(false).size();
    QVERIFY(!skinSize.isEmpty());

    // A picture that does not load selects the built-in skin; the theme still
    // knows the last picture it loaded.
    theme->setSkinPath(QStringLiteral("nothing-here.png"));
    // The file is looked up in the background, so the fallback is announced later, through the
    // event loop.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 20000);
    QCOMPARE(spy.last().at(0).toBool(), true);
    QVERIFY(theme->isDefaultSkin());
    // isDefaultSkin() and skinPath() now disagree by design of these checks: callers must ask
    // isDefaultSkin() for what is shown, since a path alone does not mean a picture skin.
    QCOMPARE(theme->skinPath(), QStringLiteral(":/skin/skin_2"));
    QCOMPARE(theme->skinPixmap(false).size(), skinSize);

    // Two calls in a row give two signals, one for the picture and one for the return to the
    // default, which brings the count from 2 to 4.
    theme->setSkinPath(QStringLiteral(":/skin/skin_4"));
    theme->setSkinPath(Theme::defaultSkinPath());
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.last().at(0).toBool(), true);
    QVERIFY(theme->isDefaultSkin());

    // Applying never saves.
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    QVERIFY(!config.contains(QStringLiteral("skin/skinPath")));
}

// logo(true) is the logo for the built-in skin and logo(false) the one for picture skins. Without
// an img/skinlogo key both give the same picture.
void tst_Theme::skinLogoFallsBackToTheLogo()
{
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("logo.png"), QSize(138, 56), Qt::red));
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("skinlogo.png"), QSize(120, 40), Qt::white));
    writeThemeIni({{"img/logo", "logo.png"}});
    QCOMPARE(Theme::instance()->logo(false).toImage(), Theme::instance()->logo(true).toImage());
    // The Theme in use was made from the first version of the file; it has to go before the second
    // version can take effect.
    Theme::release();

    writeThemeIni({{"img/logo", "logo.png"}, {"img/skinlogo", "skinlogo.png"}});
    QCOMPARE(Theme::instance()->logo(true).size(), QSize(138, 56));
    QCOMPARE(Theme::instance()->logo(false).size(), QSize(120, 40));
}

// With its argument true, skinPixmap() gives the skin at the size of the main window. While no
// window is set it gives the picture at its own size, and mapRectFromGlobal() returns the
// rectangle unchanged.
void tst_Theme::skinPixmapFollowsTheMainWindow()
{
    writeSkinPath(QStringLiteral(":/skin/skin_2"));
    Theme *theme = Theme::instance();
    const QSize picture = theme->skinPixmap(false).size();
    const QRect global(200, 100, 30, 20);
    QCOMPARE(theme->skinPixmap(true).size(), picture);
    QCOMPARE(theme->mapRectFromGlobal(global), global);

    {
        // Lives in a block of its own so that it is destroyed while the Theme still exists.
        QWidget window;
        window.setGeometry(50, 40, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        theme->setMainWindow(&window);
        QCOMPARE(theme->skinPixmap(true).size(), QSize(300, 200));
        QCOMPARE(theme->skinPixmap(false).size(), picture);
        const QRect mapped = theme->mapRectFromGlobal(global);
        // Compared with the window's own mapping, because a window manager may not put it exactly
        // at 50,40. If it does, 200,100 maps to 150,60. The size is not affected by the mapping.
        QCOMPARE(mapped.topLeft(), window.mapFromGlobal(global.topLeft()));
        QCOMPARE(mapped.size(), global.size());
    }
    // The window is gone: nothing is measured against a dangling pointer.
    QVERIFY(!theme->mainWindow());
    QCOMPARE(theme->skinPixmap(true).size(), picture);
}

void tst_Theme::installsTheDefaultFileOnce()
{
    // Makes sure that the file found below comes from the call under test.
    QVERIFY(!QFile::exists(QStringLiteral("Theme/tc.ini")));
    QVERIFY(Theme::installDefaultFile());
    QFileInfo file(QStringLiteral("Theme/tc.ini"));
    QVERIFY(file.exists());
    // The file is meant to be edited. A file taken out of the Qt resources with a plain
    // QFile::copy() would be read-only.
    QVERIFY(file.permissions() & QFile::WriteOwner);

    const Theme *theme = Theme::instance();
    QVERIFY(!theme->mainTitle().isEmpty());
    QVERIFY(!Theme::instance()->logo(true).isNull());
    QVERIFY(!theme->progressMainEn().isNull());
    QVERIFY(!theme->progressMainZhCN().isNull());
    // The three pieces of the progress bar share a height of 8, so they join up when drawn side by
    // side.
    QCOMPARE(theme->progressBarLeft().size(), QSize(10, 8));
    QCOMPARE(theme->progressBarCenter().size(), QSize(5, 8));
    QCOMPARE(theme->progressBarRight().size(), QSize(10, 8));
    // Black is what missing keys give, so any other colour proves that the shipped file sets one.
    QVERIFY(theme->themeColor() != QColor(0, 0, 0));
    Theme::release();

    // An edited file is never replaced.
    writeThemeIni({{"MAIN_TITLE/string", "Edited"}});
    // Finding a file already in place counts as success, so the call may be made at each start.
    QVERIFY(Theme::installDefaultFile());
    QCOMPARE(Theme::instance()->mainTitle(), QStringLiteral("Edited"));
}

// The class is declared in a .cpp file, so the code moc makes for it has to be included after the
// class, as the next line does.
TAVREX_TEST_MAIN(tst_Theme)
#include "tst_theme.moc"
