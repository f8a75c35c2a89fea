// The skin chooser: built-in and custom skins, preview, save and cancel,
// adding and deleting custom pictures.
#include "FileChooserAnswer.h"
#include "GlobalDataCenter.h"
#include "MessageBoxRecorder.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "PictureProbe.h"
#include "PicturesLoading.h"
#include "ReadingSign.h"
#include "SkinChooseWidget.h"
#include "SwappedFile.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"
#include "Legibility.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Runs the skin chooser against a new work directory for each test and checks four things after
// each step: the rows of its list, the skin the theme shows, the files in the skin folder and the
// saved setting. Pictures are read on workers, so a test starts a choice, lets settled() run the
// event loop until chooser and theme are both done, and only then looks at the result. Helpers
// answer the file dialog and record message boxes, so nothing waits for a person. Theme and
// GlobalDataCenter are shared by the whole process and are released after each test.
QString savedSkin()
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    return config.value(QStringLiteral("skin/skinPath")).toString();
}

// The QSettings object is gone when this returns, and its destructor writes the value out, so a
// chooser built afterwards finds it in the file.
void saveSkin(const QString &path)
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("skin/skinPath"), path);
}

QString skinFile(const QString &name)
{
    // absoluteFilePath() does not tidy the path: a name such as "../keep.png" keeps its "..",
    // which deletesOnlyInsideTheSkinFolder() relies on.
    return QDir(SkinChooseWidget::skinFolder()).absoluteFilePath(name);
}

QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->text();
    return all;
}

// The chooser has read the picture chosen, and the theme the skin applied.
bool settled(const SkinChooseWidget &chooser)
{
    // qWaitFor() runs the event loop while it polls, and the workers' answers need that loop to
    // arrive. It gives false after 20 seconds, so callers wrap the call in QVERIFY.
    return QTest::qWaitFor(
        [&chooser] { return !chooser.isReadingPicture() && !picturesLoading(Theme::instance()); }, 20000);
}

QStringList paths(const QListWidget *list)
{
    QStringList all;
    // Each row carries the path of its picture under Qt::UserRole; the visible text is only a
    // number that changes when rows are deleted.
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->data(Qt::UserRole).toString();
    return all;
}

// These take rows 0 to 3, so the first custom skin is at row 4 throughout the tests.
const QStringList kBuiltIn{"default skin 1", "default skin 2", "default skin 3", "default skin 4"};

} // namespace

// The tests call the chooser's slots directly where a click would lead, and use real mouse or
// keyboard focus only where that is the thing tested.
class tst_SkinChooser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsBuiltInAndCustomSkins();
    void opensOnTheSavedSkin_data();
    void opensOnTheSavedSkin();
    void customSkinRoundTrip();
    void previewThenCancelReturnsToTheSavedSkin();
    void pictureThatDoesNotLoad();
    void picturesFromOutsideAreChecked_data();
    void picturesFromOutsideAreChecked();
    void cancelWhileAPictureIsRead();
    void phonePhotoSkinStandsUpright();
    void aPictureBeingReadSaysSo();
    void keyboardStaysOnCustomOnceThePictureIsRead();
    void samePictureNameKeepsBothPictures_data();
    void samePictureNameKeepsBothPictures();
    void theCheckedBytesAreTheBytesKept_data();
    void theCheckedBytesAreTheBytesKept();
    void builtInSkinsCannotBeDeleted();
    void deletingTheSkinInUseSwitchesToTheLast();
    void deletesOnlyInsideTheSkinFolder();
    void deleteLabelFollowsTheHoveredCustomSkin();

private:
    // A pointer rather than a value, so that init() can make a new directory for every test and
    // every data row, and cleanup() can drop it.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_SkinChooser::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    // The path is relative to the current directory, the same base from which the tests build the
    // paths of pictures outside the skin folder.
    QVERIFY(QDir().mkpath(QStringLiteral("skin")));
}

void tst_SkinChooser::cleanup()
{
    // Both singletons go while the directory still exists. Left alive, they would carry the skin
    // and settings of this test into the next one.
    Theme::release();
    GlobalDataCenter::release();
    m_dir.reset();
}

