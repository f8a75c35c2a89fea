// The system setup window: its tabs and title, the basic settings and the
// file settings as an operator edits and saves them, read back from
// config.ini, and the restart that a save ends in.
#include "BasicDeviceWidget.h"
#include "CCommon.h"
#include "ConfigIni.h"
#include "FileChooser.h"
#include "FileConfigWidget.h"
#include "MessageBoxRecorder.h"
#include "PushButton.h"
#include "SetupFixture.h"
#include "SystemSetupTabWidget.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace SetupFixture;

namespace {

const QString kRestartQuestion = QStringLiteral("Click \"Yes\" to restart the program and apply the configuration.");

// A missing key gives an invalid QVariant, which is how the tests tell "never written" from
// "written empty".
QVariant configValue(const QString &key)
{
    return QSettings(ConfigIni::path(), QSettings::IniFormat).value(key);
}

// The local QSettings writes the file when it goes out of scope. A page that is already open
// doesn't show the value until it loads its settings again.
void setConfig(const QString &key, const QVariant &value)
{
    QSettings config(ConfigIni::path(), QSettings::IniFormat);
    config.setValue(key, value);
}

// Steps through the box by keyboard, so from 0 to 3 takes three Down keys and passes each entry
// between. The index must exist in the box: at the last entry Down changes nothing and the loop
// wouldn't end.
void chooseIndex(QComboBox *box, int index)
{
    box->setFocus();
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

// Finds a button of the tab row by its exact caption and returns nullptr if there is none, so
// callers check the result before using it.
QPushButton *tabRowButton(SystemSetupTabWidget *page, const QString &text)
{
    for (QPushButton *button : page->tabWidget()->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

// Each test opens its page through openPage() after writing the stored values it needs, then reads
// the outcome from config.ini, the recorded messages and the signals of CCommon.
// storeDiskFromStoredPath() is the exception and builds the basic page alone.
class tst_SystemSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabsSwitchTitleAndArchiveButtons();
    void basicSaveValidatesBeforeWriting_data();
    void basicSaveValidatesBeforeWriting();
    void basicFieldsShowWhatTheClientUses_data();
    void basicFieldsShowWhatTheClientUses();
    void basicSaveAnsweredNoWritesNothing();
    void basicResetIsNotSaved();
    void unknownPlayProfileKeepsOptions();
    void storeDiskFromStoredPath_data();
    void storeDiskFromStoredPath();
    void synchroTimeAsksTheCore();
    void clockFollowsTheTimeFormat_data();
    void clockFollowsTheTimeFormat();
    void fileBrowseCancelKeepsField();
    void fileSaveWritesKeysAndRestarts();
    void fileDefaultsAndReset();
    void saveWithoutRightWritesNothing();
    void failedWriteIsToldAndDoesNotRestart_data();
    void failedWriteIsToldAndDoesNotRestart();

private:
    SystemSetupTabWidget *openPage();

    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<SystemSetupTabWidget> m_page;
    FileChooser::Responder m_chooser;
};

void tst_SystemSetup::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    // Three fixed roots make the disk box independent of the machine. They take indexes 0 to 2,
    // with the working folder first, so a stored path that is none of them appears at index 3.
    BasicDeviceWidget::setDriveSource([] {
        return QStringList{QDir::currentPath(), QStringLiteral("/srv/archive"), QStringLiteral("/media/usb")};
    });
    // By default a file chooser answers with an empty string, which means cancelled, so no real
    // dialog waits for input. The earlier responder is kept for cleanup().
    m_chooser = FileChooser::setResponder([](const FileChooser::Request &) { return QString(); });
}

void tst_SystemSetup::cleanup()
{
    // The page goes first, while the responder, the drive source and the folder it was opened with
    // are still in place.
    m_page.reset();
    FileChooser::setResponder(m_chooser);
    BasicDeviceWidget::setDriveSource({});
    SqlLogDatabase::release();
    m_dir.reset();
}

// The page belongs to m_page and the returned pointer is good until cleanup() or the next call. It
// is nullptr if the window isn't exposed in time, so each caller verifies it first.
SystemSetupTabWidget *tst_SystemSetup::openPage()
{
    m_page = std::make_unique<SystemSetupTabWidget>();
    m_page->resize(1024, 768);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return nullptr;
    return m_page.get();
}

void tst_SystemSetup::tabsSwitchTitleAndArchiveButtons()
{
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    // Both buttons sit in the tab row and not in a page, so the row has to hide them itself when
    // the file tab is chosen and show them again for the basic tab.
    QPushButton *importButton = tabRowButton(page, QStringLiteral("import"));
    QPushButton *exportButton = tabRowButton(page, QStringLiteral("export"));
    QVERIFY(importButton && exportButton);
    QVERIFY(importButton->isVisible() && exportButton->isVisible());
    // The order of this list is taken as the tab order: 0 is the basic page and 1 the file page.
    const QList<TabPushButton *> tabs = page->tabWidget()->findChildren<TabPushButton *>();
    QCOMPARE(tabs.size(), 2);

    QTest::mouseClick(tabs.at(1), Qt::LeftButton);
    QCOMPARE(page->tabWidget()->currentIndex(), 1);
    QVERIFY(!importButton->isVisible() && !exportButton->isVisible());
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("File Config"));

    // Dragged out on "File Config", the band shows that title and the buttons.
    page->enterDragoutMode();
    // Asking for the title again while dragged out must keep the current tab's name and not fall
    // back to that of the first tab.
    page->updateTitle();
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("File Config"));
    QVERIFY(page->closeButton()->isVisible() && page->titleLabel()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), QMargins(5, 45, 5, 5));
    QCOMPARE(page->closeButton()->geometry().right(), page->width() - 1);
    page->leaveDragoutMode();
    QVERIFY(!page->closeButton()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), QMargins(5, 5, 5, 5));

    QTest::mouseClick(tabs.at(0), Qt::LeftButton);
    QVERIFY(importButton->isVisible() && exportButton->isVisible());
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("Basic Config"));
}

