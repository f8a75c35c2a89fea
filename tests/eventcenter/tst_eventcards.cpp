// The live event cards: a card's title, icon, mark flag and picture with its
// rule figures; the strip of at most 24 cards, newest first, in rows of three
// or four; the four card actions written through the alarm store; and the
// five pages of the view, which follow the store's change notices.

#include "EventCentreFixture.h"

#include "DecodeMemory.h"
#include "EventCenterWidget.h"
#include "EventDetailWidget.h"
#include "EventListWidget.h"
#include "EventViewWidget.h"
#include "FileOpenWatch.h"
#include "LayoutLabel.h"
#include "LayoutPushButton.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "PicturesLoading.h"
#include "PreviewEventWidget.h"
#include "PushButton.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "ServiceLifetime.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QThreadPool>

#include <memory>
#include <vector>

using namespace EventCentreTest;
using namespace LogicMdlTest;

namespace {

const QString kTime = QStringLiteral("2024-03-01 12:00:00");

QString typeName(int type)
{
    return EventPlanManage::instance()->alarmTypeName(type);
}

// The path of the picture the stand-in wrote for its last intelligent alarm.
QString raisePicture(int alarmType)
{
    clearDeliveryLog();
    if (!raiseIntelligentAlarm(QString::number(kCamera), 0, alarmType) || !waitForDeliveries(1, 5000, 804))
        return QString();
    return QString::fromLocal8Bit(deliveryLog().last().record.szData);
}

bool isFigureColour(const QImage &image, const QPoint &at, const QColor &colour)
{
    return image.pixelColor(at) == colour;
}

// The card's picture decoded and delivered.
bool pictureCame(const LayoutLabel &label)
{
    return QTest::qWaitFor([&label] { return !picturesLoading(&label); }, 20000);
}

} // namespace

class tst_EventCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cardTitleAndIcon_data();
    void cardTitleAndIcon();
    void markFlagFollowsTheEvent();
    void pictureWithRuleFigures();
    void cardPicturesFromOutside_data();
    void cardPicturesFromOutside();
    void cardPictureFollowsTheCardsGrowth_data();
    void cardPictureFollowsTheCardsGrowth();
    void cardPictureChangedOrGoneWhileItDecodes_data();
    void cardPictureChangedOrGoneWhileItDecodes();
    void oneDevicesHeavyPicturesTakeTurns();
    void cardSizeKeepsTheFixedParts();

    void stripKeepsTheNewest24();
    void rowsOfThreeOrFour_data();
    void rowsOfThreeOrFour();
    void removedCardClosesTheGap();

    void levelsAndPages_data();
    void levelsAndPages();
    void changesFollowTheStore_data();
    void changesFollowTheStore();
    void updateRaisesTheLevel();
    void handleOpensTheHandlingWindow();
    void stripHoldsStillUnderThePointer();
    void cardsOutliveTheEventEngine();
    void markTogglesTheFlag();
    void ignoreRemovesEveryCard();
    void actionsNeedTheHandlingRight();
    void deletedDeviceTakesItsCards();
    void tabsKeepTheirSelection();
    void hiddenPageDecodesWhenShown();
    void pageFrameAsAWindow();

private:
    // Stores the events and shows them on the page in this order.
    QList<EventDBInfo> show(QList<EventDBInfo> events);
    QVector<PreviewEventWidget *> cards(int tab) const;
    PreviewEventWidget *card(int tab, int id) const;

    DevicesFixture f;
    std::unique_ptr<EventCenterWidget> m_page;
};

void tst_EventCards::initTestCase()
{
    QVERIFY(startWithDevices(f));
    CCommon::instance()->StartNoticePump();
}

void tst_EventCards::cleanupTestCase()
{
    stop(f);
}

