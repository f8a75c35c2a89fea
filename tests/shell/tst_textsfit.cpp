// Every text of the client fits its room, in English and in Chinese: each page
// of the main window with its tabs and steps, and each dialog, is shown at the
// main window's sizes (below) under the client's own style sheet, and every
// label, button, tab and header section is measured with its own font, and
// no other widget may lie on a label's or button's text (TextFit.h). Fixed
// sizes used to cut "Enable Plan", "Important", "Notification" on the
// event-plan wizard, "Sub-station" on its tab and the sub-station wizard's
// labels; the visitor page's value boxes lay on their captions.
//
// The pages run in groups, each a case of its own, so that the program can
// run as several parts side by side. The pages are shown at the window's
// first size and again filling a 1920x1080 screen (the size config.ini can
// set): they lay out anew, and a text that fits at one size may be cut or
// covered at the other. Dialogs keep their own size.
#include "AccessRegisterWidget.h"
#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "AddLibraryPage.h"
#include "AddPersonPage.h"
#include "AddPersonWidget.h"
#include "AddViewWidget.h"
#include "AlarmSubscribeSet.h"
#include "AlarmVideoPage.h"
#include "CCommon.h"
#include "CustomSplitWidget.h"
#include "DownloadProgressDialog.h"
#include "EMapEditWidget.h"
#include "EditorDialog.h"
#include "GuestEditWindow.h"
#include "HCalendarWidget.h"
#include "Legibility.h"
#include "LibrarySupplementPage.h"
#include "LinkPtzWidget.h"
#include "LiveTours.h"
#include "MainWindow.h"
#include "MessageBoxRecorder.h"
#include "ModifyCruisePoint.h"
#include "NVDConfigWidget.h"
#include "NodeAccountDialog.h"
#include "PasswordConfirmDialog.h"
#include "PermissionConfigWidget.h"
#include "PersonTransportWidget.h"
#include "Picwindow.h"
#include "PlanConfigWidget.h"
#include "PreviewEventWidget.h"
#include "Popwindow.h"
#include "PushButton.h"
#include "PushVideoWindow.h"
#include "QueryDetail.h"
#include "RefuseAccessWidget.h"
#include "ServiceLifetime.h"
#include "SkinChooseWidget.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "TempWorkDir.h"
#include "TextFit.h"
#include "ViewWidget.h"
#include "Theme.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <QtTest>


#include <functional>
#include <memory>

