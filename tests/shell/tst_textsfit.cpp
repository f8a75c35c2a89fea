// Every text of the client fits its room and reads, in English and in
// Chinese: each page of the main window with its tabs and steps, and each
// dialog, is shown at the main window's sizes (below) under the client's own
// style sheet, and every label, button, tab and header section is measured
// with its own font (TextFit.h), its contrast read from the window's pixels
// (Legibility.h). Texts widgets and delegates paint themselves (cards, step
// bars, day bars, chart captions, custom headers) are read from their paint
// calls. Fixed sizes used to cut "Enable Plan", "Important", "Notification"
// on the event-plan wizard, "Sub-station" on its tab and the sub-station
// wizard's labels; the visitor page's value boxes lay on their captions.
//
// The pages run with an installation in them (devices online, channel
// groups, stored and live events, an event plan, subscriptions, a TV wall):
// a table measured empty misses its header boxes and cells, a card that was
// never made cannot run into its neighbour. Dialogs a page opens are reached
// the way an operator opens them and walked inside their own loop.
//
// The pages run in groups, each a case of its own, so that the program can
// run as several parts side by side. The pages are shown at the window's
// first size (1024 x 768, where the tables' tick-all boxes have the least
// room), at 1280 x 800 and filling a 1920 x 1080 screen (sizes config.ini
// can set): they lay out anew, and a text that fits at one size may be cut
// or covered at another. Dialogs keep their own size.
#include "AlarmLinkageSetup.h"
#include "BarChart.h"
#include "AlarmSubscribeTable.h"
#include "AlarmSubscribeUI.h"
#include "CTvWallCardList.h"
#include "ClientWindows.h"
#include "CoreClock.h"
#include "DeviceManage.h"
#include "DeviceTree.h"
#include "EventDealwithMainWidget.h"
#include "EMapGraphicsView.h"
#include "EMapMainWidget.h"
#include "Encoder.h"
#include "EventCenterWidget.h"
#include "EventCentreFixture.h"
#include "GuestEditWindow.h"
#include "HomeWidget.h"
#include "LiveScreenManager.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "MyPushButton.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "QueryRecordWidget.h"
#include "RequesterTags.h"
#include "ResourceManege.h"
#include "RightEventTypeWidget.h"
#include "RightToolWidget.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"
#include "SubscribeFixture.h"
#include "SplitViewWidget.h"
#include "SubscriptionNotice.h"
#include "TabWidget.h"
#include "TvWallTaskPlanWidget.h"
#include "TvWallTaskTable.h"
#include "CCommon.h"
#include "Legibility.h"
#include "SkinPhoto.h"
#include "LiveTours.h"
#include "MainWindow.h"
#include "MessageBoxRecorder.h"
#include "PlanConfigWidget.h"
#include "PreviewEventWidget.h"
#include "PushButton.h"
#include "ServiceLifetime.h"
#include "TempWorkDir.h"
#include "TextFit.h"
#include "ViewWidget.h"
#include "Theme.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QFile>
#include <QHeaderView>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QtMath>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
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

// Walks every dialog that opens while it lives, once its window shows (a
// modal one inside its own loop), then closes it: the dialogs a page opens
// are checked as the page opens them, over their owner.
class DialogWalker : public QObject
{
public:
    explicit DialogWalker(const std::function<void(QWidget *)> &walk)
        : m_walk(walk)
    {
        qApp->installEventFilter(this);
    }
    ~DialogWalker() override { qApp->removeEventFilter(this); }

    QStringList walked;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow() || m_seen.contains(window)
            || !qobject_cast<QDialog *>(window))
            return false;
        m_seen << window;
        QPointer<QWidget> shown(window);
        QTimer::singleShot(0, window, [this, shown] {
            if (!shown || !shown->isVisible())
                return;
            walked << QString::fromLatin1(shown->metaObject()->className());
            m_walk(shown);
            if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                dialog->reject();
        });
        return false;
    }

private:
    std::function<void(QWidget *)> m_walk;
    QList<QWidget *> m_seen;
};

