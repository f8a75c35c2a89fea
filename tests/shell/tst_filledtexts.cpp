// The texts of pages filled as an operator sees them, in English and in
// Chinese: face-match cards with long names, full detect times, similarities
// and temperatures; the home page's tiles in the layouts that show the face,
// gate and visitor tiles; every tab of the tabbed pages once selected; guest
// rows; the access records of every pass type; the visitor page's match card
// and capture line. Each page is shown at
// the room the main window gives it at its first size and at 1920 x 1080,
// under the client's own style sheet, and every text is measured with its own
// font (TextFit.h).
// Empty pages hid these: "Detect Time" showed only its date, "Similarity" and
// "Temperature" no value, the tiles "Face Match Sea" and "Resource Manag",
// the selected tabs "ateGuard Realtim", the guest's gender "Mal", the pass
// type "AutoRec".
#include "CCommon.h"
#include "FaceAlarmEntry.h"
#include "FaceVerticalShow.h"
#include "GateGuardWidget.h"
#include "GlobalDataCenter.h"
#include "GuestInfoWindow.h"
#include "GuestTable.h"
#include "HomeWidget.h"
#include "MatchResultWidget.h"
#include "MessageBoxRecorder.h"
#include "PersonDBInfo.h"
#include "ProFileWidget.h"
#include "RealtimeFaceImpliment.h"
#include "RealtimeFacematch.h"
#include "ServiceLifetime.h"
#include "SqlVisitorDatabase.h"
#include "SubscriptionNotice.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "TextFit.h"
#include "Theme.h"
#include "VisitDBInfo.h"
#include "VisitorCaptureWidget.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

enum class Size { First, FullHd };

// The room of a page under the main window's title band: at the window's
// first size in layouts 1 and 2 (1220 x 768), and full screen.
QSize pageRoom(Size size)
{
    return size == Size::First ? QSize(1220, 768 - 73) : QSize(1920, 1080 - 73);
}

template <size_t N>
void put(char (&field)[N], const QByteArray &bytes)
{
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), int(N) - 1)));
}

QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// A match of a registered person and a stranger seen twelve times.
QList<FaceAlarmEntry> faceAlarms(bool chinese)
{
    QList<FaceAlarmEntry> alarms;
    const struct
    {
        int subKind;
        int strangerTimes;
    } kinds[] = {{153, 0}, {155, 12}};
    for (const auto &kind : kinds) {
        auto r = std::make_shared<KORNET_FACE_RESULT>();
        std::memset(r.get(), 0, sizeof *r);
        put(r->szPersonName, gbk(chinese ? QStringLiteral("欧阳明华") : QStringLiteral("Maximilian Rautenberg")));
        put(r->szIdType, gbk(chinese ? QStringLiteral("身份证") : QStringLiteral("Passport")));
        put(r->szIdNumber, QByteArrayLiteral("X1234567890"));
        r->nSex = 2;
        r->nSimilarity = 87;
        r->nStrangerTimes = kind.strangerTimes;
        r->nTemperature = 37;
        const int32_t t[6] = {2026, 12, 16, 1, 50, 51};
        std::memcpy(r->stDetectTime, t, sizeof t);
        FaceAlarmEntry alarm;
        alarm.devId = QStringLiteral("40");
        alarm.alarmTime = QStringLiteral("2026-12-16 01:50:51");
        alarm.subKind = kind.subKind;
        alarm.result = r;
        alarms << alarm;
    }
    return alarms;
}

} // namespace

Q_DECLARE_METATYPE(Size)

class tst_FilledTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void faceMatchCards_data() { languagesAndSizes(); }
    void faceMatchCards();
    void homeTilesOfEveryLayout_data() { languagesAndSizes(); }
    void homeTilesOfEveryLayout();
    void selectedTabs_data() { languagesAndSizes(); }
    void selectedTabs();
    void guestRows_data() { languagesAndSizes(); }
    void guestRows();
    void visitorRecords_data() { languagesAndSizes(); }
    void visitorRecords();
    void visitorMatchCard_data() { languagesAndSizes(); }
    void visitorMatchCard();
    void visitorCaptureLineBreaksBetweenItsParts_data() { languagesAndSizes(); }
    void visitorCaptureLineBreaksBetweenItsParts();