void tst_SystemSetup::basicSaveValidatesBeforeWriting_data()
{
    // An empty message marks a row that is accepted. The rows stand on both sides of each limit: 0
    // and 299 pass, -1 and 300 are refused.
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("message");
    QTest::newRow("299 days") << QStringLiteral("299") << QString();
    QTest::newRow("0 days") << QStringLiteral("0") << QString();
    // The refusal names the field as its caption reads, and the days it takes.
    const QString refused = QStringLiteral("AlarmPiCover takes a whole number of days from 0 to 299 (0 keeps the pictures).");
    QTest::newRow("300 days") << QStringLiteral("300") << refused;
    QTest::newRow("-1 days") << QStringLiteral("-1") << refused;
    // An emptied field is refused and not read as 0, although a key missing from config.ini is
    // shown as 0.
    QTest::newRow("empty") << QString() << refused;
    QTest::newRow("not a number") << QStringLiteral("ten") << refused;
}

void tst_SystemSetup::basicFieldsShowWhatTheClientUses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // An invalid QVariant in the "stored" column means that the key is left out of config.ini.
    QTest::newRow("days, key missing") << "pictureDaysEdit" << "system/alarmpicover" << QVariant() << "0";
    QTest::newRow("days stored") << "pictureDaysEdit" << "system/alarmpicover" << QVariant(30) << "30";
    QTest::newRow("space limit, key missing") << "spaceEdit" << "system/keepsize" << QVariant() << "0";
    QTest::newRow("space limit stored") << "spaceEdit" << "system/keepsize" << QVariant(20) << "20";
}

// On a new installation config.ini holds none of these keys: the fields show
// the value the client works with (0), and "save" is not refused for a field
// the operator never touched.
void tst_SystemSetup::basicFieldsShowWhatTheClientUses()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // Writing the invalid value would create the key, and the row is about a file that lacks it.
    if (stored.isValid())
        setConfig(key, stored);
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    BasicDeviceWidget *basic = page->basicPage();
    QCOMPARE(basic->findChild<QLineEdit *>(field)->text(), shown);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder box(ZMessageBox::Yes);
    clickButton(basic, "saveButton");
    // The list is compared whole, so a refusal shown before or after the question fails the test
    // too.
    QCOMPARE(box.texts, QStringList{kRestartQuestion});
    QCOMPARE(restart.count(), 1);
    // Saving also writes a field nobody touched: a key that was missing holds "0" afterwards.
    QCOMPARE(configValue(key).toString(), shown);
}