void tst_EventCards::init()
{
    grantRights(kEveryRight);
    SqlEventDatabase::instance();
    m_page = std::make_unique<EventCenterWidget>();
    m_page->storeTimer()->stop();
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_EventCards::cleanup()
{
    m_page.reset();
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_event"))).exec(QStringLiteral("delete from table_alarm"));
}

QList<EventDBInfo> tst_EventCards::show(QList<EventDBInfo> events)
{
    if (!storeEvents(events))
        return {};
    for (const EventDBInfo &e : qAsConst(events))
        m_page->eventView()->addEvent(e);
    return events;
}

QVector<PreviewEventWidget *> tst_EventCards::cards(int tab) const
{
    return m_page->eventView()->page(tab)->strip()->cardArea()->cards();
}

PreviewEventWidget *tst_EventCards::card(int tab, int id) const
{
    for (PreviewEventWidget *c : cards(tab)) {
        if (c->eventInfo().id == id)
            return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The card

void tst_EventCards::cardTitleAndIcon_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::newRow("motion") << 3 << 3 << 4 << false << typeName(3) << ":/event/mdetect-red-small";
    QTest::newRow("motion, new protocol") << 3 << 3 << 2 << true << typeName(3) + "(New Protocol)"
                                          << ":/event/mdetect-yellow-small";
    QTest::newRow("face known") << 150 << 153 << 3 << true << typeName(150) + " - " + typeName(153)
                                << ":/event/face-orange-small";
    QTest::newRow("line crossed") << 180 << 181 << 1 << false << typeName(180) + " - " + typeName(181)
                                  << ":/event/bound-green-small";
    QTest::newRow("unknown level") << 22 << 22 << 7 << false << typeName(22) << ":/event/disconnect-green-small";
}

void tst_EventCards::cardTitleAndIcon()
{
    QFETCH(int, type);
    QFETCH(int, subtype);
    QFETCH(int, level);
    QFETCH(bool, picture);
    QFETCH(QString, title);
    QFETCH(QString, icon);

    EventDBInfo e = eventRecord(5, kCamera, 1, type, level, kTime, subtype);
    if (picture)
        setStoreText(e.picture, QStringLiteral("/nowhere/picture.jpg"));
    PreviewEventWidget card;
    card.setEventInfo(e);
    QCOMPARE(card.titleLabel()->text(), title);
    QCOMPARE(card.iconName(), icon);
    QVERIFY(!QPixmap(icon).isNull());
    QCOMPARE(card.picture()->subtypeName(), typeName(subtype));
    QCOMPARE(card.picture()->timeText(), kTime);
    QCOMPARE(card.picture()->channelName(), EventPlanManage::instance()->channelName(kCamera, 1, subtype));
}

void tst_EventCards::markFlagFollowsTheEvent()
{
    PreviewEventWidget card;
    EventDBInfo e = eventRecord(5, kCamera, 1, 3, 4, kTime);
    e.marked = 1;
    card.setEventInfo(e);
    QVERIFY(!card.markFlag()->isHidden());
    e.marked = 0;
    card.setEventInfo(e);
    QVERIFY(card.markFlag()->isHidden());
}

// The stand-in keeps the rule figures of each picture it wrote: a crossed
// line in red with an area in blue, or an area in green.
void tst_EventCards::pictureWithRuleFigures()
{
    const QString line = raisePicture(181);
    const QString area = raisePicture(183);
    QVERIFY(QFileInfo(line).isFile());
    QVERIFY(QFileInfo(area).isFile());

    LayoutLabel label;
    label.setPictureSize(QSize(400, 200));
    EventDBInfo e = eventRecord(5, kCamera, 1, 180, 4, kTime, 183);
    setStoreText(e.picture, area);
    label.setEventInfo(e);
    QVERIFY(pictureCame(label));
    QCOMPARE(label.picturePath(), area);
    QCOMPARE(label.figure(0), QPolygon(QVector<QPoint>{QPoint(100, 50), QPoint(300, 50), QPoint(300, 150), QPoint(100, 150)}));
    QCOMPARE(label.figureColor(0), QColor(0, 255, 0));
    QVERIFY(label.figure(1).isEmpty());
    const QImage drawn = label.grab().toImage();
    QVERIFY(isFigureColour(drawn, QPoint(200, 50), QColor(0, 255, 0)));
    QVERIFY(isFigureColour(drawn, QPoint(100, 100), QColor(0, 255, 0)));

    setStoreText(e.picture, line);
    e.alarmsubtype = 181;
    label.setEventInfo(e);
    QVERIFY(pictureCame(label));
    QCOMPARE(label.figure(0), QPolygon(QVector<QPoint>{QPoint(50, 125), QPoint(350, 100)}));
    QCOMPARE(label.figureColor(0), QColor(255, 0, 0));
    QCOMPARE(label.figure(1).size(), 3);
    QCOMPARE(label.figureColor(1), QColor(0, 128, 255));
    QCOMPARE(label.figure(1).first(), QPoint(3072 * 400 / 8192, 7168 * 200 / 8192));

    // The figures go with the picture, not its name: the client keeps an
    // alarm's picture under a name of its own.
    const QString kept = area + QStringLiteral(".kept.jpg");
    QVERIFY(QFile::rename(area, kept));
    setStoreText(e.picture, kept);
    e.alarmsubtype = 183;
    label.setEventInfo(e);
    QVERIFY(pictureCame(label));
    QCOMPARE(label.picturePath(), kept);
    QCOMPARE(label.figureColor(0), QColor(0, 255, 0));
    QCOMPARE(label.figure(0).size(), 4);

    // A reused label whose new picture does not load shows the placeholder
    // without figures.
    setStoreText(e.picture, QStringLiteral("/nowhere/gone.jpg"));
    label.setEventInfo(e);
    QVERIFY(pictureCame(label));
    QCOMPARE(label.picturePath(), QString::fromLatin1(LayoutLabel::kPlaceholder));
    QVERIFY(label.figure(0).isEmpty());
    QVERIFY(label.figure(1).isEmpty());
}

void tst_EventCards::cardPicturesFromOutside_data()
{
    OutsidePictures::shownOrRefusedRows(QSize(4000, 3000));
}

// An event's picture came from a device: a card keeps it no larger than it
// can show it, and one the check refuses shows the placeholder. The card
// shows its texts at once and decodes its picture on a worker, never on the
// thread that paints: a burst of cards must not hold it.
void tst_EventCards::cardPicturesFromOutside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("event.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    LayoutLabel label;
    label.setPictureSize(QSize(400, 200));
    EventDBInfo e = eventRecord(5, kCamera, 1, 3, 4, kTime, 3);
    setStoreText(e.picture, path);
    QElapsedTimer clock;
    clock.start();
    label.setEventInfo(e);
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(label.timeText(), kTime);
    QVERIFY(pictureCame(label));
    if (shown) {
        QCOMPARE(label.picturePath(), path);
        // Shown stretched: just large enough to cover the card's picture.
        QCOMPARE(label.pictureSize(), QSize(400, 300));
    } else {
        QCOMPARE(label.picturePath(), QString::fromLatin1(LayoutLabel::kPlaceholder));
    }
}

void tst_EventCards::cardPictureFollowsTheCardsGrowth_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("grown");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("wider") << QSize(4000, 3000) << QSize(800, 200) << QSize(800, 600) << true;
    QTest::newRow("taller") << QSize(4000, 3000) << QSize(400, 400) << QSize(533, 400) << true;
    QTest::newRow("smaller") << QSize(4000, 3000) << QSize(200, 100) << QSize(400, 300) << false;
    QTest::newRow("past the picture's own size") << QSize(500, 375) << QSize(800, 500) << QSize(500, 375) << true;
    QTest::newRow("kept whole already") << QSize(300, 225) << QSize(800, 500) << QSize(300, 225) << false;
}

// A card's picture is decoded at the size the card shows it, not larger; a
// card that grows past its picture decodes it again at the new size, so it
// stays sharp, unless the picture is kept whole already.
void tst_EventCards::cardPictureFollowsTheCardsGrowth()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, grown);
    QFETCH(QSize, kept);
    QFETCH(bool, readAgain);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("growing.jpg"));
    QVERIFY(OutsidePictures::write(path, OutsidePictures::plainJpeg(picture)));
    LayoutLabel label;
    label.setPictureSize(QSize(400, 200));
    EventDBInfo e = eventRecord(5, kCamera, 1, 3, 4, kTime, 3);
    setStoreText(e.picture, path);
    label.setEventInfo(e);
    QVERIFY(pictureCame(label));
    QCOMPARE(label.pictureSize(), picture.scaled(QSize(400, 200), Qt::KeepAspectRatioByExpanding).boundedTo(picture));

    FileOpenWatch watch(path);
    QVERIFY(watch.isWatching());
    label.setPictureSize(grown);
    QVERIFY(pictureCame(label));
    QCOMPARE(label.pictureSize(), kept);
    QCOMPARE(watch.opened(), readAgain);
    QCOMPARE(label.picturePath(), path);
}