// What the pages show: the stand-in's two encoders, its decoder master and
// its face-match box logged in, the encoders' channels in groups, stored
// events of each level, an event plan, subscriptions and a TV wall.
namespace Installation {

constexpr int kDome = 1;
constexpr int kRecorder = 2;
constexpr int kDecoder = 3;
constexpr int kFaceBox = 4;

bool fill()
{
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    // The stand-in answers questions about its installation once the module
    // is up.
    CCommon::instance();
    LogicMdlTest::setAutoAlarmInterval(0);
    DeviceDBInfo dome = DevicesFixture::installed(kDome, QStringLiteral("Gate dome camera"), QStringLiteral("encoder"), 0);
    dome.myGroup = 101;
    DevicesFixture::add(dome);
    DeviceDBInfo recorder =
        DevicesFixture::installed(kRecorder, QStringLiteral("Hall recorder"), QStringLiteral("encoder"), 1);
    recorder.myGroup = 102;
    DevicesFixture::add(recorder);
    DevicesFixture::add(DevicesFixture::installed(kDecoder, QStringLiteral("TV wall master"), QStringLiteral("decoder"), 0));
    DevicesFixture::add(DevicesFixture::installed(kFaceBox, QStringLiteral("Face-match box"), QStringLiteral("facebox"), 0));
    if (!DevicesFixture::loginAll())
        return false;

    QList<EventDBInfo> events;
    // Inside the day an event search looks at first.
    const QString time = QDateTime(QDate::currentDate(), QTime(0, 0, 30)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int level = 1; level <= 4; ++level)
        events << EventCentreTest::eventRecord(0, kDome, level, 3, level, time);
    if (!EventCentreTest::storeEvents(events))
        return false;
    for (int device : {kDome, kRecorder}) {
        if (!AlarmSubscribeManage::instance()->saveSubscribe(100 + device,
                                                             AlarmLinkageSetup::allWeekSubscription(device, 1, 3)))
            return false;
    }
    return AlarmLinkageSetup::savePlan(QStringLiteral("Entrances"), 3, 0, true,
                                       {AlarmLinkageSetup::sourceChannel(kDome, 1, 3)})
           && AlarmLinkageSetup::seedTvWalls(
               {"insert into tvwall values(1,'Lobby wall',1,2,2,1,'Front desk',3)",
                // As the wall editor stores it: the client's own name, the
                // wall's left half in 8192ths.
                "insert into virtualScreen values(1,'virtualscreen_1','1',1,0,0,4096,8192,'','')"});
}

// A map over a picture of the working folder.
bool addMap()
{
    const QString picture = QDir::current().filePath(QStringLiteral("floor.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 200));
    MapDBInfo map;
    setStoreText(map.name, QStringLiteral("Floor 1"));
    setStoreText(map.url, picture);
    map.parent = 0;
    return image.save(picture) && SqlEmapDatabase::instance()->insertMap(map);
}

// Live alarms as the event centre takes them in: one card of each level.
void raiseAlarms(EventCenterWidget *page)
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int channel = 1; channel <= 4; ++channel) {
        DEVICENOTICE *notice = EventCentreTest::alarmNotice(kRecorder, channel, 3, time);
        page->dispatch(notice);
        notice->Release();
    }
    EventCentreTest::runStore(page);
}

void release()
{
    SqlEmapDatabase::release();
    SqlEventDatabase::release();
    EventPlanManage::release();
    AlarmSubscribeManage::release();
    GlobalDataCenter::release();
    CDevManager::release();
    LiveScreenManager::release();
    MessageCenter::release();
    CCommon::release();
    CoreClock::clearOverride();
    RequesterTags::reset();
}

} // namespace Installation

template <typename T>
T *childOf(QWidget *root, const QString &name = QString())
{
    T *found = root ? root->findChild<T *>(name) : nullptr;
    if (!found)
        qWarning() << "not found:" << T::staticMetaObject.className() << name;
    return found;
}

// One place of the client: reached the way an operator reaches it, then
// walked with whatever dialogs that opens.
using Walk = std::function<void(QWidget *)>;
struct Stop
{
    const char *name;
    std::function<void(MainWindow *, const Walk &walk)> visit;
    // The dialog the way opens, walked inside its loop; null for none.
    const char *dialog = nullptr;
};

// A page of the main window with the title bar over it, whose tabs follow
// the pages opened; the pages opened before were walked at their own stops.
Stop page(const char *name, void (MainWindow::*open)())
{
    return {name, [open](MainWindow *window, const Walk &walk) {
                (window->*open)();
                QCoreApplication::processEvents();
                walk(window->titleWidget());
                walk(window->pageStack()->currentWidget());
            }};
}

void click(QAbstractButton *button)
{
    if (button)
        button->click();
    QCoreApplication::processEvents();
}

