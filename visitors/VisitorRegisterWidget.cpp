/*
 * Takes a visitor's capture from a device notice through to the gate. dispatch() queues captures
 * in m_captures, the loader decodes them one at a time, and captureRead() shows each and has its
 * face feature taken on a worker thread. featureTaken() sends one feature at a time for
 * comparison, guarded by m_busy and a timer. The answer comes back as a notice through
 * receiveSignalSlot(); answer() shows the verdict, stores the visit and may open the gate, which
 * TurnOff() closes later. A manual release through passSlot() joins at the gate.
 */
#include "VisitorRegisterWidget.h"

#include "AccessOperatorWidget.h"
#include "AccessRegisterWidget.h"
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "IAddRefAble.h"
#include "Kavo_Proto_t.h"
#include "LogDBInfo.h"
#include "MatchResultWidget.h"
#include "MessageCenter.h"
#include "OutsidePictureLoader.h"
#include "PersonDBInfo.h"
#include "SqlLogDatabase.h"
#include "SqlVisitorDatabase.h"
#include "VisitDBInfo.h"
#include "VisitorCaptureWidget.h"
#include "VisitorGateDecision.h"
#include "VisitorRegisterListWidget.h"
#include "VisitorsLog.h"

#include "StoreText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QImage>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <memory>
#include <utility>


namespace {

constexpr int kCaptureTypes[] = {52, 151, 153, 155};

bool isCapture(int alarmType)
{
    for (int t : kCaptureTypes)
        if (t == alarmType)
            return true;
    return false;
}

QSplitter *newSplitter(Qt::Orientation orientation)
{
    auto *s = new QSplitter(orientation);
    // A dragged handle stops where a panel would get less than it needs: a
    // squeezed panel lays its widgets over each other.
    s->setChildrenCollapsible(false);
    s->setHandleWidth(1);
    s->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: #dce4eb }"));
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return s;
}

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A feature block taken on the worker: freed with the result unless the
// page takes it, also when the page is gone before it came.
class FeatureBlock
{
public:
    // Takes over the block, which must come from AllocKavoBlock() to match the free in the
    // destructor.
    explicit FeatureBlock(void *block)
        : m_block(block)
    {
    }
    ~FeatureBlock() { FreeKavoBlock(m_block); }
    FeatureBlock(const FeatureBlock &) = delete;
    FeatureBlock &operator=(const FeatureBlock &) = delete;
    void *block() const { return m_block; }
    // Hands the block to the caller, who must free it or pass it on; this object no longer holds
    // it.
    void *take() { return std::exchange(m_block, nullptr); }

private:
    void *m_block;
};

// The face feature of a picture, from its pixels as 24-bit RGB: null when
// the module takes none from it.
std::shared_ptr<FeatureBlock> featureOf(const QImage &picture)
{
    CCommon *common = CCommon::instance();
    const int units = int(common->GetFaceFeatureSize());
    if (units <= 0)
        return nullptr;
    // The feature size counts units of 4 bytes: 100 units need a block of 400. The holder is
    // shared because a future's result must be copyable, which FeatureBlock itself is not.
    auto feature = std::make_shared<FeatureBlock>(AllocKavoBlock(size_t(units) * 4));
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int result = common->ExtractFaceFeature(nullptr, rgb.constBits(), 0, 0, rgb.width(), rgb.height(),
                                                  int(rgb.sizeInBytes()), feature->block());
    // With a result other than 1 the last reference goes here, and the block is freed with it.
    return result == 1 ? feature : nullptr;
}

} // namespace