void tst_SkinChooser::listsBuiltInAndCustomSkins()
{
    QVERIFY(PictureProbe::writeSolid(skinFile("a.png"), QSize(64, 40), Qt::red));
    QVERIFY(PictureProbe::writeSolid(skinFile("B.JPG"), QSize(64, 40), Qt::green));
    QVERIFY(PictureProbe::writeSolid(skinFile("c.bmp"), QSize(64, 40), Qt::blue));
    QVERIFY(PictureProbe::writeSolid(skinFile("d.jpeg"), QSize(64, 40), Qt::cyan));
    // A link and a folder with picture-like names: neither may appear in the list, and d.jpeg does
    // not appear either, which leaves three custom skins of six entries.
    QVERIFY(QFile::link(skinFile("a.png"), skinFile("link.png")));
    QVERIFY(QDir().mkpath(skinFile("folder.png")));

    SkinChooseWidget chooser;
    const QListWidget *list = chooser.skinList();
    QCOMPARE(texts(list), kBuiltIn + QStringList({"custom skin 1", "custom skin 2", "custom skin 3"}));
    // The order is by file name with capitals first, so B.JPG comes before a.png and is "custom
    // skin 1". The numbers follow the position, not the name.
    QCOMPARE(paths(list), QStringList({":/skin/skin_1", ":/skin/skin_2", ":/skin/skin_3", ":/skin/skin_4",
                                       skinFile("B.JPG"), skinFile("a.png"), skinFile("c.bmp")}));
    QCOMPARE(list->item(5)->sizeHint(), QSize(185, 155));
    QCOMPARE(chooser.size(), QSize(650, 500));
    QCOMPARE(list->currentRow(), 0);
}

void tst_SkinChooser::opensOnTheSavedSkin_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("nothing saved") << QString() << 0 << true;
    // The saved path differs from the listed one only in case and must still find row 2, the third
    // built-in skin.
    QTest::newRow("built-in, other case") << QStringLiteral(":/SKIN/Skin_3") << 2 << false;
    QTest::newRow("custom") << QStringLiteral("mine") << 4 << false;
    // A saved skin whose file no longer exists falls back to the first built-in skin instead of
    // leaving no row chosen.
    QTest::newRow("custom file gone") << QStringLiteral("gone") << 0 << true;
}

void tst_SkinChooser::opensOnTheSavedSkin()
{
    QFETCH(QString, saved);
    QFETCH(int, row);
    QFETCH(bool, isDefault);
    QVERIFY(PictureProbe::writeSolid(skinFile("mine.png"), QSize(64, 40), Qt::red));
    // "mine" and "gone" are placeholders: Qt Test builds the data rows before init() has made this
    // row's directory, so the real paths can only be put together here.
    if (saved == QLatin1String("mine"))
        saved = skinFile("mine.png");
    else if (saved == QLatin1String("gone"))
        saved = skinFile("gone.png");
    // With nothing to save the key is not written at all, which is the state of a first start.
    if (!saved.isEmpty())
        saveSkin(saved);

    SkinChooseWidget chooser;
    QVERIFY(settled(chooser));
    QCOMPARE(chooser.skinList()->currentRow(), row);
    QCOMPARE(Theme::instance()->isDefaultSkin(), isDefault);
}