// A refused field writes nothing at all: the other keys stay as they were,
// and the operator's choices stay on the page.
void tst_SystemSetup::basicSaveValidatesBeforeWriting()
{
    QFETCH(QString, days);
    QFETCH(QString, message);
    // The stored 1 differs from the 3 chosen below, so the value read back shows whether the save
    // wrote: 3 after an accepted save, 1 after a refused one.
    setConfig(QStringLiteral("system/logkeep"), 1);
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    BasicDeviceWidget *basic = page->basicPage();
    chooseIndex(basic->findChild<QComboBox *>(QStringLiteral("logKeepBox")), 3);
    typeInto(basic, "spaceEdit", QStringLiteral("20"));
    typeInto(basic, "pictureDaysEdit", days);
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder box(ZMessageBox::Yes);
    clickButton(basic, "saveButton");
    // A refused field is told before the restart is offered, never after a Yes.
    QCOMPARE(box.texts, QStringList{message.isEmpty() ? kRestartQuestion : message});
    if (message.isEmpty()) {
        QCOMPARE(restart.count(), 1);
        QCOMPARE(configValue(QStringLiteral("system/logkeep")).toInt(), 3);
        QCOMPARE(configValue(QStringLiteral("system/keepsize")).toInt(), 20);
        QCOMPARE(configValue(QStringLiteral("system/alarmpicover")).toInt(), days.toInt());
        // No disk was chosen here. With no stored path the working folder, first in the drive
        // source, is what gets saved.
        QCOMPARE(configValue(QStringLiteral("system/storepath")).toString(), QDir::currentPath());
    } else {
        QCOMPARE(restart.count(), 0);
        QCOMPARE(configValue(QStringLiteral("system/logkeep")).toInt(), 1);
        // These keys were not in the file before, so any trace of them would mean that fields were
        // written ahead of the check on the days.
        QVERIFY(!configValue(QStringLiteral("system/keepsize")).isValid());
        QVERIFY(!configValue(QStringLiteral("system/alarmpicover")).isValid());
        // The focus lands in the refused field, so the operator can correct it straight away.
        QVERIFY(basic->findChild<QLineEdit *>(QStringLiteral("pictureDaysEdit"))->hasFocus());
        QCOMPARE(basic->findChild<QComboBox *>(QStringLiteral("logKeepBox"))->currentIndex(), 3);
    }
}

void tst_SystemSetup::basicSaveAnsweredNoWritesNothing()
{
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    BasicDeviceWidget *basic = page->basicPage();
    chooseIndex(basic->findChild<QComboBox *>(QStringLiteral("aspectBox")), 2);
    // The days must be valid here: a refused value would stop the save before the question that
    // this test answers with No.
    typeInto(basic, "pictureDaysEdit", QStringLiteral("30"));
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder box(ZMessageBox::No);
    clickButton(basic, "saveButton");
    QCOMPARE(box.texts, QStringList{kRestartQuestion});
    QCOMPARE(restart.count(), 0);
    // The key was never stored, so an invalid value shows that the choice in the aspect box stayed
    // on the screen.
    QVERIFY(!configValue(QStringLiteral("system/aspect")).isValid());
}

// "reset" changes only the screen; showing the page again reads config.ini.
void tst_SystemSetup::basicResetIsNotSaved()
{
    // The stored values differ from the ones reset gives, so both steps can be seen: aspect goes
    // 3, 0, 3 and the play option goes fluent, quality, fluent.
    setConfig(QStringLiteral("system/aspect"), 3);
    setConfig(QStringLiteral("system/timefmt"), 1);
    setConfig(QStringLiteral("system/playprofile"), 1);
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    BasicDeviceWidget *basic = page->basicPage();
    auto *aspect = basic->findChild<QComboBox *>(QStringLiteral("aspectBox"));
    QCOMPARE(aspect->currentIndex(), 3);
    clickButton(basic, "resetButton");
    QCOMPARE(aspect->currentIndex(), 0);
    QVERIFY(basic->findChild<QRadioButton *>(QStringLiteral("qualityOption"))->isChecked());
    QCOMPARE(basic->findChild<QComboBox *>(QStringLiteral("netBox"))->currentIndex(), 3);
    // Going to the file tab and back shows the basic page anew, which makes it load config.ini
    // over the reset values.
    QTest::mouseClick(page->tabWidget()->findChildren<TabPushButton *>().at(1), Qt::LeftButton);
    QTest::mouseClick(page->tabWidget()->findChildren<TabPushButton *>().at(0), Qt::LeftButton);
    QCOMPARE(aspect->currentIndex(), 3);
    QCOMPARE(basic->findChild<QComboBox *>(QStringLiteral("timeFormatBox"))->currentIndex(), 1);
    QVERIFY(basic->findChild<QRadioButton *>(QStringLiteral("fluentOption"))->isChecked());
    QCOMPARE(configValue(QStringLiteral("system/aspect")).toInt(), 3);
}