// The stops, in the groups they are checked in.
const QList<QList<Stop>> &stopGroups()
{
    static const QList<QList<Stop>> groups = {
        {page("home", &MainWindow::showHome), page("live view", &MainWindow::showReal1),
         {"event centre with cards", [](MainWindow *window, const Walk &walk) {
              window->showEventCenter();
              Installation::raiseAlarms(window->eventCenterPage());
              walk(window->titleWidget());
              walk(window->eventCenterPage());
          }},
         page("playback", &MainWindow::showPlayback),
         {"local records", [](MainWindow *window, const Walk &walk) {
              window->showPlayback();
              auto *tabs = childOf<TabWidget>(window->playbackPage());
              if (tabs)
                  tabs->setCurrentIndex(1);
              QCoreApplication::processEvents();
              walk(tabs ? tabs->currentWidget() : window->playbackPage());
          }},
         {"events found in event handling", [](MainWindow *window, const Walk &walk) {
              window->showEventDeal();
              QCoreApplication::processEvents();
              if (auto *filter = childOf<RightEventTypeWidget>(window->eventDealPage())) {
                  for (int way = 1; way <= 4; ++way)
                      filter->deviceTree()->setChannelChecked(Installation::kDome, way, 1, true);
                  click(filter->searchButton());
              }
              walk(window->titleWidget());
              walk(window->eventDealPage());
          }},
         {"PTZ panel", [](MainWindow *window, const Walk &walk) {
              window->showReal1();
              QCoreApplication::processEvents();
              auto *tools = childOf<RightToolWidget>(window->pageStack()->currentWidget());
              if (auto *tabs = childOf<TabWidget>(tools))
                  tabs->setCurrentIndex(1);
              QCoreApplication::processEvents();
              walk(tools);
          }}},
        {page("plan configuration", &MainWindow::showPlanConfig),
         {"subscriptions from the home page's banner", [](MainWindow *window, const Walk &walk) {
              window->showHome();
              click(window->homePage()->subscriptionNotice()->button());
              auto *page = window->planConfigPage()->alarmSubPage();
              page->table()->slotItemChecked(
                  {SubscribeFixture::node(101, Installation::kDome, 1, 1, QStringLiteral("Gate dome camera-1")),
                   SubscribeFixture::node(102, Installation::kRecorder, 2, 1, QStringLiteral("Hall recorder-2"))});
              QCoreApplication::processEvents();
              walk(window->planConfigPage());
              // The parameters of a subscribed channel, and of one not yet.
              page->table()->modifySlot(0);
              page->table()->radioGroupCliakSlot(0, 1, 0);
              QCoreApplication::processEvents();
              QCoreApplication::processEvents();
          },
          "AlarmSubscribeSet"},
         page("resources", &MainWindow::showResourceManage),
         {"group editor", [](MainWindow *window, const Walk &) {
              window->showResourceManage();
              window->resourcePage()->tabs()->setCurrentIndex(ResourceManege::GroupTab);
              QCoreApplication::processEvents();
              click(childOf<QPushButton>(window->resourcePage(), QStringLiteral("addGroup")));
          },
          "GroupSetWidget"},
         {"TV-wall wizard", [](MainWindow *window, const Walk &walk) {
              window->showResourceManage();
              window->resourcePage()->tabs()->setCurrentIndex(ResourceManege::TvWallTab);
              QCoreApplication::processEvents();
              if (auto *cards = childOf<CTvWallCardList>(window->resourcePage()))
                  QTest::mouseClick(cards->addCard(), Qt::LeftButton);
              QCoreApplication::processEvents();
              walk(window->resourcePage()->tabs()->currentWidget());
          }},
         page("visitors", &MainWindow::showVistorDlgSlot)},
        {page("profile", &MainWindow::showProfileDlgSlot), page("face match", &MainWindow::onSlotShowRealtimeVerifyDialog),
         page("face search", &MainWindow::onSlotShowSearchVerifyDialog),
         page("gate guard", &MainWindow::onSlotShowGateGuardDialog), page("users", &MainWindow::showUserManageDlg),
         {"decoder that is no master", [](MainWindow *window, const Walk &walk) {
              window->showResourceManage();
              window->resourcePage()->tabs()->setCurrentIndex(ResourceManege::DeviceTab);
              DeviceManage *devices = window->resourcePage()->deviceManage();
              // The encoders' search, started by the page's showing, ends
              // first: one search runs at a time.
              OnlineDeviceTable *encoders = devices->encoderPage()->onlineDevices()->table();
              QVERIFY(DevicesFixture::pumpUntil([encoders] { return encoders->isEnabled(); }));
              QMetaObject::invokeMethod(devices, "showDecoder", Qt::DirectConnection);
              QCoreApplication::processEvents();
              OnlineDeviceWidget *search = devices->decoderPage()->onlineDevices();
              QVERIFY(DevicesFixture::pumpUntil([search] { return search->table()->isEnabled(); }));
              QSignalSpy found(search->table(), &OnlineDeviceTable::signalRefreshSuccessful);
              click(childOf<QPushButton>(search, QStringLiteral("refresh")));
              QVERIFY(DevicesFixture::pumpUntil([&found] { return found.count() > 0; }));
              QVERIFY2(search->table()->rowCount() > 0, "the search found no decoder");
              search->table()->setAllChecked(true);
              // The question shows as the operator sees it, over the busy indicator.
              const ZMessageBox::Responder recorder = ZMessageBox::setResponder({});
              click(childOf<QPushButton>(search, QStringLiteral("addSelected")));
              ZMessageBox::setResponder(recorder);
              walk(devices->decoderPage());
          },
          "ZMessageBox"}},
        {page("setup", &MainWindow::showBasicSetupDlg), page("sub-stations", &MainWindow::showSlaveSetup),
         page("version", &MainWindow::showVersionSetupDlg), page("e-map", &MainWindow::showEmap),
         {"new map", [](MainWindow *window, const Walk &) {
              window->showEmap();
              QCoreApplication::processEvents();
              click(window->emapPage()->mapView()->addMapButton());
          },
          "EMapEditWidget"},
         {"map in edit mode", [](MainWindow *window, const Walk &walk) {
              QVERIFY(Installation::addMap());
              window->showEmap();
              EMapGraphicsView *view = window->emapPage()->mapView();
              view->onSlotResetMap();
              DevicesFixture::pumpUntil([view] { return !view->isMapNull(); }, 5000);
              click(window->emapPage()->editModeButton());
              walk(window->emapPage());
          }},
         {"TV-wall tasks", [](MainWindow *window, const Walk &walk) {
              window->showPlanConfig();
              window->planConfigPage()->showTvwallTask();
              QCoreApplication::processEvents();
              walk(window->titleWidget());
              walk(window->planConfigPage());
              // The week of a screen of the wall.
              auto *tasks = qobject_cast<TvWallTaskPlanWidget *>(window->planConfigPage()->tvwallTaskPage());
              QVERIFY(tasks && tasks->wallBox()->count() > 1);
              tasks->wallBox()->setCurrentIndex(1);
              QVERIFY(tasks->screenBox()->count() > 1);
              tasks->screenBox()->setCurrentIndex(1);
              QCoreApplication::processEvents();
              walk(tasks);
          }},
         {"event-plan wizard", [](MainWindow *window, const Walk &walk) {
              window->showPlanConfig();
              PlanConfigWidget *plans = window->planConfigPage();
              plans->addNewPlanSlot();
              QCoreApplication::processEvents();
              walk(plans);
              plans->cancelNavigationSlot();
          }},
         {"plan-view editor", [](MainWindow *window, const Walk &walk) {
              window->showPlanConfig();
              PlanConfigWidget *plans = window->planConfigPage();
              plans->addNewPlanViewSlot();
              QCoreApplication::processEvents();
              walk(plans);
              plans->cancelPlanViewSlot();
          }},
         {"lock screen, opened", [](MainWindow *window, const Walk &walk) {
              {
                  MessageBoxRecorder yes(ZMessageBox::Yes);
                  window->lockScreen();
              }
              QCoreApplication::processEvents();
              for (QWidget *shown : QApplication::topLevelWidgets()) {
                  if (!shown->inherits("lockscreen") || !shown->isVisible())
                      continue;
                  QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
                  QCoreApplication::processEvents();
                  walk(shown);
                  delete shown;
              }
          }}},
    };
    return groups;
}
// Every dialog of the pages, made as its page makes it, the login with a name
// typed (the typed name read faint), and a message box. Fixed sizes cut
// "Select...", "Cancel", "Browse" and the cruise point's captions or left
// "Confirm" on its frame; the TV-wall task copy's buttons showed no frame on
// their band.
QList<ClientWindows::Dialog> sweptDialogs()
{
    QList<ClientWindows::Dialog> dialogs;
    for (ClientWindows::Dialog &dialog : ClientWindows::dialogs()) {
        if (qstrcmp(dialog.name, "login") == 0) {
            dialog.prepare = [](QWidget *login) {
                if (auto *name = login->findChild<QLineEdit *>(QStringLiteral("userNameEdit"))) {
                    name->setText(QStringLiteral("admin"));
                    name->deselect();
                }
            };
        }
        dialogs << dialog;
    }
    dialogs.append({"message box", [] {
                        return ZMessageBox::create(QObject::tr("Delete the selected device?"),
                                                   ZMessageBox::Yes | ZMessageBox::No);
                    }});
    return dialogs;
}