void tst_SkinChooser::customSkinRoundTrip()
{
    QVERIFY(PictureProbe::writeSolid(skinFile("one.png"), QSize(64, 40), Qt::red));
    QVERIFY(PictureProbe::writeSolid(skinFile("two.png"), QSize(64, 40), Qt::green));
    QVERIFY(QDir().mkpath(QStringLiteral("pictures")));
    // The picture to choose lies outside the skin folder, so listing it requires a copy.
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("pictures/three.png"));
    QVERIFY(PictureProbe::writeSolid(picked, QSize(64, 40), Qt::blue));

    {
        // The inner scope ends this chooser before the second one is built, as a restart would.
        SkinChooseWidget chooser;
        chooser.show();
        FileChooserAnswer answer(picked);
        chooser.onSlotCustomSkin();
        QVERIFY(settled(chooser));
        QCOMPARE(answer.requests.size(), 1);
        QCOMPARE(answer.requests.at(0).caption, QStringLiteral("Chose Picture"));
        QCOMPARE(answer.requests.at(0).folder, QStringLiteral("/"));
        QVERIFY(answer.requests.at(0).filter.contains(QLatin1String("*.jpeg")));

        const QListWidget *list = chooser.skinList();
        // During the session a new skin goes to the end: rows 4 and 5 are one.png and two.png, and
        // three.png gets row 6.
        QCOMPARE(texts(list).mid(4), QStringList({"custom skin 1", "custom skin 2", "custom skin 3"}));
        QCOMPARE(paths(list).last(), skinFile("three.png"));
        QCOMPARE(list->currentRow(), 6);
        QVERIFY(QFile::exists(skinFile("three.png")));
        // The chosen picture is copied, not moved, so the user's own file stays.
        QVERIFY(QFile::exists(picked));
        QCOMPARE(Theme::instance()->skinPath(), skinFile("three.png"));
        QVERIFY(!Theme::instance()->isDefaultSkin());
        // Previewing saves nothing.
        QCOMPARE(savedSkin(), QString());

        chooser.onSlotSaveSkin();
        QCOMPARE(savedSkin(), skinFile("three.png"));
        QVERIFY(chooser.isHidden());
    }

    // The next start lists the copy and opens on it.
    Theme::release();
    // The theme was released as well, so the skin it shows below has to come from the saved
    // setting.
    SkinChooseWidget chooser;
    QVERIFY(settled(chooser));
    QListWidget *list = chooser.skinList();
    // A new start sorts the files by name, so three.png now stands between one.png and two.png, at
    // row 5 instead of row 6.
    QCOMPARE(paths(list).mid(4), QStringList({skinFile("one.png"), skinFile("three.png"), skinFile("two.png")}));
    QCOMPARE(list->currentRow(), 5);
    QCOMPARE(Theme::instance()->skinPath(), skinFile("three.png"));

    // Deleting the first custom skin renumbers the others.
    chooser.deleteSkinItem(list->item(4));
    QVERIFY(settled(chooser));
    QVERIFY(!QFile::exists(skinFile("one.png")));
    QCOMPARE(texts(list), kBuiltIn + QStringList({"custom skin 1", "custom skin 2"}));
    // The deleted skin was not the one in use, so the theme keeps three.png; only its row moves
    // up, from 5 to 4.
    QCOMPARE(Theme::instance()->skinPath(), skinFile("three.png"));
    QCOMPARE(list->currentRow(), 4);
}

void tst_SkinChooser::previewThenCancelReturnsToTheSavedSkin()
{
    saveSkin(QStringLiteral(":/skin/skin_2"));
    SkinChooseWidget chooser;
    chooser.show();
    QListWidget *list = chooser.skinList();
    QCOMPARE(list->currentRow(), 1);

    list->setCurrentRow(3);
    chooser.onSlotReviewSkin(list->currentIndex());
    // Read without settled(): the theme has to name the new skin as soon as the slot returns.
    QCOMPARE(Theme::instance()->skinPath(), QStringLiteral(":/skin/skin_4"));

    chooser.onSlotCancelHandle();
    // Cancel goes back to the skin in the settings, not to row 0, and the setting itself is
    // untouched by the preview.
    QCOMPARE(Theme::instance()->skinPath(), QStringLiteral(":/skin/skin_2"));
    QCOMPARE(savedSkin(), QStringLiteral(":/skin/skin_2"));
    QVERIFY(chooser.isHidden());

    // Previewing the built-in skin and saving it keeps it.
    chooser.show();
    list->setCurrentRow(0);
    chooser.onSlotReviewSkin(list->currentIndex());
    QVERIFY(Theme::instance()->isDefaultSkin());
    chooser.onSlotSaveSkin();
    // The first built-in skin is saved under its own path like any other; the key is not cleared,
    // although the theme counts as default in both cases.
    QCOMPARE(savedSkin(), QStringLiteral(":/skin/skin_1"));
    QVERIFY(Theme::instance()->isDefaultSkin());
}