VisitorRegisterWidget::VisitorRegisterWidget(QWidget *parent)
    : QWidget(parent)
    , m_captureLoader(new OutsidePictureLoader(this))
{
    // With a single thread the extractions run one after another, in the order the captures were
    // read.
    m_featureWorker.setMaxThreadCount(1);
    connect(m_captureLoader, &OutsidePictureLoader::loaded, this, &VisitorRegisterWidget::captureRead);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color:white;"));
    // Read once, here. With 0 the page ignores each notice, and just with 1 does it register with
    // the hub for captures, further down.
    GlobalDataCenter::instance()->getSysLayout(m_sysLayout);
    setReceiveLevel(0);

    m_tiles = new VisitorRegisterListWidget;
    m_tiles->resize(232, 300);
    m_capture = new VisitorCaptureWidget;
    // 430 wide where the window has the room; in a narrow window (1024
    // pixels) the capture gives way, so that the match panel keeps the least
    // width its picture, card and result need.
    m_capture->setMaximumWidth(430);
    m_capture->setCaptureInfo(QString(), QString());
    m_match = new MatchResultWidget;
    m_operator = new AccessOperatorWidget;
    m_operator->setFixedHeight(150);
    int passTip = 0;
    GlobalDataCenter::instance()->getPassTip(passTip);
    // passTip starts at 0, so the operator panel stays visible unless the setting turns out to be
    // 1.
    m_operator->setVisible(passTip != 1);

    // Three nested splitters: capture beside match, those two above the operator panel, and the
    // tile list to the left of it all. Adding the panels gives them their parent, which is why
    // they were created without one.
    m_top = newSplitter(Qt::Horizontal);
    m_top->addWidget(m_capture);
    m_top->addWidget(m_match);
    m_top->setStretchFactor(0, 1);
    m_top->setStretchFactor(1, 4);
    m_middle = newSplitter(Qt::Vertical);
    m_middle->addWidget(m_top);
    m_middle->addWidget(m_operator);
    m_middle->setStretchFactor(0, 5);
    m_middle->setStretchFactor(1, 1);
    m_outer = newSplitter(Qt::Horizontal);
    m_outer->addWidget(m_tiles);
    m_outer->addWidget(m_middle);
    m_outer->setStretchFactor(0, 1);
    m_outer->setStretchFactor(1, 5);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(5);
    m_layout->addWidget(m_outer);

    // Started when a feature is sent and stopped by the answer, so it fires just when none came in
    // time.
    m_comparisonTimer.setSingleShot(true);
    m_comparisonTimer.setInterval(kComparisonTimeoutMs);
    connect(&m_comparisonTimer, &QTimer::timeout, this, &VisitorRegisterWidget::comparisonTimedOut);

    if (m_sysLayout == 1)
        MessageCenter::instance()->addDispatcher(this);
    // Captures come by way of the hub and dispatch(); the comparison's answers come through this
    // signal.
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &VisitorRegisterWidget::receiveSignalSlot);
    connect(m_operator, &AccessOperatorWidget::passSignal, this, &VisitorRegisterWidget::passSlot);
}

VisitorRegisterWidget::~VisitorRegisterWidget()
{
    // Asks for the existing hub so that none is created just to sign off, as when the hub went
    // first at shutdown.
    if (MessageCenter *hub = MessageCenter::existing())
        hub->removeDispatcher(this);
}

// Without a configured store path the folder lies under the working directory.
QString VisitorRegisterWidget::captureFolder()
{
    QString root;
    GlobalDataCenter::instance()->getStorePath(root);
    return QDir(root.isEmpty() ? QDir::currentPath() : root).filePath(QStringLiteral("VisitorCapture"));
}

// Writes the bytes as received, without encoding them again, and returns the path, or an empty
// string on failure. The milliseconds in the name keep quick captures of one device apart.
QString VisitorRegisterWidget::saveCapture(const QString &devId, const char *bytes, int length)
{
    QDir folder(captureFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        return {};
    // The device id is a number; anything else in it never reaches the name.
    const QString name = QStringLiteral("%1_%2.jpg")
                             .arg(devId.toInt())
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, length) != length) {
        qCWarning(lcVisitors) << "capture not saved:" << file.fileName() << file.errorString();
        // A short write leaves a partial picture behind, so the file is removed.
        file.remove();
        return {};
    }
    return file.fileName();
}

// The hub's entry point: p must point to a DEVICENOTICE, as the cast can't check it.
void VisitorRegisterWidget::dispatch(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (m_sysLayout == 0 || !notice || !isCapture(notice->nSubKind))
        return;
    takeCapture(notice);
}