// Words a widget paints itself in one colour, side by side a gap apart (less
// than nothing: over each other), or slanted a gap apart across their lines.
class PaintedWords : public QWidget
{
    Q_OBJECT
public:
    PaintedWords(const QStringList &words, const QColor &colour, int gap, double slant = 0)
        : m_words(words)
        , m_colour(colour)
        , m_gap(gap)
        , m_slant(slant)
    {
        setMinimumSize(320, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(m_colour);
        const QFontMetrics metrics = painter.fontMetrics();
        int x = 10;
        for (const QString &word : m_words) {
            painter.save();
            painter.translate(x, 50);
            painter.rotate(m_slant);
            painter.drawText(0, 0, word);
            painter.restore();
            // Slanted words stand a gap apart across their lines.
            x += m_slant == 0 ? metrics.horizontalAdvance(word) + m_gap
                              : int((metrics.height() + m_gap) / std::sin(qDegreesToRadians(-m_slant)));
        }
    }

private:
    QStringList m_words;
    QColor m_colour;
    int m_gap;
    double m_slant;
};

// A count a delegate paints in its cell, in its own colour.
class CountDelegate : public QStyledItemDelegate
{
public:
    CountDelegate(const QColor &colour, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_colour(colour)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        painter->save();
        painter->setPen(m_colour);
        painter->drawText(option.rect, Qt::AlignCenter, QStringLiteral("12"));
        painter->restore();
    }

private:
    QColor m_colour;
};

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
    void touchingAndCutPaintFound_data();
    void touchingAndCutPaintFound();
    void titleBandShowsItsTitle_data();
    void titleBandShowsItsTitle();
    void waitingTaskWeekReads();
    void guestPhotoButtonsKeepOffItsFrame_data();
    void guestPhotoButtonsKeepOffItsFrame();
    void everyTextFitsItsRoom_data();
    void everyTextFitsItsRoom();
    void chartCaptionsKeepApart_data();
    void chartCaptionsKeepApart();

private:
    void exemptions(TextFit::Checker &checker) const;
    void walkPages(int group, const QSize &windowSize, TextFit::Checker &checker, bool photoSkin = false);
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
    // A clock that only a login round moves: the login thread's own ticks
    // never retry a device.
    CoreClock::setOverride([] { return DevicesFixture::kNow; });
    CDevManager::setLogoutGraceMs(0);
    LogicMdlTest::resetScripts();
}