void tst_SkinChooser::pictureThatDoesNotLoad()
{
    QFile notes(QStringLiteral("notes.png"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is text, so a check by extension alone would let it
    // through.
    notes.write("not a picture");
    notes.close();

    SkinChooseWidget chooser;
    MessageBoxRecorder box;
    {
        // The scope ends this answer before the cancelled one below takes over the file dialog.
        FileChooserAnswer answer(QDir::current().absoluteFilePath(QStringLiteral("notes.png")));
        chooser.onSlotCustomSkin();
        QVERIFY(settled(chooser));
    }
    QCOMPARE(box.texts, QStringList({OutsidePicture::refusalText(OutsidePicture::NotAPicture)}));
    QCOMPARE(box.buttons, QList<int>({ZMessageBox::Ok}));
    QVERIFY(box.titles.at(0).isEmpty());
    QCOMPARE(chooser.skinList()->count(), 4);
    QVERIFY(!QFile::exists(skinFile("notes.png")));

    // A cancelled file dialog does nothing at all.
    FileChooserAnswer cancelled{QString()};
    chooser.onSlotCustomSkin();
    QVERIFY(settled(chooser));
    // Still the single message from the refusal above: a cancelled dialog must not be reported as
    // a bad picture.
    QCOMPARE(box.texts.size(), 1);
    QCOMPARE(chooser.skinList()->count(), 4);
}

void tst_SkinChooser::picturesFromOutsideAreChecked_data()
{
    // The shared rows have to supply the columns "bytes" and "expected", the latter holding an
    // OutsidePicture::Check as an int.
    OutsidePictures::photoRows();
}

// A chosen picture is read on a picture worker while the chooser waits with
// its list and buttons off: a photo is taken, copied and applied; one the
// check refuses is neither copied nor listed, and the message says why.
void tst_SkinChooser::picturesFromOutsideAreChecked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("picked.jpg"));
    QVERIFY(OutsidePictures::write(picked, bytes));
    SkinChooseWidget chooser;
    // Any reading done at the start has to be over first, so that the busy state checked below
    // belongs to the chosen picture.
    QVERIFY(settled(chooser));
    MessageBoxRecorder box;
    FileChooserAnswer answer(picked);
    QElapsedTimer clock;
    clock.start();
    chooser.onSlotCustomSkin();
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // No events have run since the slot returned, so the worker's answer cannot have been taken
    // yet, even for a tiny picture.
    QVERIFY(chooser.isReadingPicture());
    QVERIFY(!chooser.skinList()->isEnabled());
    QVERIFY(settled(chooser));
    QVERIFY(chooser.skinList()->isEnabled());
    if (expected == OutsidePicture::Ok) {
        QVERIFY(box.texts.isEmpty());
        // Four built-in skins and the new one; the skin folder was empty before.
        QCOMPARE(chooser.skinList()->count(), 5);
        QVERIFY(QFile::exists(skinFile("picked.jpg")));
        QCOMPARE(Theme::instance()->skinPath(), skinFile("picked.jpg"));
        QVERIFY(!Theme::instance()->isDefaultSkin());
    } else {
        QCOMPARE(box.texts, QStringList({OutsidePicture::refusalText(OutsidePicture::Check(expected))}));
        QCOMPARE(chooser.skinList()->count(), 4);
        QVERIFY(!QFile::exists(skinFile("picked.jpg")));
    }
}