void tst_SystemSetup::unknownPlayProfileKeepsOptions()
{
    setConfig(QStringLiteral("system/playprofile"), 0);
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    BasicDeviceWidget *basic = page->basicPage();
    auto *quality = basic->findChild<QRadioButton *>(QStringLiteral("qualityOption"));
    QVERIFY(quality->isChecked());
    // Profile 0 ticks the quality option and 5 belongs to neither option. Loading 5 must leave the
    // earlier tick in place, so the pair never ends up with nothing chosen.
    setConfig(QStringLiteral("system/playprofile"), 5);
    // The page is already open and shown, so the value just stored takes an explicit load.
    basic->loadSettings();
    QVERIFY(quality->isChecked());
}

void tst_SystemSetup::storeDiskFromStoredPath_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("written");
    // The expected index counts the roots set in init(): "/srv/archive" is the second, so 1. The
    // paths that match no root expect 3, one past the last root.
    QTest::newRow("second root") << QStringLiteral("/srv/archive") << 1 << QStringLiteral("/srv/archive");
    // A path that is no listed root is offered as it is; showing the page
    // never moves the store elsewhere.
    QTest::newRow("no present root") << QStringLiteral("/mnt/gone") << 3 << QStringLiteral("/mnt/gone");
    QTest::newRow("relative folder") << QStringLiteral("store") << 3 << QStringLiteral("store");
    // Empty means the working folder: shown as it, and no alarm folder at "/".
    QTest::newRow("empty") << QString() << 0 << QString();
}

void tst_SystemSetup::storeDiskFromStoredPath()
{
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QFETCH(QString, written);
    setConfig(QStringLiteral("system/storepath"), stored);
    // The widget is built alone and never shown: filling the disk box and making the alarm folder
    // are expected from construction itself.
    BasicDeviceWidget basic;
    auto *disks = basic.findChild<QComboBox *>(QStringLiteral("diskBox"));
    QCOMPARE(disks->currentIndex(), selected);
    if (!stored.isEmpty())
        QCOMPARE(disks->currentText(), stored);
    // Merely opening the page must not rewrite the path; an empty entry stays empty although the
    // box shows the working folder.
    QCOMPARE(configValue(QStringLiteral("system/storepath")).toString(), written);
    // The relative name puts the folder below the working folder. An empty path joined to
    // "/alarmpic" would have pointed at the root of the file system.
    if (stored.isEmpty())
        QVERIFY(QDir(QStringLiteral("alarmpic")).exists());
}

void tst_SystemSetup::clockFollowsTheTimeFormat_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("12-Hour stored") << 0;
    QTest::newRow("24-Hour stored") << 1;
}