void tst_TextsFit::cleanup()
{
    qApp->setStyleSheet(QString());
    Installation::release();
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
        << "tree"
        << "QTreeView::item:selected{background-color:rgb(225,255,225);color:#434343;}"
           "QTreeView{selection-background-color:rgb(225,255,225);}"
        << "";
    QTest::newRow("selected row, branch area in the highlight")
        << "tree" << "QTreeView::item:selected{background-color:rgb(225,255,225);color:#434343;}"
        << "paints a selected row's branch area";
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
    // The colour is the one the widget or delegate paints its words in.
    QTest::newRow("painted words too faint") << "painted" << "#429be8" << "\"Push Slave\" normal";
    QTest::newRow("painted words dark enough") << "painted" << "#1f6fbf" << "";
    QTest::newRow("count a delegate paints too faint") << "delegate" << "#9daab5" << "\"12\" normal";
    QTest::newRow("count a delegate paints dark") << "delegate" << "#434343" << "";
    QTest::newRow("border image stretched over the button")
        << "stretch72" << "QPushButton{border:1px solid gray;border-image:url(:/sysButton/exit);}"
        << "picture stretched to";
    QTest::newRow("border image at its own size")
        << "stretch20" << "QPushButton{border:none;border-image:url(:/sysButton/exit);}" << "";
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
    } else if (control == QLatin1String("painted")) {
        window.setStyleSheet(QStringLiteral("QWidget{background:#ffffff;}"));
        layout->addWidget(new PaintedWords({QStringLiteral("Link Channel"), QStringLiteral("Push Slave")}, QColor(sheet), 20));
    } else if (control == QLatin1String("delegate")) {
        window.setStyleSheet(QStringLiteral("QWidget{background:#ffffff;}"));
        auto *table = new QTableWidget(2, 2);
        table->setItemDelegateForColumn(1, new CountDelegate(QColor(sheet), table));
        layout->addWidget(table);
    } else if (control.startsWith(QLatin1String("stretch"))) {
        window.setStyleSheet(QStringLiteral("QWidget{background:#ffffff;color:#000000;}"));
        auto *button = new QPushButton;
        const int width = control.midRef(7).toInt();
        button->setFixedSize(width, width == 20 ? 20 : 24);
        button->setStyleSheet(sheet);
        layout->addWidget(button);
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

// The fit checker on what the sweep found in the pages: words painted into
// each other (a card's time into its channel) or slanted too close (the home
// chart's captions), a button's word flush with its frame ("prev day"), a
// caption flush with its field ("*Plan Name:"), a caption lower than its
// letters ("Step:" at 12 px), a header's tick-all box on its section's text
// or past its side (at 1024 px), and the same laid out with room.
void tst_TextsFit::touchingAndCutPaintFound_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("found");
    QTest::newRow("painted words over each other") << "words" << -12 << "\"12:33\" touches \"127.0.0.65-1\"";
    QTest::newRow("painted words a pixel apart") << "words" << 1 << "touches";
    QTest::newRow("painted words apart") << "words" << 8 << "";
    QTest::newRow("slanted words a pixel apart") << "slanted" << 1 << "touches";
    QTest::newRow("slanted words apart") << "slanted" << 6 << "";
    QTest::newRow("word flush with its button's frame") << "button" << 1 << "\"prev day\" touches its edge";
    QTest::newRow("word with room in its button") << "button" << 6 << "";
    QTest::newRow("caption flush with its field") << "caption" << 0 << "\"*Plan Name:\" touches";
    QTest::newRow("caption apart from its field") << "caption" << 6 << "";
    QTest::newRow("caption lower than its letters") << "low" << 12 << "\"Step: \" needs";
    QTest::newRow("caption as high as its letters") << "low" << 24 << "";
    QTest::newRow("tick-all box squeezed in its section") << "header" << 12 << "\"[14x14 picture]\" touches its section's text";
    QTest::newRow("tick-all box in its section") << "header" << 120 << "";
}