// Cancel while a chosen picture is read drops it: nothing is copied, listed
// or applied when it comes.
void tst_SkinChooser::cancelWhileAPictureIsRead()
{
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("picked.jpg"));
    // About 50 million pixels (8192 x 6144), and progressive, so that the worker has plenty to do
    // when Cancel comes.
    QVERIFY(OutsidePictures::write(picked, OutsidePictures::progressiveJpeg(QSize(8192, 6144))));
    SkinChooseWidget chooser;
    chooser.show();
    QVERIFY(settled(chooser));
    FileChooserAnswer answer(picked);
    chooser.onSlotCustomSkin();
    QVERIFY(chooser.isReadingPicture());
    chooser.onSlotCancelHandle();
    QVERIFY(chooser.isHidden());
    // The chooser stops waiting at once; the worker may still be busy with the picture.
    QVERIFY(!chooser.isReadingPicture());
    // Lets the worker finish, then delivers whatever answer it left in the event queue. Without
    // both steps the checks below could pass simply because the late answer had not come yet.
    OutsidePictureLoader::workers()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(settled(chooser));
    QCOMPARE(chooser.skinList()->count(), 4);
    QVERIFY(!QFile::exists(skinFile("picked.jpg")));
    QVERIFY(Theme::instance()->isDefaultSkin());
}

// A phone photo taken upright lies on its side in its file, with an Exif
// orientation: the skin shows it standing, as every phone shows it.
void tst_SkinChooser::phonePhotoSkinStandsUpright()
{
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("phone.jpg"));
    // Exif orientation 6 asks for a quarter turn clockwise, which brings the left half of the
    // stored picture to the top.
    QVERIFY(OutsidePictures::write(picked, OutsidePictures::withOrientation(OutsidePictures::halvesJpeg(), 6)));
    SkinChooseWidget chooser;
    QVERIFY(settled(chooser));
    MessageBoxRecorder box;
    FileChooserAnswer answer(picked);
    chooser.onSlotCustomSkin();
    QVERIFY(settled(chooser));
    QVERIFY(box.texts.isEmpty());
    QCOMPARE(Theme::instance()->skinPath(), skinFile("phone.jpg"));
    const QImage skin = Theme::instance()->skinPixmap(false).toImage();
    QVERIFY2(OutsidePictures::redAboveBlue(skin), qPrintable(QStringLiteral("skin %1 x %2").arg(skin.width()).arg(skin.height())));
}

// A photo of 4000x3000 takes a second or more to read, and the chooser only
// greyed its list meanwhile, as if it hung: it says it is reading, over its
// list and drawn legibly under the client's style sheet, with a wait cursor,
// until the answer comes.
void tst_SkinChooser::aPictureBeingReadSaysSo()
{
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The style sheet belongs to the application, not to this chooser. The guard takes it off even
    // when a failed check returns early, so later tests run without it.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("photo.jpg"));
    QVERIFY(OutsidePictures::write(picked, OutsidePictures::progressiveJpeg(QSize(4000, 3000))));
    SkinChooseWidget chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QVERIFY(settled(chooser));
    // Checked before the choice, so that the wait cursor seen later is due to the reading.
    QCOMPARE(chooser.cursor().shape(), Qt::ArrowCursor);
    MessageBoxRecorder box;
    FileChooserAnswer answer(picked);
    chooser.onSlotCustomSkin();
    QVERIFY(chooser.isReadingPicture());

    ReadingSign *sign = chooser.readingSign();
    QVERIFY(sign);
    QVERIFY(sign->isVisible());
    QCOMPARE(sign->text(), QStringLiteral("Reading the picture..."));
    QCOMPARE(chooser.cursor().shape(), Qt::WaitCursor);
    // The list's rectangle in the chooser's own coordinates, the ones grab() paints in and the
    // sign's geometry is compared with.
    const QRect list(chooser.skinList()->mapTo(&chooser, QPoint(0, 0)), chooser.skinList()->size());
    QVERIFY(list.contains(sign->geometry().center()));
    const QImage shown = chooser.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The rectangle the text itself takes up, centred in the sign, so that the contrast is
    // measured at the words and not over the sign's empty margins.
    const QRect words = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                            sign->fontMetrics().size(0, sign->text()), sign->geometry());
    const double ratio = Legibility::textContrast(shown, words);
    // 4.5:1 is the least contrast that WCAG level AA asks for text of normal size.
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(ratio)));

    QVERIFY(settled(chooser));
    QVERIFY(!sign->isVisible());
    QCOMPARE(chooser.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(box.texts.isEmpty());
}