namespace {

class NoTours : public LiveTours
{
public:
    void playPlanView(int, int) override {}
    void stopPlanView(int) override {}
    void setWindowPollingHold(int, int, int) override {}
    bool isScreenPollingEmpty(int) override { return true; }
    void removeDeviceBinds(int) override {}
    bool readPlanView(int, int &, int &) override { return false; }
};

using Slot = void (MainWindow::*)();

// The pages of the main window, in the groups they are checked in.
const QList<QList<Slot>> &pageGroups()
{
    static const QList<QList<Slot>> groups = {
        {&MainWindow::showHome, &MainWindow::showReal1, &MainWindow::showEventCenter, &MainWindow::showPlayback,
         &MainWindow::showEventDeal},
        {&MainWindow::showPlanConfig, &MainWindow::showAlarmSubscription, &MainWindow::showResourceManage,
         &MainWindow::showVistorDlgSlot},
        {&MainWindow::showProfileDlgSlot, &MainWindow::onSlotShowRealtimeVerifyDialog,
         &MainWindow::onSlotShowSearchVerifyDialog, &MainWindow::onSlotShowGateGuardDialog,
         &MainWindow::showUserManageDlg},
        {&MainWindow::showBasicSetupDlg, &MainWindow::showSlaveSetup, &MainWindow::showVersionSetupDlg,
         &MainWindow::showEmap},
    };
    return groups;
}
// The group that also walks the event-plan wizard and the plan-view editor.
constexpr int kPlanStepsGroup = 3;
using Factory = std::function<QWidget *()>;

struct Dialog
{
    const char *name;
    Factory make;
};

// The dialogs of the pages, made as their pages make them.
QList<Dialog> dialogs()
{
    return {
        {"message box", [] { return ZMessageBox::create(QObject::tr("Delete the selected device?"), ZMessageBox::Yes | ZMessageBox::No); }},
        {"sub-station wizard", [] { return new SlaveSet; }},
        {"sub-station user", [] { return new SlaveSetAddUserWidget; }},
        {"save view", [] { return new AddViewWidget; }},
        {"guest editor", [] { return new GuestEditWindow; }},
        {"guest picture", [] { return new Picwindow; }},
        {"organisation name", [] { return new Popwindow; }},
        {"manual pass register", [] { return new AccessRegisterWidget; }},
        {"refuse pass", [] { return new RefuseAccessWidget; }},
        {"face alarm video", [] { return new AlarmVideoPage; }},
        {"face library supplement", [] { return new LibrarySupplementPage; }},
        {"add face library", [] { return new AddLibraryPage(1); }},
        {"add face person", [] { return new AddPersonPage(1, 0); }},
        {"e-map editor", [] { return new EMapEditWidget; }},
        {"gate person", [] { return new AddPersonWidget(0); }},
        {"gate pass detail", [] { return new QueryDetail; }},
        {"gate permissions", [] { return new PermissionConfigWidget; }},
        {"gate person transport", [] { return new PersonTransportWidget(0, 1); }},
        {"alarm subscription", [] { return new AlarmSubscribeSet; }},
        {"event push video", [] { return new PushVideoWindow; }},
        {"PTZ link", [] { return new LinkPtzWidget; }},
        {"decoder configuration", [] { return new NVDConfigWidget; }},
        {"decoder node account", [] { return new NodeAccountDialog; }},
        {"custom split", [] { return new CustomSplitWidget; }},
        {"user editor", [] { return new EditorDialog; }},
        {"password confirmation", [] { return new PasswordConfirmDialog; }},
        {"download progress", [] { return new DownloadProgressDialog; }},
        {"cruise point", [] { return new ModifyCruisePoint; }},
        {"skin chooser", [] { return new SkinChooseWidget; }},
        {"calendar", [] { return new HCalendarWidget; }},
        {"device editor", [] {
             auto *editor = new AddDevicePage;
             editor->setDeviceType(1);
             editor->setMode(DeviceEditDialog::AddMode, 0);
             return editor;
         }},
        {"gate device editor", [] {
             auto *editor = new AddGateGuard;
             editor->setMode(DeviceEditDialog::AddMode, 0);
             return editor;
         }},
    };
}

} // namespace

class tst_TextsFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textUnderAnotherWidgetIsFound();
    void filledPageMeasures();
    void unreadableTextIsFound_data();
    void unreadableTextIsFound();
    void filledControlsRead_data();
    void filledControlsRead();
    void everyTextFitsItsRoom_data();
    void everyTextFitsItsRoom();

private:
    void exemptions(TextFit::Checker &checker) const;
    void walkPages(int group, const QSize &windowSize, TextFit::Checker &checker);
    void walkDialogs(TextFit::Checker &checker);

    std::unique_ptr<TempWorkDir> m_dir;
    QString m_styleSheet;
};

void tst_TextsFit::initTestCase()
{
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    m_styleSheet = QString::fromUtf8(sheet.readAll());
}

void tst_TextsFit::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
}