void tst_TextsFit::touchingAndCutPaintFound()
{
    QFETCH(QString, control);
    QFETCH(int, gap);
    QFETCH(QString, found);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget{background:#ffffff;color:#000000;}"));
    window.resize(400, 200);
    auto *layout = new QHBoxLayout(&window);
    layout->setSpacing(0);
    if (control == QLatin1String("words")) {
        layout->addWidget(new PaintedWords({QStringLiteral("12:33"), QStringLiteral("127.0.0.65-1")}, Qt::black, gap));
    } else if (control == QLatin1String("slanted")) {
        layout->addWidget(new PaintedWords({QStringLiteral("Motion"), QStringLiteral("Alarm")}, Qt::black, gap, -45));
    } else if (control == QLatin1String("button")) {
        auto *button = new QPushButton(QStringLiteral("prev day"));
        button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid gray;padding:0px;}"));
        button->setFixedSize(button->fontMetrics().horizontalAdvance(button->text()) + 2 * (gap + 1), 22);
        layout->addWidget(button);
        layout->addStretch();
    } else if (control == QLatin1String("caption")) {
        auto *caption = new QLabel(QStringLiteral("*Plan Name:"));
        caption->setFixedWidth(caption->fontMetrics().horizontalAdvance(caption->text()));
        layout->addWidget(caption);
        layout->addSpacing(gap);
        layout->addWidget(new QLineEdit);
    } else if (control == QLatin1String("low")) {
        auto *caption = new QLabel(QStringLiteral("Step: "));
        caption->setFixedHeight(gap);
        layout->addWidget(caption, 0, Qt::AlignTop);
    } else if (control == QLatin1String("header")) {
        auto *table = new QTableWidget(2, 3);
        table->verticalHeader()->hide();
        auto *header = new ZHeaderView(Qt::Horizontal, table);
        table->setHorizontalHeader(header);
        table->setHorizontalHeaderLabels({QStringLiteral("Index"), QStringLiteral("IP"), QStringLiteral("Name")});
        header->setCheckable(0, true);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->resizeSection(0, gap);
        layout->addWidget(table);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TextFit::Checker checker;
    checker.measureFilledPages();
    checker.walk(&window);
    if (found.isEmpty())
        QVERIFY2(checker.cuts().isEmpty(), qPrintable(checker.report()));
    else
        QVERIFY2(checker.report().contains(found), qPrintable(checker.report()));
}

// A frameless dialog with a close button at its top right has a title band;
// the Add Map dialog showed it empty.
void tst_TextsFit::titleBandShowsItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("found");
    QTest::newRow("empty band") << QString() << true;
    QTest::newRow("titled band") << QStringLiteral("Add Map") << false;
}