// Reading the chosen picture turns the buttons off, which handed the
// keyboard on to Cancel: the operator's next Return dropped the skin just
// chosen. It stays on the button that chose the picture.
void tst_SkinChooser::keyboardStaysOnCustomOnceThePictureIsRead()
{
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("photo.png"));
    QVERIFY(PictureProbe::writeSolid(picked, QSize(64, 40), Qt::blue));
    SkinChooseWidget chooser;
    chooser.show();
    chooser.activateWindow();
    // QApplication::focusWidget() names a widget only while a window of the application is active,
    // so the focus check at the end needs this to have happened.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&chooser));
    QVERIFY(settled(chooser));
    QPushButton *custom = nullptr;
    for (QPushButton *button : chooser.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("custom"))
            custom = button;
    }
    QVERIFY(custom);
    // click() does not move the keyboard focus as a real mouse press can, so the button is given
    // it first.
    custom->setFocus();
    MessageBoxRecorder box;
    FileChooserAnswer answer(picked);
    custom->click();
    QVERIFY(chooser.isReadingPicture());
    QVERIFY(settled(chooser));
    QCOMPARE(Theme::instance()->skinPath(), skinFile("photo.png"));
    // The buttons are on again by now. Qt moves the focus away from a widget that is disabled and
    // does not bring it back by itself, so the chooser has to return it.
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == custom, qPrintable(QStringLiteral("the keyboard is on %1")
                                                .arg(keyboard ? keyboard->property("text").toString()
                                                              : QStringLiteral("no widget"))));
    QVERIFY(box.texts.isEmpty());
}

void tst_SkinChooser::samePictureNameKeepsBothPictures_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("plain name") << "pic";
    // The new name is made once from the chosen one: "%1" in it stays.
    QTest::newRow("name holding %1 and %2") << "pic %1 of %2";
}

// A picture whose name is already taken by another picture in the skin folder
// must not show the older picture under the new entry.
void tst_SkinChooser::samePictureNameKeepsBothPictures()
{
    QFETCH(QString, base);
    const QString name = base + QStringLiteral(".png");
    const QString second = base + QStringLiteral(" (2).png");
    // Red is the picture already in the folder and blue the chosen one of the same name, so the
    // colour of a file tells which picture it holds.
    QVERIFY(PictureProbe::writeSolid(skinFile(name), QSize(64, 40), Qt::red));
    QVERIFY(QDir().mkpath(QStringLiteral("other")));
    const QString picked = QDir::current().absoluteFilePath(QStringLiteral("other/") + name);
    QVERIFY(PictureProbe::writeSolid(picked, QSize(64, 40), Qt::blue));

    SkinChooseWidget chooser;
    FileChooserAnswer answer(picked);
    chooser.onSlotCustomSkin();
    QVERIFY(settled(chooser));
    const QListWidget *list = chooser.skinList();
    // Four built-in skins, the red picture at row 4 and the blue copy at row 5.
    QCOMPARE(list->count(), 6);
    QCOMPARE(paths(list).last(), skinFile(second));
    QCOMPARE(QImage(skinFile(second)).pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(QImage(skinFile(name)).pixelColor(0, 0), QColor(Qt::red));

    // The same picture again keeps its one entry.
    chooser.onSlotCustomSkin();
    QVERIFY(settled(chooser));
    // The chosen file differs from the red picture but equals the "(2)" copy, so that copy is used
    // again and selected, and no "(3)" is made.
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->currentRow(), 5);
    QVERIFY(!QFile::exists(skinFile(base + QStringLiteral(" (3).png"))));
}

void tst_SkinChooser::theCheckedBytesAreTheBytesKept_data()
{
    QTest::addColumn<int>("swap");
    QTest::addColumn<bool>("fromSkinFolder");
    QTest::addColumn<QString>("keptName");
    QTest::newRow("replaced by another picture") << int(SwappedFile::OtherBytes) << false << "picked.png";
    QTest::newRow("replaced by a FIFO") << int(SwappedFile::Fifo) << false << "picked.png";
    // A picture chosen from the skin folder itself is used where it is only
    // while it holds the bytes checked; replaced since, the checked bytes get
    // a name of their own.
    QTest::newRow("in the skin folder, replaced by another picture")
        << int(SwappedFile::OtherBytes) << true << "picked (2).png";
}