void tst_TextsFit::cleanup()
{
    qApp->setStyleSheet(QString());
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

// Texts shortened on purpose, where the whole text is reachable otherwise.
void tst_TextsFit::exemptions(TextFit::Checker &checker) const
{
    // The face-match cards grow to their lines with the card itself; their
    // own tests measure them.
    checker.exempt([](const QWidget *w) { return w->inherits("FaceMatchResult"); });
    // Picture buttons draw their picture and no text unless told to.
    checker.exempt([](const QWidget *w) {
        auto *button = qobject_cast<const PushButton *>(w);
        return button && !button->isTextVisible();
    });
}

// The checker itself: a caption with a value box over its text, beside it,
// under it, and a band laid over the caption's parent.
void tst_TextsFit::textUnderAnotherWidgetIsFound()
{
    QWidget window;
    window.resize(400, 200);
    auto *card = new QWidget(&window);
    card->setGeometry(0, 0, 400, 100);
    auto *caption = new QLabel(QStringLiteral("Company:"), card);
    caption->setGeometry(10, 10, 120, 20);
    auto *value = new QLabel(QStringLiteral("value"), card);
    window.show();
    QCoreApplication::processEvents();
    const int textEnd = 10 + caption->fontMetrics().horizontalAdvance(caption->text());

    const struct
    {
        const char *name;
        QRect value;
        bool coversCaption;
    } cases[] = {
        {"value over the text", QRect(textEnd - 20, 10, 100, 20), true},
        {"value past the text's end", QRect(textEnd + 2, 10, 100, 20), false},
        {"value a row lower", QRect(10, 31, 100, 20), false},
    };
    for (const auto &c : cases) {
        value->setGeometry(c.value);
        TextFit::Checker checker;
        checker.walk(&window);
        bool covered = false;
        for (const TextFit::Cut &found : checker.cuts())
            covered = covered || (found.text == caption->text() && !found.coveredBy.isEmpty());
        QVERIFY2(covered == c.coversCaption, qPrintable(QStringLiteral("%1: %2").arg(c.name, checker.report())));
    }

    // Stacked under the caption, the value's own text is the one hidden.
    value->setGeometry(10, 10, 100, 20);
    value->stackUnder(caption);
    TextFit::Checker under;
    under.walk(&window);
    QVERIFY2(under.report() == QStringLiteral("QWidget > QWidget > QLabel: \"value\" is covered by QWidget > QWidget > QLabel"),
             qPrintable(under.report()));

    // A widget of the window laid over the caption's card.
    value->setGeometry(300, 60, 50, 20);
    auto *band = new QWidget(&window);
    band->setGeometry(0, 5, 400, 30);
    band->show();
    TextFit::Checker over;
    over.walk(&window);
    QVERIFY2(over.report().contains(QStringLiteral("\"Company:\" is covered by QWidget > QWidget")),
             qPrintable(over.report()));
    // Stacked under the card it hides nothing.
    band->lower();
    TextFit::Checker below;
    below.walk(&window);
    QVERIFY2(below.cuts().isEmpty(), qPrintable(below.report()));
}

// The checker on filled pages: every entry of a combo box counts, not only the
// one shown; a caption laid on a header past its side is cut only when the
// table it heads cannot scroll to it.
void tst_TextsFit::filledPageMeasures()
{
    QWidget window;
    window.resize(400, 300);
    auto *box = new QComboBox(&window);
    box->addItems({QStringLiteral("All"), QStringLiteral("Same device all channels")});
    box->setGeometry(10, 10, 80, 24);
    auto *table = new QTableWidget(0, 8, &window);
    table->setGeometry(10, 50, 300, 200);
    table->horizontalHeader()->setFixedHeight(40);
    auto *caption = new QLabel(QStringLiteral("start time"), table->horizontalHeader()->viewport());
    caption->setAlignment(Qt::AlignCenter);
    window.show();
    QCoreApplication::processEvents();
    caption->setGeometry(table->horizontalHeader()->viewport()->width() - 40, 0, 120, 40);
    caption->show();

    const struct
    {
        const char *name;
        Qt::ScrollBarPolicy sideways;
        bool captionCut;
    } cases[] = {
        {"table scrolls to the caption", Qt::ScrollBarAsNeeded, false},
        {"table never scrolls sideways", Qt::ScrollBarAlwaysOff, true},
    };
    for (const auto &c : cases) {
        table->setHorizontalScrollBarPolicy(c.sideways);
        QCoreApplication::processEvents();
        TextFit::Checker checker;
        checker.measureFilledPages();
        checker.walk(&window);
        bool entryCut = false;
        bool captionCut = false;
        for (const TextFit::Cut &found : checker.cuts()) {
            entryCut = entryCut || found.text == QLatin1String("Same device all channels");
            captionCut = captionCut || found.text == caption->text();
        }
        QVERIFY2(entryCut, qPrintable(QStringLiteral("%1: %2").arg(c.name, checker.report())));
        QVERIFY2(captionCut == c.captionCut, qPrintable(QStringLiteral("%1: %2").arg(c.name, checker.report())));
    }
}

// The legibility checker on one control each: what it must find, and a
// readable control it must leave alone.
void tst_TextsFit::unreadableTextIsFound_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("found");
    QTest::newRow("white label") << "label" << "QLabel{color:#ffffff;}" << "\"Company:\" normal";
    QTest::newRow("grey label") << "label" << "QLabel{color:#999999;}" << "\"Company:\" normal";
    QTest::newRow("dark label") << "label" << "QLabel{color:#434343;}" << "";
    QTest::newRow("white when hovered") << "button"
                                        << "QPushButton{border:1px solid gray;}QPushButton:hover{color:#ffffff;}"
                                        << "\"Query\" hovered";
    QTest::newRow("white when pressed") << "button"
                                        << "QPushButton{border:1px solid gray;}QPushButton:pressed{color:#ffffff;}"
                                        << "\"Query\" pressed";
    QTest::newRow("button without frame") << "button" << "QPushButton{border:none;background:transparent;}"
                                          << "\"Query\" has no frame";
    QTest::newRow("framed button") << "button" << "QPushButton{border:1px solid #c8c9cd;}" << "";
    QTest::newRow("picture that does not exist") << "picture" << "" << "names a picture that does not exist";
    QTest::newRow("selected row, background only")
        << "tree" << "QTreeView::item:selected{background-color:rgb(225,255,225);}" << "\"View 1\" selected";
    QTest::newRow("hovered row, background only")
        << "tree" << "QTreeView::item:hover{background-color:rgb(225,255,225);color:#ffffff;}" << "\"View 1\" hovered";
    QTest::newRow("selected row with its colour")
        << "tree" << "QTreeView::item:selected{background-color:rgb(225,255,225);color:#434343;}" << "";
    QTest::newRow("current entry of an open list")
        << "list" << "QComboBox{combobox-popup:0;}QComboBox QAbstractItemView{selection-color:#ffffff;"
                  "selection-background-color:#ffffff;}"
        << "\"Chinese\" current entry";
    QTest::newRow("background picture cut at the button's edge")
        << "back11" << "QPushButton{border:none;background-image:url(:/sysButton/exit);}"
        << "cuts its 20x20 background picture :/sysButton/exit to 11x11";
    QTest::newRow("background picture whole") << "back20"
                                               << "QPushButton{border:none;background-image:url(:/sysButton/exit);}"
                                               << "";
    QTest::newRow("spin box without arrows")
        << "spin" << "QSpinBox::up-button,QSpinBox::down-button{border:none;image:none;width:16px;}"
        << "shows no up arrow";
}