void VisitorRegisterWidget::takeCapture(DEVICENOTICE *n)
{
    Capture capture;
    capture.devId = n->strDevId;
    // The bytes are copied because they are decoded after this call, when the notice may be gone.
    // A notice that brings bytes is read from them; its path counts just when there are none.
    if (n->pPicture && n->nPicLen > 0)
        capture.bytes = QByteArray(reinterpret_cast<const char *>(n->pPicture), int(n->nPicLen));
    else
        capture.path = n->strPicPath;
    // Entry 0 is being read by the loader and must stay in place, so the oldest of those still
    // waiting, entry 1, makes room for the new capture.
    if (m_captures.size() >= kWaitingCaptures) {
        qCWarning(lcVisitors) << "capture of device" << m_captures.at(1).devId << "dropped: too many waiting";
        m_captures.removeAt(1);
    }
    m_captures.append(capture);
    // A size of 1 means that the loader was idle. Otherwise captureRead() starts this one when its
    // turn comes.
    if (m_captures.size() == 1)
        readNextCapture();
}

void VisitorRegisterWidget::readNextCapture()
{
    if (m_captures.isEmpty())
        return;
    // Kept at the face size, upright: the feature is taken from it; the
    // panel and the tile keep it at the size they show it.
    const Capture &capture = m_captures.first();
    const QSize kept(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide);
    m_captureLoader->setDevice(capture.devId);
    if (capture.bytes.isEmpty())
        m_captureLoader->load(capture.path, kept);
    else
        m_captureLoader->loadData(capture.bytes, capture.devId, kept);
}

void VisitorRegisterWidget::captureRead(const QString &, OutsidePicture::Check check, const QImage &picture)
{
    if (m_captures.isEmpty())
        return;
    // The result belongs to the front entry. It is removed before the next load starts, which
    // keeps the queue and the loader in step.
    const Capture capture = m_captures.takeFirst();
    readNextCapture();
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_capture->setCaptureInfo(time, tr("Go out"));
    if (check != OutsidePicture::Ok)
        qCWarning(lcVisitors) << "capture of device" << capture.devId << "not shown: check" << int(check);
    // A null picture is passed on as well: it replaces the previous capture and leaves an empty
    // tile in the list. Nothing is saved or compared for it.
    m_capture->setPicture(picture);
    m_tiles->addIconPicture(time, picture);
    if (picture.isNull())
        return;
    // A capture that came as a path already lies in a file, so just received bytes are saved.
    if (!capture.bytes.isEmpty())
        saveCapture(capture.devId, capture.bytes.constData(), capture.bytes.size());
    takeFeature(capture.devId, picture);
}

// The RGB copy and the module's work on it take a while for a large
// picture: both run on the page's worker. The feature is taken from the
// picture as decoded, upright, whether it came as a file or as bytes.
void VisitorRegisterWidget::takeFeature(const QString &devId, const QImage &picture)
{
    ++m_featuresWaiting;
    auto *taking = new QFutureWatcher<std::shared_ptr<FeatureBlock>>(this);
    connect(taking, &QFutureWatcherBase::finished, this, [this, taking, devId]() {
        taking->deleteLater();
        --m_featuresWaiting;
        const std::shared_ptr<FeatureBlock> feature = taking->result();
        // Back on the page's thread, the raw block leaves its holder here and featureTaken()
        // becomes responsible for it.
        featureTaken(devId, feature ? feature->take() : nullptr);
    });
    // Set after connecting, so that an extraction that ends at once is not missed. The lambda
    // holds its own reference to the picture's data, which keeps the pixels alive for the worker.
    taking->setFuture(QtConcurrent::run(&m_featureWorker, [picture]() { return featureOf(picture); }));
}

// Owns the feature: it is either freed here or passed on. While a comparison is open a further
// capture is shown and listed, but its feature is dropped, not queued.
void VisitorRegisterWidget::featureTaken(const QString &devId, void *feature)
{
    if (!feature)
        return;
    if (m_busy) {
        FreeKavoBlock(feature);
        return;
    }
    m_busy = true;
    m_comparisonTimer.start();
    // The feature passes to the module with the command.
    CCommon::instance()->SendVisitorRecord(devId.toInt(), feature, 1, 0);
}

void VisitorRegisterWidget::receiveSignalSlot(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (m_sysLayout == 0 || !notice)
        return;
    // Kept for the whole handling, since answer() reads the match arrays straight from the notice.
    AddRefHolder<DEVICENOTICE> hold(notice);
    if (notice->nKind != 905)
        return;
    answer(notice);
}