void tst_EventCards::cardPictureChangedOrGoneWhileItDecodes_data()
{
    QTest::addColumn<bool>("reused");
    QTest::newRow("card reused for a newer event") << true;
    QTest::newRow("card gone") << false;
}

// The strip reuses its oldest card for a new event, and removes cards, while
// their pictures may still be decoding: a reused card shows the newer
// event's picture, never the one it asked for before; a card gone before its
// picture came takes nothing with it and leaves nothing behind.
void tst_EventCards::cardPictureChangedOrGoneWhileItDecodes()
{
    QFETCH(bool, reused);
    const QString slow = QDir::current().absoluteFilePath(QStringLiteral("slow.png"));
    const QString quick = QDir::current().absoluteFilePath(QStringLiteral("quick.jpg"));
    QVERIFY(OutsidePictures::write(slow, OutsidePictures::encoded(QSize(1600, 1200), "PNG")));
    QVERIFY(OutsidePictures::write(quick, OutsidePictures::jpeg(QSize(400, 300))));
    auto card = std::make_unique<PreviewEventWidget>();
    card->setCardSize(QSize(300, 255));
    EventDBInfo first = eventRecord(5, kCamera, 1, 3, 4, kTime, 3);
    setStoreText(first.picture, slow);
    card->setEventInfo(first);
    QVERIFY(picturesLoading(card->picture()));
    if (reused) {
        EventDBInfo second = eventRecord(6, kCamera, 2, 3, 4, kTime, 3);
        setStoreText(second.picture, quick);
        card->setEventInfo(second);
        QVERIFY(pictureCame(*card->picture()));
        OutsidePictureLoader::workers()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(card->picture()->picturePath(), quick);
        // Decoded to cover the card's picture.
        QCOMPARE(card->picture()->pictureSize(),
                 QSize(400, 300).scaled(card->picture()->size(), Qt::KeepAspectRatioByExpanding));
    } else {
        card.reset();
        OutsidePictureLoader::workers()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A device sending heavy pictures has one worker for them at a time: its
// second card's picture waits for its first, while another device's heavy
// picture and the cards' ordinary captures are decoded meanwhile.
void tst_EventCards::oneDevicesHeavyPicturesTakeTurns()
{
    QThreadPool *workers = OutsidePictureLoader::workers();
    const int hadWorkers = workers->maxThreadCount();
    // Turns enough for three devices' heavy pictures at once.
    workers->setMaxThreadCount(4);
    // Each heavy picture that has its turn waits for the memory held here.
    auto held = std::make_unique<DecodeMemory>();
    QVERIFY(held->reserve(DecodeMemory::kBoundBytes));
    std::vector<std::unique_ptr<LayoutLabel>> labels;
    const auto restore = qScopeGuard([&] {
        labels.clear();
        held.reset();
        workers->waitForDone(60000);
        workers->setMaxThreadCount(hadWorkers);
    });
    const QString heavy = QDir::current().absoluteFilePath(QStringLiteral("heavy.jpg"));
    const QString capture = QDir::current().absoluteFilePath(QStringLiteral("capture.jpg"));
    // 32 MB of coefficients held while it decodes.
    QVERIFY(OutsidePictures::write(heavy, OutsidePictures::progressiveJpeg(QSize(4096, 4096))));
    QVERIFY(OutsidePictures::write(capture, OutsidePictures::jpeg(QSize(1280, 720))));
    const auto addCard = [&labels](int id, int device, const QString &path) {
        labels.push_back(std::make_unique<LayoutLabel>());
        EventDBInfo e = eventRecord(id, device, 1, 3, 4, kTime, 3);
        setStoreText(e.picture, path);
        labels.back()->setEventInfo(e);
        return labels.back().get();
    };
    const int other = kCamera + 1;
    addCard(1, kCamera, heavy);
    QTRY_COMPARE(DecodeMemory::waiting(), 1);
    addCard(2, kCamera, heavy);
    addCard(3, other, heavy);
    QTRY_COMPARE(DecodeMemory::waiting() + OutsidePictureLoader::heavyWaiting(), 3);
    QCOMPARE(OutsidePictureLoader::heavyWaiting(), 1);

    for (int id = 4; id < 8; ++id) {
        const LayoutLabel *card = addCard(id, id % 2 ? kCamera : other, capture);
        QVERIFY(pictureCame(*card));
        QCOMPARE(card->picturePath(), capture);
    }
    QCOMPARE(OutsidePictureLoader::heavyWaiting(), 1);

    held.reset();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(QTest::qWaitFor([&] { return !picturesLoading(labels.at(size_t(i)).get()); }, 60000));
        QCOMPARE(labels.at(size_t(i))->picturePath(), heavy);
    }
}

void tst_EventCards::cardSizeKeepsTheFixedParts()
{
    PreviewEventWidget card;
    card.resize(300, 255);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    card.setCardSize(QSize(300, 255));
    const QSize laidOut(280, 255 - card.updateButton()->height() - card.iconLabel()->height() - 20);
    QCOMPARE(card.picture()->size(), laidOut);
    card.setCardSize(QSize(20, 255));
    QCOMPARE(card.picture()->size(), laidOut);
}

// ---------------------------------------------------------------------------
// The strip

void tst_EventCards::stripKeepsTheNewest24()
{
    QuLumenPrivate area;
    area.resize(1024, 600);
    for (int id = 1; id <= 24; ++id)
        area.addWidgetInfo(eventRecord(id, kCamera, 1, 3, 4, kTime));
    QVector<PreviewEventWidget *> before = area.cards();
    QCOMPARE(before.size(), 24);
    QCOMPARE(before.first()->eventInfo().id, 24);
    QCOMPARE(before.last()->eventInfo().id, 1);

    // The 25th event takes the last card's widget, unselected, to the front.
    QTest::mouseClick(before.last(), Qt::LeftButton);
    QVERIFY(before.last()->isSelected());
    area.addWidgetInfo(eventRecord(25, kCamera, 1, 3, 4, kTime));
    const QVector<PreviewEventWidget *> after = area.cards();
    QCOMPARE(after.size(), 24);
    QCOMPARE(after.first(), before.last());
    QCOMPARE(after.first()->eventInfo().id, 25);
    QVERIFY(!after.first()->isSelected());
    QCOMPARE(after.last()->eventInfo().id, 2);
    QCOMPARE(area.findChildren<PreviewEventWidget *>().size(), 24);

    // A burst handed over at once ends as the same 24 cards.
    QuLumenPrivate burst;
    burst.resize(1024, 600);
    QList<EventDBInfo> events;
    for (int id = 1; id <= 60; ++id)
        events << eventRecord(id, kCamera, 1, 3, 4, kTime);
    QList<const EventDBInfo *> list;
    for (const EventDBInfo &e : qAsConst(events))
        list << &e;
    burst.addWidgetInfos(list);
    QCOMPARE(burst.cards().size(), 24);
    QCOMPARE(burst.cards().first()->eventInfo().id, 60);
    QCOMPARE(burst.cards().last()->eventInfo().id, 37);
}

void tst_EventCards::rowsOfThreeOrFour_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("1024 wide") << 1024 << 3;
    QTest::newRow("1025 wide") << 1025 << 4;
}