void tst_TextsFit::unreadableTextIsFound()
{
    QFETCH(QString, control);
    QFETCH(QString, sheet);
    QFETCH(QString, found);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget{background:#ffffff;color:#000000;}") + sheet);
    window.resize(300, 200);
    auto *layout = new QVBoxLayout(&window);
    if (control == QLatin1String("label")) {
        layout->addWidget(new QLabel(QStringLiteral("Company:")));
    } else if (control == QLatin1String("button")) {
        layout->addWidget(new QPushButton(QStringLiteral("Query")));
    } else if (control == QLatin1String("picture")) {
        auto *button = new PushButton;
        button->setFixedSize(24, 24);
        button->setPicName(QStringLiteral(":/nowhere/search"));
        layout->addWidget(button);
    } else if (control == QLatin1String("tree")) {
        auto *tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("View 1")}));
        layout->addWidget(tree);
    } else if (control == QLatin1String("list")) {
        auto *box = new QComboBox;
        box->addItems({QStringLiteral("English"), QStringLiteral("Chinese")});
        layout->addWidget(box);
    } else if (control == QLatin1String("spin")) {
        layout->addWidget(new QSpinBox);
    } else if (control.startsWith(QLatin1String("back"))) {
        // The picture is the button's own: its sheet says so, not the window's.
        window.setStyleSheet(QStringLiteral("QWidget{background:#ffffff;color:#000000;}"));
        auto *button = new QPushButton;
        const int side = control.midRef(4).toInt();
        button->setFixedSize(side, side);
        button->setStyleSheet(sheet);
        layout->addWidget(button);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Legibility::Checker checker;
    checker.check(&window);
    if (found.isEmpty())
        QVERIFY2(checker.findings().isEmpty(), qPrintable(checker.report()));
    else
        QVERIFY2(checker.report().contains(found), qPrintable(checker.report()));
}

// Controls the pages show only once filled: the chosen view in the view tree
// (its name was white on light green) and an event's card (its buttons were
// dark text on black boxes), under the client's style sheet.
void tst_TextsFit::filledControlsRead_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("view tree") << "tree";
    QTest::newRow("event card") << "card";
}