// The clock showed the time 24-hour while "12-Hour" was chosen. It follows
// the stored format, and a format chosen in the box at once.
void tst_SystemSetup::clockFollowsTheTimeFormat()
{
    QFETCH(int, stored);
    setConfig(QStringLiteral("system/timefmt"), stored);
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    BasicDeviceWidget *basic = page->basicPage();
    auto *clock = basic->findChild<QLineEdit *>(QStringLiteral("clockEdit"));
    auto *format = basic->findChild<QComboBox *>(QStringLiteral("timeFormatBox"));
    QVERIFY(clock);
    QVERIFY(format);
    QCOMPARE(format->currentIndex(), stored);
    // One second can't match both patterns: five past one in the afternoon is "01:05:00 PM" in the
    // first and "13:05:00" in the second, and the anchors rule out a stray suffix.
    const QRegularExpression twelve(QStringLiteral("^(0[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] (AM|PM)$"));
    const QRegularExpression twentyFour(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    // "00:00:00" is the text before the clock has run, and it fits the 24-hour pattern. Without
    // this wait the "24-Hour stored" row could pass on a clock that never started.
    QTRY_VERIFY_WITH_TIMEOUT(clock->text() != QLatin1String("00:00:00"), 10000);
    QVERIFY2((stored == 0 ? twelve : twentyFour).match(clock->text()).hasMatch(), qPrintable(clock->text()));
    // 1 - stored picks the other of the two formats, 0 for 1 and 1 for 0.
    chooseIndex(format, 1 - stored);
    // There is no wait here on purpose: the text has to change with the choice, not with the next
    // tick of the clock.
    QVERIFY2((stored == 0 ? twentyFour : twelve).match(clock->text()).hasMatch(), qPrintable(clock->text()));
}

void tst_SystemSetup::synchroTimeAsksTheCore()
{
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    // What is checked is the request, one signal from CCommon for one click; no clock is set here.
    QSignalSpy sync(CCommon::instance(), &CCommon::signalSynchroTime);
    clickButton(page->basicPage(), "syncButton");
    QCOMPARE(sync.count(), 1);
}

void tst_SystemSetup::fileBrowseCancelKeepsField()
{
    setConfig(QStringLiteral("SoundFile/videolost"), QStringLiteral("/sounds/lost.wav"));
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    FileConfigWidget *files = page->filePage();
    QList<FileChooser::Request> asked;
    QString answer;
    // The responder records each request and returns whatever "answer" holds at that moment, so
    // the test steers later dialogs by assigning to it. It starts empty, which is a cancel. Both
    // locals are captured by reference, so they have to outlive every request.
    FileChooser::setResponder([&](const FileChooser::Request &request) {
        asked << request;
        return answer;
    });
    clickButton(files, "soundBrowse2");
    // The request is polled for, since the chooser need not have been asked by the time the click
    // returns.
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, kWaitMs);
    QCOMPARE(asked.at(0).filter, QStringLiteral("Image Files(*.wav)"));
    QCOMPARE(files->findChild<QLineEdit *>(QStringLiteral("soundEdit2"))->text(), QStringLiteral("/sounds/lost.wav"));
    answer = QStringLiteral("/sounds/other.wav");
    clickButton(files, "soundBrowse2");
    QTRY_COMPARE_WITH_TIMEOUT(files->findChild<QLineEdit *>(QStringLiteral("soundEdit2"))->text(), answer, kWaitMs);
    answer = QStringLiteral("/data/snapshots");
    clickButton(files, "pathBrowse0");
    // Two sound requests came before this one, the cancelled and the answered, so the folder
    // request is the third and stands at index 2.
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 3, kWaitMs);
    QCOMPARE(asked.at(2).kind, FileChooser::Kind::Folder);
    QTRY_COMPARE_WITH_TIMEOUT(files->findChild<QLineEdit *>(QStringLiteral("pathEdit0"))->text(), answer, kWaitMs);
}