void tst_EventCards::rowsOfThreeOrFour()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QuLumenPrivate area;
    area.resize(width, 400);
    for (int id = 1; id <= 7; ++id)
        area.addWidgetInfo(eventRecord(id, kCamera, 1, 3, 4, kTime));
    const int w = (width - 15 - 5 * columns) / columns;
    const double h = w * 0.85;
    const QVector<PreviewEventWidget *> cards = area.cards();
    QCOMPARE(cards.at(0)->geometry(), QRect(10, 10, w, int(h)));
    QCOMPARE(cards.at(1)->geometry().topLeft(), QPoint(10 + w + 5, 10));
    QCOMPARE(cards.at(columns)->geometry().topLeft(), QPoint(10, int(10 + h + 5)));
    const int rows = (7 + columns - 1) / columns;
    QCOMPARE(area.minimumHeight(), int(rows * h + 5 * (rows - 1) + 20));
    if (columns == 3)
        QCOMPARE(area.minimumHeight(), int(3 * h + 30));
}

void tst_EventCards::removedCardClosesTheGap()
{
    QuLumenPrivate area;
    area.resize(1024, 600);
    for (int id = 1; id <= 5; ++id)
        area.addWidgetInfo(eventRecord(id, kCamera, 1, 3, 4, kTime));
    const QVector<PreviewEventWidget *> before = area.cards();
    const QRect third = before.at(2)->geometry();
    area.removeWidgetInfo(3);
    area.removeWidgetInfo(0);
    area.removeWidgetInfo(99);
    const QVector<PreviewEventWidget *> after = area.cards();
    QCOMPARE(after.size(), 4);
    QCOMPARE(after.at(2), before.at(3));
    QCOMPARE(after.at(2)->geometry(), third);
    QVERIFY(!area.containsEvent(3));
}