// The chosen file is replaced after the worker checked it and before its
// answer is taken: the skin folder gets the bytes that were checked, and the
// window's thread never opens what took the file's place (a FIFO would hold
// it for ever).
void tst_SkinChooser::theCheckedBytesAreTheBytesKept()
{
    QFETCH(int, swap);
    QFETCH(bool, fromSkinFolder);
    QFETCH(QString, keptName);
    QVERIFY(QDir().mkpath(SkinChooseWidget::skinFolder()));
    // Either a file the chooser has to copy in, or one that is already in the skin folder and
    // could be used in place.
    const QString picked =
        fromSkinFolder ? skinFile("picked.png") : QDir::current().absoluteFilePath(QStringLiteral("picked.png"));
    QVERIFY(PictureProbe::writeSolid(picked, QSize(64, 40), Qt::blue));
    QFile original(picked);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Taken before the chooser sees the file, as the measure for what must end up in the skin
    // folder.
    const QByteArray checked = original.readAll();
    original.close();
    SkinChooseWidget chooser;
    QVERIFY(settled(chooser));
    MessageBoxRecorder box;

    // Passes the path straight in, without the file dialog, as only what happens after the choice
    // matters here.
    chooser.chooseCustomSkin(picked);
    // The check has ended on its worker; its answer waits for the event loop.
    OutsidePictureLoader::workers()->waitForDone();
    // The moment matters: any earlier and the worker could read the new content, any later and
    // settled() would already have let the chooser store the picture.
    const SwappedFile swapped(picked, SwappedFile::Kind(swap), OutsidePictures::jpeg());
    QVERIFY(swapped.isMade());
    QVERIFY(settled(chooser));

    QVERIFY2(box.texts.isEmpty(), qPrintable(box.texts.join(QLatin1Char('|'))));
    QFile kept(skinFile(keptName));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Byte for byte the content from before the swap, so the chooser has to keep what the worker
    // read and not go back to the path.
    QCOMPARE(kept.readAll(), checked);
    QCOMPARE(Theme::instance()->skinPath(), skinFile(keptName));
    QCOMPARE(paths(chooser.skinList()).last(), skinFile(keptName));
    QVERIFY(!swapped.wasOpened());
}

void tst_SkinChooser::builtInSkinsCannotBeDeleted()
{
    SkinChooseWidget chooser;
    MessageBoxRecorder box;
    // Row 2 is the third built-in skin. The request gets a message, and no row goes.
    chooser.deleteSkinItem(chooser.skinList()->item(2));
    QCOMPARE(box.texts, QStringList({"select a custom skin!"}));
    QCOMPARE(chooser.skinList()->count(), 4);
}

void tst_SkinChooser::deletingTheSkinInUseSwitchesToTheLast()
{
    for (const char *name : {"a.png", "b.png", "c.png"})
        QVERIFY(PictureProbe::writeSolid(skinFile(name), QSize(64, 40), Qt::red));
    saveSkin(skinFile("b.png"));
    SkinChooseWidget chooser;
    QVERIFY(settled(chooser));
    QListWidget *list = chooser.skinList();
    // Rows 4, 5 and 6 are a.png, b.png and c.png, so the saved skin opens on row 5.
    QCOMPARE(list->currentRow(), 5);
    QCOMPARE(Theme::instance()->skinPath(), skinFile("b.png"));

    chooser.deleteSkinItem(list->item(5));
    QVERIFY(settled(chooser));
    QVERIFY(!QFile::exists(skinFile("b.png")));
    QCOMPARE(Theme::instance()->skinPath(), skinFile("c.png"));
    // With b.png gone, c.png has moved up from row 6 to row 5, which is now the last row.
    QCOMPARE(list->currentRow(), 5);
    QCOMPARE(texts(list).mid(4), QStringList({"custom skin 1", "custom skin 2"}));
    // The saved choice is left as it was.
    QCOMPARE(savedSkin(), skinFile("b.png"));
}