void tst_TextsFit::filledControlsRead()
{
    QFETCH(QString, control);
    qApp->setStyleSheet(m_styleSheet);
    QWidget window;
    window.resize(400, 300);
    auto *layout = new QVBoxLayout(&window);
    if (control == QLatin1String("tree")) {
        auto *tree = new ViewWidget;
        auto *item = new QTreeWidgetItem(QStringList{QStringLiteral("View 1")});
        tree->addTopLevelItem(item);
        layout->addWidget(tree);
    } else {
        auto *card = new PreviewEventWidget;
        EventDBInfo event{};
        event.alarmtype = 2;
        card->setEventInfo(event);
        layout->addWidget(card);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Legibility::Checker checker;
    checker.check(&window);
    QVERIFY2(checker.findings().isEmpty(), qPrintable(checker.report()));
}

void tst_TextsFit::everyTextFitsItsRoom_data()
{
    QTest::addColumn<QString>("translation");
    // The pages of pageGroups()[group]; past the last group: the dialogs.
    QTest::addColumn<int>("group");
    // The main window's size; dialogs keep their own size at either.
    QTest::addColumn<QSize>("windowSize");
    const struct
    {
        const char *name;
        const char *file;
    } languages[] = {{"English", "tavrex_en"}, {"Chinese", "tavrex_zh_CN"}};
    const QSize sizes[] = {{1024, 768}, {1920, 1080}};
    const int pages = pageGroups().size();
    for (const auto &language : languages) {
        for (const QSize &size : sizes) {
            for (int group = 0; group < pages; ++group)
                QTest::addRow("%s pages %d at %dx%d", language.name, group + 1, size.width(), size.height())
                    << QString::fromLatin1(language.file) << group << size;
        }
        QTest::addRow("%s dialogs", language.name) << QString::fromLatin1(language.file) << pages << sizes[0];
    }
}

void tst_TextsFit::everyTextFitsItsRoom()
{
    QFETCH(QString, translation);
    QFETCH(int, group);
    QFETCH(QSize, windowSize);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    qApp->setStyleSheet(m_styleSheet);
    MessageBoxRecorder boxes;

    TextFit::Checker checker;
    checker.measureFilledPages();
    exemptions(checker);
    Legibility::Checker legibility;
    legibility.exempt([](const QWidget *w) { return w->inherits("FaceMatchResult"); });
    checker.alsoVisit([&legibility](QWidget *shown) { legibility.check(shown); });

    if (group == pageGroups().size())
        walkDialogs(checker);
    else
        walkPages(group, windowSize, checker);

    QStringList cut;
    for (const TextFit::Cut &found : checker.cuts()) {
        const QString line = found.line();
        // QtTest cuts long messages: every finding on a line of its own.
        qInfo().noquote() << "cut:" << line;
        cut << line;
    }
    // Every text under its contrast (4.5:1, 3:1 disabled), text button
    // without a frame, empty button, spin box without arrows and missing or
    // stretched picture fails, each with its page, widget and state.
    QStringList unreadable;
    for (const Legibility::Finding &found : legibility.findings()) {
        qInfo().noquote() << "unreadable:" << found.line();
        unreadable << found.line();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut:\n%2").arg(cut.size()).arg(cut.join(QLatin1Char('\n')))));
    QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("%1 texts or buttons unreadable:\n%2")
                                                  .arg(unreadable.size())
                                                  .arg(unreadable.join(QLatin1Char('\n')))));
}

void tst_TextsFit::walkPages(int group, const QSize &windowSize, TextFit::Checker &checker)
{
    {
        QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/width"), windowSize.width());
        config.setValue(QStringLiteral("system/height"), windowSize.height());
    }
    auto *tours = new NoTours;
    std::unique_ptr<MainWindow> window(new MainWindow(nullptr, tours));
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    window->showMainWidget();
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), windowSize);

    for (const Slot &open : pageGroups().at(group)) {
        (window.get()->*open)();
        QCoreApplication::processEvents();
        checker.walk(window.get());
    }
    if (group == kPlanStepsGroup) {
        // The event-plan wizard and the plan-view editor take the plan
        // configuration page's place while they run.
        window->showPlanConfig();
        PlanConfigWidget *plans = window->planConfigPage();
        plans->addNewPlanSlot();
        QCoreApplication::processEvents();
        checker.walk(window.get());
        plans->cancelNavigationSlot();
        plans->addNewPlanViewSlot();
        QCoreApplication::processEvents();
        checker.walk(window.get());
        plans->cancelPlanViewSlot();
    }
    window->hide();
}

void tst_TextsFit::walkDialogs(TextFit::Checker &checker)
{
    for (const Dialog &dialog : dialogs()) {
        QPointer<QWidget> shown = dialog.make();
        QVERIFY2(shown, dialog.name);
        shown->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<QWidget> owned(shown.data());
        shown->show();
        QCoreApplication::processEvents();
        if (shown)
            checker.walk(shown);
        if (shown)
            shown->hide();
    }
}

TAVREX_TEST_MAIN(tst_TextsFit)
#include "tst_textsfit.moc"