void VisitorRegisterWidget::answer(DEVICENOTICE *n)
{
    // Done before the verdict, so that each return below leaves the page ready to compare the next
    // capture.
    m_comparisonTimer.stop();
    m_busy = false;
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    const VisitorGateDecision decision(n->pMatchIds, n->pMatchScores, n->nExtra60,
                                       [store](int personId, PersonDBInfo &person) {
                                           // Without a store nobody is found, so a candidate ends
                                           // as NotFound.
                                           return store && store->findPerson(person, personId);
                                       });
    const QString matchPicture = QStringLiteral(":/vistor/match");
    switch (decision.verdict()) {
    case VisitorGateDecision::Verdict::NoCandidate:
        m_match->setLibraryPicture(matchPicture);
        m_match->clearPersonInfo();
        m_match->setResultText(tr("No pass,please manually release!"), MatchResultWidget::Outcome::Refusal);
        return;
    case VisitorGateDecision::Verdict::NotFound:
        m_match->clearPersonInfo();
        m_match->setLibraryPicture(matchPicture);
        m_match->setResultText(tr("No record was found!"), MatchResultWidget::Outcome::Refusal);
        return;
    case VisitorGateDecision::Verdict::Pass:
    case VisitorGateDecision::Verdict::Refused:
        break;
    }
    // Not null here: the two verdicts that get this far both come with a person.
    const PersonDBInfo *person = decision.person();
    m_match->showPersonInfo(person);
    m_match->setMemoText(QStringLiteral("similarity:%") + QString::number(decision.score()));
    m_match->setLibraryPicture(storeText(person->picturePath));
    const bool refused = decision.verdict() == VisitorGateDecision::Verdict::Refused;
    if (refused)
        m_match->setResultText(tr("BLACK!"), MatchResultWidget::Outcome::Refusal);
    else
        m_match->setResultText(tr("Audit through, please release!"), MatchResultWidget::Outcome::Pass);
    // The store can't be null at this point, because Pass and Refused both need a successful
    // lookup in it. A refused visit is recorded too, with its own pass reason.
    store->insertVisit(decision.visit(nowText()));

    const int gate = CCommon::instance()->GetGateDeviceId();
    if (decision.opensGate(gate))
        openGate(gate);
}

// Records a manual release, then opens the gate. The visit comes from the operator's dialog, but
// its time is replaced by that of the release. A missing store skips its own entry without holding
// up the gate, and the log entry is written even when no gate is configured.
void VisitorRegisterWidget::passSlot()
{
    VisitDBInfo visit = m_operator->registerDialog()->lastVisit();
    setStoreText(visit.visitTime, nowText());
    if (SqlVisitorDatabase *store = SqlVisitorDatabase::instance())
        store->insertVisit(visit);

    CCommon *common = CCommon::instance();
    const int gate = common->GetGateDeviceId();
    LogDBInfo log;
    log.type = SqlLogDatabase::LogManualRelease;
    log.devid = gate;
    setStoreText(log.alarmtime, nowText());
    setStoreText(log.user, common->GetUserName());
    setStoreText(log.log, tr("user %1 released a visitor manually").arg(common->GetUserName()));
    if (SqlLogDatabase *logs = SqlLogDatabase::instance())
        logs->insertLog(log);

    if (gate > 0)
        openGate(gate);
}

void VisitorRegisterWidget::openGate(int deviceId)
{
    CCommon::instance()->ControlGate(1, 1, deviceId);
    // Remembered for TurnOff(), which gets no argument. Each opening adds one entry and one timer,
    // and so brings one close.
    m_openGates.append(deviceId);
    QTimer::singleShot(kPassTimeMs, this, &VisitorRegisterWidget::TurnOff);
}

void VisitorRegisterWidget::TurnOff()
{
    // Each close goes to the device its opening went to, even when the
    // setting changed in between.
    const int gate = m_openGates.isEmpty() ? CCommon::instance()->GetGateDeviceId() : m_openGates.takeFirst();
    if (gate > 0)
        CCommon::instance()->ControlGate(1, 0, gate);
}

// Just lifts the block on new comparisons; the unanswered feature is not sent again. Without this
// a lost answer would leave m_busy set and each later feature would be dropped.
void VisitorRegisterWidget::comparisonTimedOut()
{
    qCWarning(lcVisitors) << "no answer to the face comparison; the next capture is compared";
    m_busy = false;
}