// The delivery case's second half: a changed "capturePath" is saved with
// the sounds and the program restarts.
void tst_SystemSetup::fileSaveWritesKeysAndRestarts()
{
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    FileConfigWidget *files = page->filePage();
    // This responder gives the same folder to any request, which is enough as one browse button is
    // clicked.
    FileChooser::setResponder([](const FileChooser::Request &) { return QStringLiteral("/data/snapshots"); });
    clickButton(files, "pathBrowse0");
    QTRY_COMPARE_WITH_TIMEOUT(files->findChild<QLineEdit *>(QStringLiteral("pathEdit0"))->text(), QStringLiteral("/data/snapshots"), kWaitMs);
    // The first sound field belongs to the key SoundFile/videoblock, checked at the end.
    typeInto(files, "soundEdit0", QString());
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder box(ZMessageBox::Yes);
    clickButton(files, "saveButton");
    QTRY_COMPARE_WITH_TIMEOUT(restart.count(), 1, kWaitMs);
    QCOMPARE(box.texts, QStringList{kRestartQuestion});
    QCOMPARE(configValue(QStringLiteral("FilePath/capturefile")).toString(), QStringLiteral("/data/snapshots"));
    // A path that was not touched is saved as well, with its default below the program's own
    // folder.
    QCOMPARE(configValue(QStringLiteral("FilePath/videofile")).toString(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/video"));
    // An emptied sound is written empty; the player falls back to its default.
    QVERIFY(configValue(QStringLiteral("SoundFile/videoblock")).isValid());
    // This comparison can't stand alone: a missing key also converts to an empty string. The check
    // above settles that the key was written.
    QCOMPARE(configValue(QStringLiteral("SoundFile/videoblock")).toString(), QString());
}

void tst_SystemSetup::fileDefaultsAndReset()
{
    setConfig(QStringLiteral("SoundFile/outalarm"), QStringLiteral("/sounds/out.wav"));
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    FileConfigWidget *files = page->filePage();
    const QString appDir = QCoreApplication::applicationDirPath();
    // Nothing is stored for this path, so the field shows the default. The sound stored above is
    // there to be overwritten on screen by reset.
    QCOMPARE(files->findChild<QLineEdit *>(QStringLiteral("pathEdit3"))->text(), appDir + QStringLiteral("/config"));
    clickButton(files, "resetButton");
    QCOMPARE(files->findChild<QLineEdit *>(QStringLiteral("soundEdit7"))->text(),
             appDir + QStringLiteral("/wave/externalalarm.wav"));
    QCOMPARE(files->findChild<QLineEdit *>(QStringLiteral("soundEdit4"))->text(),
             appDir + QStringLiteral("/wave/earainvade.wav"));
    // Leaving the file tab and coming back shows the file page again. It then reads config.ini,
    // and the stored "/sounds/out.wav" replaces the default that reset had put in the field.
    QTest::mouseClick(page->tabWidget()->findChildren<TabPushButton *>().at(1), Qt::LeftButton);
    QTest::mouseClick(page->tabWidget()->findChildren<TabPushButton *>().at(0), Qt::LeftButton);
    QTest::mouseClick(page->tabWidget()->findChildren<TabPushButton *>().at(1), Qt::LeftButton);
    QCOMPARE(files->findChild<QLineEdit *>(QStringLiteral("soundEdit7"))->text(), QStringLiteral("/sounds/out.wav"));
}

// The page may have been opened before the rights were taken away.
void tst_SystemSetup::saveWithoutRightWritesNothing()
{
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    // The login changes after the page was opened with full rights. The new mask 0x1 has a single
    // bit set, so a save that trusted the state at opening would go through.
    CCommon::instance()->SetLoginUser(QStringLiteral("guard"), 2, 0x1);
    typeInto(page->basicPage(), "pictureDaysEdit", QStringLiteral("30"));
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder box(ZMessageBox::Yes);
    clickButton(page->basicPage(), "saveButton");
    clickButton(page->filePage(), "saveButton");
    // Each page first asks the restart question and refuses after the Yes, which makes four
    // messages: the questions at 0 and 2, the refusals at 1 and 3.
    QTRY_COMPARE_WITH_TIMEOUT(box.texts.size(), 4, kWaitMs);
    QCOMPARE(box.texts.at(1), QStringLiteral("Has no enough right!"));
    QCOMPARE(box.texts.at(3), QStringLiteral("Has no enough right!"));
    QCOMPARE(restart.count(), 0);
    QVERIFY(!configValue(QStringLiteral("system/alarmpicover")).isValid());
    QVERIFY(!configValue(QStringLiteral("FilePath/capturefile")).isValid());
}

void tst_SystemSetup::failedWriteIsToldAndDoesNotRestart_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("basic settings") << 0;
    QTest::newRow("file settings") << 1;
}

// A config.ini that cannot be written (here a folder in its place) is told,
// and the client does not restart on the old settings.
void tst_SystemSetup::failedWriteIsToldAndDoesNotRestart()
{
    QFETCH(int, tab);
    SystemSetupTabWidget *page = openPage();
    QVERIFY(page);
    // The two pages are of different classes, so one side is cast to give the conditional a common
    // type.
    QWidget *settings = tab == 0 ? static_cast<QWidget *>(page->basicPage()) : page->filePage();
    if (tab == 0)
        typeInto(settings, "pictureDaysEdit", QStringLiteral("30"));
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
    // Opening the page may or may not have left a file here, so the result of the removal is not
    // checked. A file still in place would make the mkdir below fail.
    QFile::remove(file);
    // The folder is made after the page has loaded, so the write is the step that meets it.
    QVERIFY(QDir().mkdir(file));
    QSignalSpy restart(CCommon::instance(), &CCommon::signalAppReboot);
    MessageBoxRecorder box(ZMessageBox::Yes);
    clickButton(settings, "saveButton");
    // The outer parentheses keep the comma inside the braces from being read as one that separates
    // macro arguments. The message has to name the full path of the file.
    QTRY_COMPARE_WITH_TIMEOUT(box.texts, (QStringList{kRestartQuestion, QStringLiteral("Failed to write %1!").arg(file)}),
                              kWaitMs);
    // The Yes was given before the write was tried, so the restart has to depend on the result of
    // the write and not on the answer alone.
    QCOMPARE(restart.count(), 0);
}

TAVREX_TEST_MAIN(tst_SystemSetup)
#include "tst_systemsetup.moc"