// ---------------------------------------------------------------------------
// The pages and the store

// Which pages an event's cards land on, by tab.
void tst_EventCards::levelsAndPages_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("alarm") << 4 << QList<int>{0, 1};
    QTest::newRow("important") << 3 << QList<int>{0, 2};
    QTest::newRow("normal") << 2 << QList<int>{0, 3};
    QTest::newRow("notice") << 1 << QList<int>{0, 4};
    QTest::newRow("level 0") << 0 << QList<int>{0};
    QTest::newRow("level 5") << 5 << QList<int>{0};
}

void tst_EventCards::levelsAndPages()
{
    QFETCH(int, level);
    QFETCH(QList<int>, tabs);
    const QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, level, kTime)});
    QCOMPARE(shown.size(), 1);
    for (int tab = 0; tab < EventViewWidget::kPages; ++tab)
        QCOMPARE(card(tab, shown.first().id) != nullptr, tabs.contains(tab));
}

// What a change arriving from the store does to the cards of an event shown
// at level 2 (Total and Normal).
void tst_EventCards::changesFollowTheStore_data()
{
    QTest::addColumn<int>("dealresult");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("received") << 100 << 2 << QList<int>{0, 3};
    QTest::newRow("disposed") << 1001 << 2 << QList<int>{};
    QTest::newRow("ignored") << 1002 << 2 << QList<int>{};
    QTest::newRow("raised to 3") << 0 << 3 << QList<int>{0, 2};
    QTest::newRow("lowered to 1") << 0 << 1 << QList<int>{0, 4};
}

void tst_EventCards::changesFollowTheStore()
{
    QFETCH(int, dealresult);
    QFETCH(int, level);
    QFETCH(QList<int>, tabs);
    QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, 2, kTime)});
    EventDBInfo changed = shown.first();
    changed.dealresult = dealresult;
    changed.alarmlevel = level;
    QVERIFY(SqlEventDatabase::instance()->updateAlarm(changed, false));
    for (int tab = 0; tab < EventViewWidget::kPages; ++tab)
        QCOMPARE(card(tab, changed.id) != nullptr, tabs.contains(tab));

    // A changed event that was never shown gets a card on its level's page only.
    QList<EventDBInfo> unseen = {eventRecord(0, kCamera, 2, 3, 2, kTime)};
    QVERIFY(storeEvents(unseen));
    EventDBInfo later = unseen.first();
    later.alarmlevel = 4;
    QVERIFY(SqlEventDatabase::instance()->updateAlarm(later, true));
    QVERIFY(card(1, later.id));
    QVERIFY(!card(0, later.id));
    // An id the store does not hold changes nothing and tells nobody.
    QSignalSpy changes(CCommon::instance(), &CCommon::signalEventChanged);
    EventDBInfo missing = eventRecord(9999, kCamera, 1, 3, 4, kTime);
    QVERIFY(!SqlEventDatabase::instance()->updateAlarm(missing, false));
    QCOMPARE(changes.size(), 0);
}