private:
    void languagesAndSizes();
    // Installs the row's language and the client's style sheet; the room
    // the row's window size leaves a page.
    QSize useRow();
    // Shows the page on its own at that room.
    void showPage(QWidget *page, const QSize &room);
    void expectNoCut(const TextFit::Checker &checker);

    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
    QString m_styleSheet;
};

void tst_FilledTexts::initTestCase()
{
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    m_styleSheet = QString::fromUtf8(sheet.readAll());
}

void tst_FilledTexts::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    Theme::installDefaultFile();
    m_boxes = std::make_unique<MessageBoxRecorder>();
}

void tst_FilledTexts::cleanup()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    m_boxes.reset();
    qApp->setStyleSheet(QString());
    SqlVisitorDatabase::release();
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

void tst_FilledTexts::languagesAndSizes()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<Size>("size");
    const struct
    {
        const char *name;
        const char *file;
    } languages[] = {{"English", "tavrex_en"}, {"Chinese", "tavrex_zh_CN"}};
    for (const auto &language : languages) {
        QTest::addRow("%s, first size", language.name) << QString::fromLatin1(language.file) << Size::First;
        QTest::addRow("%s, 1920 x 1080", language.name) << QString::fromLatin1(language.file) << Size::FullHd;
    }
}

QSize tst_FilledTexts::useRow()
{
    QFETCH(QString, translation);
    QFETCH(Size, size);
    m_translator = std::make_unique<QTranslator>();
    if (!m_translator->load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")))
        return QSize();
    QCoreApplication::installTranslator(m_translator.get());
    qApp->setStyleSheet(m_styleSheet);
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    return pageRoom(size);
}

void tst_FilledTexts::showPage(QWidget *page, const QSize &room)
{
    page->setFixedSize(room);
    page->show();
    QCoreApplication::processEvents();
}

void tst_FilledTexts::expectNoCut(const TextFit::Checker &checker)
{
    QStringList cut;
    for (const TextFit::Cut &found : checker.cuts()) {
        // QtTest cuts long messages: every finding on a line of its own.
        qInfo().noquote() << "cut:" << found.line();
        cut << found.line();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut:\n%2").arg(cut.size()).arg(cut.join(QLatin1Char('\n')))));
}

// Every line of a match card and a stranger card whole: the name, sex,
// similarity or stranger count, temperature, detect time with its time of
// day, and the ID.
void tst_FilledTexts::faceMatchCards()
{
    QFETCH(QString, translation);
    const QSize room = useRow();
    QVERIFY(room.isValid());
    RealtimeFacematch window;
    showPage(&window, room);
    FaceVerticalShow *list = window.page()->matchList();
    // Enough cards that the list scrolls: its bar takes room from the cards.
    for (int round = 0; round < 6; ++round) {
        for (const FaceAlarmEntry &alarm : faceAlarms(translation.contains(QLatin1String("zh"))))
            list->addMatchResult(alarm);
    }
    list->flushPending();
    QCoreApplication::processEvents();
    QCOMPARE(list->cards().size(), 12);
    QVERIFY(list->scrollArea()->verticalScrollBar()->isVisible());

    TextFit::Checker checker;
    checker.measureFilledPages();
    checker.walk(list);
    expectNoCut(checker);
}

// The tiles of layouts 1 and 2, titles and descriptions whole; the
// subscription line above them keeps to its one line in a large window.
void tst_FilledTexts::homeTilesOfEveryLayout()
{
    const QSize room = useRow();
    QVERIFY(room.isValid());
    for (int layout : {1, 2}) {
        {
            QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
            config.setValue(QStringLiteral("system/syslayout"), layout);
        }
        HomeWidget home;
        showPage(&home, room);
        TextFit::Checker checker;
        checker.measureFilledPages();
        checker.walk(&home);
        expectNoCut(checker);
        if (QTest::currentTestFailed()) {
            qInfo() << "in layout" << layout;
            return;
        }
        SubscriptionNotice *notice = home.subscriptionNotice();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->height(), notice->sizeHint().height());
    }
}

// Each tab clicked: a selected tab shows its title whole as the others do.
// The gate-guard page, and a tab row with the resource page's titles.
void tst_FilledTexts::selectedTabs()
{
    const QSize room = useRow();
    QVERIFY(room.isValid());
    GateGuardWidget gate;
    QWidget resources;
    auto *tabs = new TabWidget(&resources, false);
    tabs->resize(room);
    for (const char *title : {"Device Manage", "Group Manage", "TV Wall", "FaceLibrary Manage", "Gate Manage"})
        tabs->addTab(new QWidget(tabs->pageParent()), QCoreApplication::translate("ResourceManege", title));
    TextFit::Checker checker;
    checker.measureFilledPages();
    for (QWidget *page : {static_cast<QWidget *>(&gate), &resources}) {
        showPage(page, room);
        for (TabPushButton *tab : page->findChildren<TabPushButton *>()) {
            tab->setEnabled(true);
            tab->click();
            QCoreApplication::processEvents();
            checker.walk(tab->parentWidget());
        }
        page->hide();
    }
    expectNoCut(checker);
}

// A page of guests with long names, both genders and long companies.
void tst_FilledTexts::guestRows()
{
    QFETCH(QString, translation);
    const bool chinese = translation.contains(QLatin1String("zh"));
    const QSize room = useRow();
    QVERIFY(room.isValid());
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    QVERIFY(store);
    const int org = store->nextOrgId();
    QVERIFY(store->insertOrg(QStringLiteral("Harbour Works %1").arg(org), org, 0) >= 0);
    const QStringList names = chinese ? QStringList{QStringLiteral("欧阳明华"), QStringLiteral("司马慧")}
                                      : QStringList{QStringLiteral("Vera Guerrero"), QStringLiteral("Tom Keller")};
    for (int i = 0; i < names.size(); ++i) {
        PersonDBInfo person;
        person.personId = store->nextPersonId();
        put(person.name, names.at(i).toUtf8());
        person.sex = i % 2;
        person.org = org;
        person.type = 2;
        put(person.certificate, QByteArrayLiteral("X1234567890"));
        put(person.company, QByteArrayLiteral("Harbour Works"));
        QCOMPARE(store->insertPerson(person, 0), 0);
    }
    ProFileWidget profile;
    showPage(&profile, room);
    GuestTable *table = profile.guestPage()->guestTable();
    table->showOrganization(org);
    QCoreApplication::processEvents();
    QCOMPARE(table->rowCount(), names.size());

    TextFit::Checker checker;
    checker.measureFilledPages();
    checker.walk(table);
    expectNoCut(checker);
}

// The access records searched for each pass type in turn: the type filter
// and the table's type column show every type whole, with a guest's name and
// the visit's time.
void tst_FilledTexts::visitorRecords()
{
    QFETCH(QString, translation);
    const bool chinese = translation.contains(QLatin1String("zh"));
    {
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/syslayout"), 1);
    }
    const QSize room = useRow();
    QVERIFY(room.isValid());
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    QVERIFY(store);
    const QByteArray when =
        QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    for (int reason = 1; reason <= 4; ++reason) {
        VisitDBInfo visit;
        visit.personId = reason;
        put(visit.name, (chinese ? QStringLiteral("欧阳明华") : QStringLiteral("Vera Guerrero")).toUtf8());
        visit.sex = reason % 2;
        visit.passReason = reason;
        put(visit.visitTime, when);
        put(visit.visitReason, (chinese ? QStringLiteral("送货") : QStringLiteral("Delivery")).toUtf8());
        store->insertVisit(visit);
    }
    VisitorSystemWidget visitors;
    showPage(&visitors, room);
    visitors.showRecordInOutPageSlot();
    QCoreApplication::processEvents();
    VisitorLogingQueryWidget *records = visitors.recordPage();
    QVERIFY(records->isVisible());

    TextFit::Checker checker;
    checker.measureFilledPages();
    for (int type = 0; type < records->typeBox()->count(); ++type) {
        records->typeBox()->setCurrentIndex(type);
        records->onclickedSearchLoginInfo();
        QCoreApplication::processEvents();
        QCOMPARE(records->table()->rowCount(), 1);
        checker.walk(records);
    }
    expectNoCut(checker);
}

// The visitor page after a capture: the capture's time and kind, the guest's
// card of either sex and the result line, found or not.
void tst_FilledTexts::visitorMatchCard()
{
    QFETCH(QString, translation);
    const bool chinese = translation.contains(QLatin1String("zh"));
    {
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/syslayout"), 1);
        config.setValue(QStringLiteral("system/passtip"), 0);
    }
    const QSize room = useRow();
    QVERIFY(room.isValid());
    VisitorSystemWidget visitors;
    showPage(&visitors, room);
    VisitorRegisterWidget *page = visitors.registerPage();
    auto text = [](const char *source) { return QCoreApplication::translate("VisitorRegisterWidget", source); };
    page->captureWidget()->setCaptureInfo(QStringLiteral("2026:12:16:01:50:51"), text("Go out"));
    PersonDBInfo person;
    put(person.name, (chinese ? QStringLiteral("欧阳明华") : QStringLiteral("Vera Guerrero")).toUtf8());
    put(person.company, QByteArrayLiteral("Harbour Works"));
    person.type = 2;
    for (const char *result : {"No pass,please manually release!", "Audit through, please release!"}) {
        person.sex = person.sex == 0 ? 1 : 0;
        page->matchWidget()->showPersonInfo(&person);
        page->matchWidget()->setResultText(text(result));
        QCoreApplication::processEvents();
        TextFit::Checker checker;
        checker.measureFilledPages();
        checker.walk(page);
        expectNoCut(checker);
        if (QTest::currentTestFailed())
            return;
    }
}

// The capture line wrapped where the label's room ran out: in Chinese that
// split 类型 over two lines. Each of its lines fits the label whole, on the
// page and in a capture panel from its narrowest to its widest.
void tst_FilledTexts::visitorCaptureLineBreaksBetweenItsParts()
{
    {
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/syslayout"), 1);
        config.setValue(QStringLiteral("system/passtip"), 0);
    }
    const QSize room = useRow();
    QVERIFY(room.isValid());
    auto text = [](const char *source) { return QCoreApplication::translate("VisitorRegisterWidget", source); };
    QStringList faults;
    const auto check = [&faults](const QLabel *label, const QString &where) {
        const int width = label->contentsRect().width();
        for (const QString &line : label->text().split(QLatin1Char('\n'))) {
            const int needs = label->fontMetrics().horizontalAdvance(line);
            if (needs > width)
                faults << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where, line).arg(needs).arg(width);
        }
    };
    VisitorSystemWidget visitors;
    showPage(&visitors, room);
    VisitorCaptureWidget *capture = visitors.registerPage()->captureWidget();
    check(capture->infoLabel(), QStringLiteral("page before a capture"));
    capture->setCaptureInfo(QStringLiteral("2026-12-16 01:50:51"), text("Go out"));
    QCoreApplication::processEvents();
    check(capture->infoLabel(), QStringLiteral("page"));
    VisitorCaptureWidget panel;
    panel.show();
    for (int width = 200; width <= 320; width += 10) {
        panel.setFixedWidth(width);
        panel.setCaptureInfo(QStringLiteral("2026-12-16 01:50:51"), text("Go out"));
        QCoreApplication::processEvents();
        check(panel.infoLabel(), QStringLiteral("panel %1 px").arg(width));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TAVREX_TEST_MAIN(tst_FilledTexts)
#include "tst_filledtexts.moc"