void tst_TextsFit::titleBandShowsItsTitle()
{
    QFETCH(QString, title);
    QFETCH(bool, found);
    QDialog dialog(nullptr, Qt::FramelessWindowHint);
    dialog.resize(400, 200);
    auto *band = new QLabel(title, &dialog);
    band->setGeometry(10, 5, 300, 30);
    auto *close = new QPushButton(&dialog);
    close->setGeometry(370, 10, 20, 20);
    close->setIcon(QIcon(QStringLiteral(":/sysButton/exit")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Legibility::Checker checker;
    checker.check(&dialog);
    QCOMPARE(checker.report().contains(QLatin1String("shows a title band without a title")), found);
}

// The TV-wall task week waits disabled until a screen is chosen, and the
// operator reads its day counts to choose one: they keep 4.5:1 there, above
// the 3:1 of a disabled control (the common disabled grey gave 4.0:1).
void tst_TextsFit::waitingTaskWeekReads()
{
    qApp->setStyleSheet(m_styleSheet);
    TvWallTaskTable table;
    table.resize(700, 340);
    table.setEnabled(false);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QImage shown = table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int day = 0; day < table.model()->rowCount(); ++day) {
        const QModelIndex count = table.model()->index(day, 0);
        QVERIFY(!count.data().toString().isEmpty());
        const QRect cell = table.visualRect(count).adjusted(2, 2, -2, -2);
        const double ratio = Legibility::textContrast(shown, cell);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("day %1's count \"%2\" reads at %3:1")
                                              .arg(day)
                                              .arg(count.data().toString())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

// The guest editor's photo and its two buttons share a fixed height with the
// form: in Chinese, whose rows run taller, "重新拍照" lay on the photo frame's
// dashed border and "拍照" over its corner, and a chosen photo covered them.
void tst_TextsFit::guestPhotoButtonsKeepOffItsFrame_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("English") << QStringLiteral("tavrex_en");
    QTest::newRow("Chinese") << QStringLiteral("tavrex_zh_CN");
}

void tst_TextsFit::guestPhotoButtonsKeepOffItsFrame()
{
    QFETCH(QString, translation);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    qApp->setStyleSheet(m_styleSheet);
    GuestEditWindow editor;
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QRect photo = editor.photoLabel()->geometry();
    const QList<QAbstractButton *> buttons{editor.takePicButton(), editor.findChild<PushButton *>()};
    for (const QAbstractButton *button : buttons) {
        QVERIFY(button);
        const QRect at = button->geometry();
        QVERIFY2(!at.intersects(photo),
                 qPrintable(QStringLiteral("\"%1\" from y %2 to %3 lies on the photo from y %4 to %5")
                                .arg(button->text())
                                .arg(at.top())
                                .arg(at.bottom())
                                .arg(photo.top())
                                .arg(photo.bottom())));
        QVERIFY(editor.rect().contains(button->geometry()));
    }
}

void tst_TextsFit::everyTextFitsItsRoom_data()
{
    QTest::addColumn<QString>("translation");
    // The stops of stopGroups()[group]; past the last group: the dialogs.
    QTest::addColumn<int>("group");
    // The main window's size; dialogs keep their own size at either.
    QTest::addColumn<QSize>("windowSize");
    // The pages under a skin made from a dark photo (title bar, skin,
    // custom), chosen once the window shows.
    QTest::addColumn<bool>("photoSkin");
    const struct
    {
        const char *name;
        const char *file;
    } languages[] = {{"English", "tavrex_en"}, {"Chinese", "tavrex_zh_CN"}};
    const QSize sizes[] = {{1024, 768}, {1280, 800}, {1920, 1080}};
    const int groups = stopGroups().size();
    for (const auto &language : languages) {
        for (const QSize &size : sizes) {
            for (int group = 0; group < groups; ++group)
                QTest::addRow("%s pages %d at %dx%d", language.name, group + 1, size.width(), size.height())
                    << QString::fromLatin1(language.file) << group << size << false;
        }
        for (int group = 0; group < groups; ++group)
            QTest::addRow("%s pages %d at 1280x800 on a dark photo skin", language.name, group + 1)
                << QString::fromLatin1(language.file) << group << QSize(1280, 800) << true;
        QTest::addRow("%s dialogs", language.name) << QString::fromLatin1(language.file) << groups << sizes[0]
                                                   << false;
    }
}

void tst_TextsFit::everyTextFitsItsRoom()
{
    QFETCH(QString, translation);
    QFETCH(int, group);
    QFETCH(QSize, windowSize);
    QFETCH(bool, photoSkin);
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

    if (group == stopGroups().size())
        walkDialogs(checker);
    else
        walkPages(group, windowSize, checker, photoSkin);

    QStringList cut;
    for (const TextFit::Cut &found : checker.cuts()) {
        const QString line = found.line();
        // QtTest cuts long messages: every finding on a line of its own.
        qInfo().noquote() << "cut:" << line;
        cut << line;
    }
    // Every text under its contrast (4.5:1, 3:1 disabled), text button
    // without a frame, empty button, spin box without arrows, title band
    // without a title and missing or stretched picture fails, each with its
    // page, widget and state.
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

// The home page's bar chart at the widths its panel takes: its captions,
// flat or slanted, keep apart and whole. Slanted Chinese captions touched
// at widths near 167 pixels.
void tst_TextsFit::chartCaptionsKeepApart_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<int>("width");
    for (const char *translation : {"tavrex_en", "tavrex_zh_CN"}) {
        for (int width : {140, 155, 162, 167, 172, 180, 200, 240, 300})
            QTest::addRow("%s at %d", translation, width) << QString::fromLatin1(translation) << width;
    }
}

void tst_TextsFit::chartCaptionsKeepApart()
{
    QFETCH(QString, translation);
    QFETCH(int, width);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    qApp->setStyleSheet(m_styleSheet);
    BarChart chart;
    chart.resize(width, 220);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.replot();
    QCoreApplication::processEvents();
    TextFit::Checker checker;
    checker.walk(&chart);
    QVERIFY2(checker.cuts().isEmpty(), qPrintable(checker.report()));
}

void tst_TextsFit::walkPages(int group, const QSize &windowSize, TextFit::Checker &checker, bool photoSkin)
{
    {
        QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/width"), windowSize.width());
        config.setValue(QStringLiteral("system/height"), windowSize.height());
    }
    QVERIFY(Installation::fill());
    auto *tours = new NoTours;
    std::unique_ptr<MainWindow> window(new MainWindow(nullptr, tours));
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    window->showMainWidget();
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), windowSize);
    if (photoSkin) {
        const QString photo = QDir::current().absoluteFilePath(QStringLiteral("dark-photo.jpg"));
        QVERIFY(SkinPhoto::writeDark(photo));
        QSignalSpy changed(Theme::instance(), &Theme::changedToDefaultSkin);
        Theme::instance()->setSkinPath(photo);
        QVERIFY(changed.wait(60000));
        QVERIFY(!Theme::instance()->isDefaultSkin());
        QCoreApplication::processEvents();
    }

    const Walk walk = [&checker](QWidget *shown) { checker.walk(shown); };
    DialogWalker dialogs(walk);
    for (const Stop &stop : stopGroups().at(group)) {
        dialogs.walked.clear();
        stop.visit(window.get(), walk);
        QCoreApplication::processEvents();
        if (stop.dialog)
            QVERIFY2(dialogs.walked.contains(QLatin1String(stop.dialog)),
                     qPrintable(QStringLiteral("%1: %2 not walked, only %3")
                                    .arg(QLatin1String(stop.name), QLatin1String(stop.dialog),
                                         dialogs.walked.join(QStringLiteral(", ")))));
    }
    window->hide();
}

void tst_TextsFit::walkDialogs(TextFit::Checker &checker)
{
    for (const ClientWindows::Dialog &dialog : sweptDialogs()) {
        const std::unique_ptr<QWidget> shown = ClientWindows::shown(dialog);
        QVERIFY2(shown, dialog.name);
        if (shown->isVisible())
            checker.walk(shown.get());
        shown->hide();
    }
}

TAVREX_TEST_MAIN(tst_TextsFit)
#include "tst_textsfit.moc"