void tst_EventCards::updateRaisesTheLevel()
{
    const QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, 2, kTime), eventRecord(0, kCamera, 2, 3, 4, kTime)});
    const int normal = shown.at(0).id;
    const int alarm = shown.at(1).id;
    PreviewEventWidget *totalCard = card(0, normal);
    QCOMPARE(totalCard->iconName(), QStringLiteral(":/event/mdetect-yellow-small"));
    QSignalSpy changes(CCommon::instance(), &CCommon::signalEventChanged);

    // At level 4 nothing is written.
    QTest::mouseClick(card(1, alarm)->updateButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(changes.size(), 0);

    QTest::mouseClick(card(3, normal)->updateButton(), Qt::LeftButton);
    QTRY_COMPARE(changes.size(), 1);
    QVERIFY(!card(3, normal));
    QCOMPARE(cards(2).first()->eventInfo().id, normal);
    QCOMPARE(card(0, normal), totalCard);
    QCOMPARE(cards(0).indexOf(totalCard), 1);
    QCOMPARE(totalCard->iconName(), QStringLiteral(":/event/mdetect-orange-small"));
    QCOMPARE(rows(QStringLiteral("select alarmlevel from table_alarm where id = %1").arg(normal)).first().first().toInt(),
             3);
}

void tst_EventCards::handleOpensTheHandlingWindow()
{
    QList<EventDBInfo> events = {eventRecord(0, kCamera, 1, 3, 4, kTime), eventRecord(0, kCamera, 2, 3, 4, kTime)};
    events[1].dealresult = 100;
    const QList<EventDBInfo> shown = show(events);
    QSignalSpy requests(m_page.get(), &EventCenterWidget::signalTurntoHandlePage);
    QTest::mouseClick(card(0, shown.at(1).id)->handleButton(), Qt::LeftButton);
    QTRY_COMPARE(requests.size(), 1);
    QCOMPARE(requests.first().at(0).value<EventDBInfo>().id, shown.at(1).id);
    QCOMPARE(requests.first().at(1).toBool(), true);

    // An ignored event does not go to the handling window.
    EventDBInfo ignored = shown.at(0);
    ignored.dealresult = 1002;
    PreviewEventWidget *c = card(0, ignored.id);
    c->setEventInfo(ignored);
    QTest::mouseClick(c->handleButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(requests.size(), 1);
}

// While the pointer rests on the strip, new cards wait, so that the card
// under it stays the event the operator reads and its Handle handles that
// event; once the pointer leaves, the new cards come in front.
void tst_EventCards::stripHoldsStillUnderThePointer()
{
    show({eventRecord(0, kCamera, 1, 3, 4, kTime), eventRecord(0, kCamera, 2, 3, 4, kTime)});
    PreviewEventWidget *under = cards(0).first();
    const int readId = under->eventInfo().id;
    const QRect placed = under->geometry();
    QTest::mouseMove(under, under->rect().center());
    QTRY_VERIFY(m_page->eventView()->page(0)->strip()->cardArea()->isHeld());

    for (int chan : {3, 4, 1}) {
        DEVICENOTICE *n = alarmNotice(kCamera, chan, 3, kTime);
        m_page->dispatch(n);
        n->Release();
    }
    m_page->onSlotTimerRunning();
    while (m_page->isStoring())
        QCoreApplication::processEvents();
    QCOMPARE(count(QStringLiteral("table_alarm")), 5);
    QCOMPARE(cards(0).size(), 2);
    QCOMPARE(cards(0).first(), under);
    QCOMPARE(under->eventInfo().id, readId);
    QCOMPARE(under->geometry(), placed);

    QSignalSpy requests(m_page.get(), &EventCenterWidget::signalTurntoHandlePage);
    QTest::mouseClick(under->handleButton(), Qt::LeftButton);
    QTRY_COMPARE(requests.size(), 1);
    QCOMPARE(requests.first().at(0).value<EventDBInfo>().id, readId);

    QWidget *away = m_page->detailPanel();
    QTest::mouseMove(away, away->rect().center());
    QTRY_COMPARE(cards(0).size(), 5);
    QCOMPARE(cards(0).at(3)->eventInfo().id, readId);
    QCOMPARE(cards(0).first()->eventInfo().chan, 1);
}

// At shutdown the event-plan engine goes before the pages: a card, its
// picture and the detail panel still take an event and name its type plainly.
void tst_EventCards::cardsOutliveTheEventEngine()
{
    const EventDBInfo e = eventRecord(5, kCamera, 1, 180, 4, kTime, 181);
    ServiceLifetime::close();
    EventPlanManage::release();
    auto reopen = qScopeGuard([] {
        ServiceLifetime::reopen();
        EventPlanManage::instance();
    });
    QVERIFY(!EventPlanManage::instance());
    m_page->eventView()->addEvent(e);
    QCOMPARE(cards(0).size(), 1);
    QCOMPARE(cards(0).first()->titleLabel()->text(), QStringLiteral("N/A - N/A"));
    QCOMPARE(cards(0).first()->picture()->toolTip(), QStringLiteral("channel not exists!"));
    m_page->detailPanel()->setEventInfo(e);
    m_page->detailPanel()->updateEventInfo(e);
    QCOMPARE(m_page->detailPanel()->typeValue()->text(), QStringLiteral("N/A"));
}

void tst_EventCards::markTogglesTheFlag()
{
    const QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, 4, kTime)});
    const int id = shown.first().id;
    PreviewEventWidget *c = card(1, id);
    QTest::mouseClick(c->markButton(), Qt::LeftButton);
    QTRY_VERIFY(!c->markFlag()->isHidden());
    QTRY_VERIFY(!card(0, id)->markFlag()->isHidden());
    QCOMPARE(rows(QStringLiteral("select marked from table_alarm")).first().first().toInt(), 1);
    // The card also became the selected one.
    QVERIFY(c->isSelected());
    QTest::mouseClick(c->markButton(), Qt::LeftButton);
    QTRY_VERIFY(c->markFlag()->isHidden());
    QCOMPARE(rows(QStringLiteral("select marked from table_alarm")).first().first().toInt(), 0);
}