void tst_SkinChooser::deletesOnlyInsideTheSkinFolder()
{
    const QString outside = QDir::current().absoluteFilePath(QStringLiteral("keep.png"));
    QVERIFY(PictureProbe::writeSolid(outside, QSize(64, 40), Qt::red));
    QVERIFY(PictureProbe::writeSolid(skinFile("x.png"), QSize(64, 40), Qt::red));
    QVERIFY(QFile::link(outside, skinFile("link.png")));

    SkinChooseWidget chooser;
    QListWidget *list = chooser.skinList();
    // The chooser would not list such paths itself, so they are added by hand. x.png holds row 4,
    // which puts the path with ".." at row 5 and the link at row 6; the list owns both items.
    for (const QString &path : {skinFile("../keep.png"), skinFile("link.png")}) {
        auto *item = new QListWidgetItem(QStringLiteral("custom skin"), list);
        item->setData(Qt::UserRole, path);
    }
    const int count = list->count();
    // The path begins with the skin folder but leads out of it through "..", so comparing the
    // start of the text would not be enough: the file and the row must both stay.
    chooser.deleteSkinItem(list->item(count - 2));
    QVERIFY(QFile::exists(outside));
    QCOMPARE(list->count(), count);

    // A link in the skin folder goes, the picture it names stays.
    chooser.deleteSkinItem(list->item(count - 1));
    // Asks about the link itself; a question about existence would follow it to the picture
    // outside.
    QVERIFY(!QFileInfo(skinFile("link.png")).isSymLink());
    QVERIFY(QFile::exists(outside));
    QCOMPARE(list->count(), count - 1);
}

void tst_SkinChooser::deleteLabelFollowsTheHoveredCustomSkin()
{
    QVERIFY(PictureProbe::writeSolid(skinFile("a.png"), QSize(64, 40), Qt::red));
    SkinChooseWidget chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QListWidget *list = chooser.skinList();
    QWidget *viewport = list->viewport();
    const QRect custom = list->visualItemRect(list->item(4));
    const QRect builtIn = list->visualItemRect(list->item(1));

    QCursor::setPos(viewport->mapToGlobal(custom.center()));
    // Some platforms ignore a request to move the cursor. Reading the position back tells these
    // apart, and the test is skipped there instead of failing.
    if (QCursor::pos() != viewport->mapToGlobal(custom.center()))
        QSKIP("the platform cannot place the cursor");
    QTest::mouseMove(viewport, custom.center());
    QMouseEvent move(QEvent::MouseMove, custom.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack and
    // be sent a second time below.
    QCoreApplication::sendEvent(viewport, &move);
    QLabel *label = chooser.deleteLabel();
    QVERIFY(label->isVisible());
    QCOMPARE(label->geometry().bottom(), custom.bottom());
    // The label sits in the lower right corner of the item, 6 pixels in from its right edge. Its
    // geometry is compared directly with the item's rectangle, so it has to be in the viewport's
    // coordinates.
    QCOMPARE(label->geometry().right(), custom.right() - 6);

    // Over a built-in skin the label stays where it was.
    QCursor::setPos(viewport->mapToGlobal(builtIn.center()));
    QCoreApplication::sendEvent(viewport, &move);
    QVERIFY(label->isVisible());
    QCOMPARE(label->geometry().bottom(), custom.bottom());

    // Releasing on the label deletes the custom skin under the cursor.
    QCursor::setPos(viewport->mapToGlobal(custom.center()));
    // A release without a press is enough, and the row and file are gone when the call returns,
    // with no event loop in between. The label must hide too, as the skin it belonged to no longer
    // exists.
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(list->count(), 4);
    QVERIFY(!QFile::exists(skinFile("a.png")));
    QVERIFY(label->isHidden());
}

TAVREX_TEST_MAIN(tst_SkinChooser)
#include "tst_skinchooser.moc"