void tst_EventCards::ignoreRemovesEveryCard()
{
    const QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, 4, kTime), eventRecord(0, kCamera, 2, 3, 4, kTime)});
    const int id = shown.first().id;
    QTest::mouseClick(card(0, id)->ignoreButton(), Qt::LeftButton);
    QTRY_VERIFY(!card(0, id));
    QVERIFY(!card(1, id));
    QVERIFY(card(0, shown.at(1).id));
    QCOMPARE(rows(QStringLiteral("select dealresult, dealstate, marked from table_alarm where id = %1").arg(id)).first(),
             (QVariantList{1002, 100, 0}));
}

// Without the event-handling right the actions are disabled, and a request
// that reaches the strip anyway writes nothing.
void tst_EventCards::actionsNeedTheHandlingRight()
{
    grantRights(kEveryRight & ~0x8);
    const QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, 2, kTime)});
    PreviewEventWidget *c = card(0, shown.first().id);
    for (QPushButton *b : {c->updateButton(), c->handleButton(), c->markButton(), c->ignoreButton()})
        QVERIFY(!b->isEnabled());
    QSignalSpy changes(CCommon::instance(), &CCommon::signalEventChanged);
    QSignalSpy requests(m_page.get(), &EventCenterWidget::signalTurntoHandlePage);
    for (auto sig : {&PreviewEventWidget::sigImproveEventLevel, &PreviewEventWidget::sigMarkEventFlag,
                     &PreviewEventWidget::sigIgnoreEventInfo, &PreviewEventWidget::sigGotoDealwithList})
        emit(c->*sig)();
    QCoreApplication::processEvents();
    QCOMPARE(changes.size(), 0);
    QCOMPARE(requests.size(), 0);
    QCOMPARE(rows(QStringLiteral("select alarmlevel, marked, dealresult from table_alarm")).first(),
             (QVariantList{2, 0, 0}));

    grantRights(kEveryRight);
    c->refreshRights();
    QVERIFY(c->updateButton()->isEnabled());
}

// A device deleted with its alarms takes its cards; deleted without them, the
// cards stay and show the names the device tables now give.
void tst_EventCards::deletedDeviceTakesItsCards()
{
    for (int id : {3, 4}) {
        DeviceDBInfo side = DevicesFixture::device(id, QStringLiteral("Side %1").arg(id), 1, 2, 0);
        side.myGroup = 100 + id;
        DevicesFixture::add(side);
    }
    const QList<EventDBInfo> shown =
        show({eventRecord(0, 3, 1, 3, 4, kTime), eventRecord(0, 4, 1, 3, 4, kTime), eventRecord(0, kCamera, 1, 3, 4, kTime)});
    const QString before = card(0, shown.at(1).id)->picture()->channelName();
    QVERIFY(before != QStringLiteral("channel not exists!"));

    CDevManager::instance()->DeleteDevice(3, true);
    for (int tab : {0, 1})
        QVERIFY(!card(tab, shown.at(0).id));
    QCOMPARE(count(QStringLiteral("table_alarm")), 2);

    CDevManager::instance()->DeleteDevice(4, false);
    for (int tab : {0, 1}) {
        PreviewEventWidget *c = card(tab, shown.at(1).id);
        QVERIFY(c);
        QCOMPARE(c->picture()->channelName(), EventPlanManage::instance()->channelName(4, 1, 3));
        QVERIFY(c->picture()->channelName() != before);
    }
    QVERIFY(card(0, shown.at(2).id));
}

void tst_EventCards::tabsKeepTheirSelection()
{
    const QList<EventDBInfo> shown = show({eventRecord(0, kCamera, 1, 3, 4, kTime), eventRecord(0, kCamera, 2, 3, 4, kTime)});
    // The view's 12-pixel font leaves the cards' 16-pixel titles alone.
    QCOMPARE(cards(0).first()->titleLabel()->font().pixelSize(), 16);
    QCOMPARE(cards(0).first()->updateButton()->font().pixelSize(), 12);
    EventViewWidget *view = m_page->eventView();
    PreviewEventWidget *picked = card(0, shown.at(0).id);
    QTest::mouseClick(picked, Qt::LeftButton);
    QTRY_COMPARE(m_page->detailPanel()->eventInfo().id, shown.at(0).id);
    QTest::mouseClick(card(0, shown.at(1).id), Qt::LeftButton);
    QTRY_COMPARE(m_page->detailPanel()->eventInfo().id, shown.at(1).id);
    QVERIFY(!picked->isSelected());
    QTest::mouseClick(picked, Qt::LeftButton);
    QTRY_VERIFY(!card(0, shown.at(1).id)->isSelected());

    // The other page's card of the same event is not selected with it.
    QVERIFY(!card(1, shown.at(0).id)->isSelected());
    QTest::mouseClick(view->tab(1), Qt::LeftButton);
    QTRY_COMPARE(view->currentIndex(), 1);
    QTRY_VERIFY(view->tab(1)->isChecked() && !view->tab(0)->isChecked());
    QTest::mouseClick(view->tab(0), Qt::LeftButton);
    QTRY_COMPARE(view->currentIndex(), 0);
    QVERIFY(picked->isSelected());

    // The main window's level counters pick a tab.
    for (int level : {1, 2, 3, 4, 0, 9}) {
        m_page->selectLevelTab(level);
        QCOMPARE(view->currentIndex(), level >= 1 && level <= 4 ? level : 0);
        QCOMPARE(m_page->levelTab(), view->currentIndex());
    }
}

// A burst shows its events on the total page and on the page of their
// level, which the view does not show: that page's cards decode their
// pictures once the operator opens it, not with every burst.
void tst_EventCards::hiddenPageDecodesWhenShown()
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("burst.jpg"));
    QVERIFY(OutsidePictures::write(path, OutsidePictures::jpeg(QSize(800, 600))));
    EventDBInfo event = eventRecord(0, kCamera, 1, 3, 4, kTime, 3);
    setStoreText(event.picture, path);
    const QList<EventDBInfo> shown = show({event});
    QCOMPARE(shown.size(), 1);
    EventViewWidget *view = m_page->eventView();
    QCOMPARE(view->currentIndex(), 0);
    // Level 4 has the second page.
    LayoutLabel *total = card(0, shown.first().id)->picture();
    LayoutLabel *level = card(1, shown.first().id)->picture();
    QVERIFY(pictureCame(*total));
    QVERIFY(pictureCame(*level));
    QCOMPARE(total->picturePath(), path);
    QCOMPARE(level->picturePath(), path);
    QCOMPARE(level->pictureSize(), QImage(QString::fromLatin1(LayoutLabel::kPlaceholder)).size());

    QTest::mouseClick(view->tab(1), Qt::LeftButton);
    QTRY_COMPARE(view->currentIndex(), 1);
    QVERIFY(pictureCame(*level));
    QCOMPARE(level->pictureSize(), total->pictureSize());
}

void tst_EventCards::pageFrameAsAWindow()
{
    QVERIFY(m_page->closeButton()->isHidden());
    m_page->setWindowMode();
    QVERIFY(m_page->isWindowMode());
    QCOMPARE(m_page->layout()->contentsMargins(), QMargins(0, EventCenterWidget::kTitleHeight, 0, 0));
    QVERIFY(!m_page->closeButton()->isHidden());
    QCOMPARE(m_page->closeButton()->geometry().right(), m_page->width() - 1);
    QCOMPARE(m_page->maxButton()->geometry().right() + 1, m_page->closeButton()->x());
    QCOMPARE(m_page->returnButton()->geometry().right() + 1, m_page->maxButton()->x());

    QSignalSpy closes(m_page.get(), &EventCenterWidget::closeWindow);
    QSignalSpy returns(m_page.get(), &EventCenterWidget::returnToWidget);
    QTest::mouseClick(m_page->maxButton(), Qt::LeftButton);
    QVERIFY(m_page->isFullScreen());
    QCOMPARE(m_page->maxButton()->toolTip(), QStringLiteral("Restore"));
    QTest::mouseClick(m_page->maxButton(), Qt::LeftButton);
    QVERIFY(!m_page->isFullScreen());
    QCOMPARE(m_page->maxButton()->toolTip(), QStringLiteral("Max"));
    // The return picture belongs to the device pages' resources, not linked here.
    emit m_page->returnButton()->clicked();
    QCOMPARE(returns.size(), 1);
    QTest::mouseClick(m_page->closeButton(), Qt::LeftButton);
    QCOMPARE(closes.size(), 1);

    m_page->setEmbeddedMode();
    QVERIFY(m_page->closeButton()->isHidden());
    QCOMPARE(m_page->layout()->contentsMargins(), QMargins(0, 5, 0, 0));
}

TAVREX_TEST_MAIN(tst_EventCards)
#include "tst_eventcards.moc"
