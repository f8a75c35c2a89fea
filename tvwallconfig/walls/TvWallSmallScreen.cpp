/*
 * Keeps one cell's decoder binding in step with drops, stored walls and the outputs the decoder
 * reports. A drop is parsed into a DecodingDBInfo, checked against the bindings in the
 * TvWallManage store, and only then kept in both the cell and the store. A stored binding comes in
 * through setDecodeData; for a master a timer then looks the output up, and repeats while the
 * decoder is still being asked for its list. The store's modify flag, set to 0 for a master and 1
 * for a stand-alone decoder, later decides whether TvWallWizard builds a virtual matrix.
 */
#include "TvWallSmallScreen.h"

#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DecoderMonitorInfo.h"
#include "DecodingTree.h"
#include "DeviceModels.h"
#include "IAddRefAble.h"
#include "CCommon.h"
#include "LogicMdlCode.h"
#include "NvdDataItem.h"
#include "NvdDataManager.h"
#include "RequesterTags.h"
#include "SlaveManage.h"
#include "StoreText.h"
#include "TvWallConfigLog.h"
#include "TvWallManage.h"
#include "TvWallRichScreen.h"
#include "ZMessageBox.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTextCodec>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSlaveIdBase = 10000;
constexpr int kStatusCheckMs = 1000;

// Whether the decoder's monitor information lists output id.
bool hasOutput(int deviceId, const QString &outputId, int *blocks)
{
    // The items put into this list belong to this function and are deleted at its end. Without a
    // manager the list stays empty, so the output counts as absent and blocks becomes 0.
    QList<NvdDataItem *> infos;
    if (NvdDataManager *decoders = NvdDataManager::instance())
        decoders->getMonitorInfo(infos, deviceId);
    bool found = false;
    for (const NvdDataItem *info : qAsConst(infos)) {
        if (!info->data)
            continue;
        const DecoderMonitorInfo outputs(info->data);
        // The found test is part of the loop condition, so once an output matches, later blocks
        // are no longer compared and cannot turn the result back to false.
        for (int i = 0; i < outputs.count() && !found; ++i)
            found = outputs.outputId(i) == outputId;
    }
    *blocks = infos.size();
    qDeleteAll(infos);
    return found;
}

} // namespace

QString TvWallSmallScreen::outputName(int deviceId, const QString &outputId)
{
    NvdDataManager *decoders = NvdDataManager::instance();
    if (!decoders)
        return QString();
    QList<NvdDataItem *> infos;
    decoders->getMonitorInfo(infos, deviceId);
    QString name;
    for (const NvdDataItem *info : qAsConst(infos)) {
        if (!info->data)
            continue;
        const DecoderMonitorInfo outputs(info->data);
        for (int i = 0; i < outputs.count(); ++i) {
            // An entry with the right id but an empty name does not wipe a name found earlier.
            if (outputs.outputId(i) == outputId && !outputs.displayName(i).isEmpty())
                name = outputs.displayName(i);
        }
    }
    qDeleteAll(infos);
    return name;
}

TvWallSmallScreen::TvWallSmallScreen(QWidget *parent)
    : QWidget(parent)
    , m_cellLayout(new QVBoxLayout(this))
    , m_label(new QLabel(tr("Unbound Decoder"), this))
    , m_decoding(unbound())
{
    setAcceptDrops(true);
    m_cellLayout->setContentsMargins(1, 1, 1, 1);
    // Light enough to read at 4.5:1 on the screen's dark grey.
    m_label->setStyleSheet(QStringLiteral("color:rgb(217,217,217);"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_cellLayout->addWidget(m_label);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &TvWallSmallScreen::onSlotReceiveNoticeFunc);
}

TvWallSmallScreen::~TvWallSmallScreen() = default;

// An id of -1 fails the deviceid > 0 test of isBound. Row and column come back as 0, so code that
// clears a placed cell has to write m_row and m_col in again.
DecodingDBInfo TvWallSmallScreen::unbound()
{
    DecodingDBInfo d;
    d.id = d.tvSN = d.deviceid = d.channel = d.planviewid = d.screen = -1;
    d.row = d.col = 0;
    return d;
}

QString TvWallSmallScreen::boundText(const DecodingDBInfo &decoding, const DeviceDBInfo &device)
{
    if (DeviceModels::isTvWallMaster(device.devstyle)) {
        const QString output = storeText(decoding.decodeid);
        const QString named = outputName(decoding.deviceid, output);
        // An output the decoder lists without a name, or does not list yet, falls back to the
        // device name and the output id.
        return named.isEmpty() ? device.name + QStringLiteral("/%1").arg(output) : named;
    }
    // Channels count from 0 in the binding and from 1 on screen: channel 2 of a decoder named D
    // reads D/3.
    if (DeviceModels::isStandAloneDecoder(device.devstyle))
        return device.name + QStringLiteral("/%1").arg(decoding.channel + 1);
    return device.name;
}

QString TvWallSmallScreen::currentBoundText() const
{
    return boundText(m_decoding, m_device);
}

void TvWallSmallScreen::setPlace(int row, int col)
{
    m_row = row;
    m_col = col;
    m_decoding.row = row;
    m_decoding.col = col;
}

void TvWallSmallScreen::setLabelText(const QString &text)
{
    m_label->setText(text);
    update();
}

// Replaces the whole binding, row and column included, while m_row and m_col keep the cell's own
// place. The label is rewritten only for a master; for other devices the caller supplies the text,
// as TvWallSteps does.
void TvWallSmallScreen::setDecodeData(const DecodingDBInfo &decoding)
{
    m_decoding = decoding;
    if (m_decoding.deviceid > 0) {
        if (CDevManager *devices = CDevManager::instance())
            devices->GetDevice(m_decoding.deviceid, &m_device);
    }
    TvWallManage *store = TvWallManage::instance();
    if (DeviceModels::isStandAloneDecoder(m_device.devstyle)) {
        if (store)
            store->setModifyFlag(1);
        return;
    }
    if (DeviceModels::isTvWallMaster(m_device.devstyle)) {
        setLabelText(tr("Geting information"));
        // The cell is the timer's context object, so a check still pending when the cell is
        // deleted does not run.
        QTimer::singleShot(kStatusCheckMs, this, &TvWallSmallScreen::onSlotRefreshDecoderStatus);
        if (store)
            store->setModifyFlag(0);
    }
}

void TvWallSmallScreen::resetDecodeData()
{
    qCDebug(lcTvWallConfig) << "TvWallSmallScreen::resetDecodeData-----";
    m_decoding = unbound();
    m_decoding.row = m_row;
    m_decoding.col = m_col;
    m_device.reset();
    setLabelText(tr("Unbound Decoder"));
}

void TvWallSmallScreen::onSlotRefreshDecoderStatus()
{
    auto *editor = qobject_cast<TvWallRichScreen *>(parentWidget());
    // The binding can be cleared or replaced during the wait, so it is tested again before the
    // lookup. Outside operate mode 0 the label is left alone and no further check is started.
    if (m_decoding.deviceid < 1 || !DeviceModels::isTvWallMaster(m_device.devstyle)
        || (editor && editor->operateMode() != 0))
        return;
    int blocks = 0;
    const bool present = hasOutput(m_decoding.deviceid, storeText(m_decoding.decodeid), &blocks);
    qCDebug(lcTvWallConfig) << "TvWallSmallScreen::onSlotRefreshDecoderStatus----" << blocks << present;
    if (present) {
        setLabelText(currentBoundText());
        return;
    }
    // The master is asked for its outputs anew after its login and after
    // every virtual matrix; until it answers, its outputs are unknown, not
    // lost, and the binding stays while the check waits for the answer.
    NvdDataManager *decoders = NvdDataManager::instance();
    if (decoders && decoders->isAskingMonitorInfo(m_decoding.deviceid)) {
        QTimer::singleShot(kStatusCheckMs, this, &TvWallSmallScreen::onSlotRefreshDecoderStatus);
        return;
    }
    // The output is neither listed nor still being asked for. Only the cell's copy of the binding
    // is cleared here; the edited wall in the store is not touched.
    m_decoding = unbound();
    m_decoding.row = m_row;
    m_decoding.col = m_col;
    m_device.reset();
    setLabelText(tr("Decoder losing"));
}

// Only answers addressed to this cell are its own: a screen answer of the
// same decoder that a live-view screen asked for keeps its block.
void TvWallSmallScreen::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    if (notice->nParam0 != RequesterTags::tagFor(this))
        return;
    if (notice->nKind == LM_DECODER_GET_MONITOR_INFO || notice->nKind == LM_DECODER_QUERY_SCENE)
        notice->FreeData();
}

void TvWallSmallScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Leaves a one-pixel edge unpainted, so neighbouring cells stay visibly apart: a 100 x 60 cell
    // gets a 98 x 58 fill.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(88, 88, 88));
}

void TvWallSmallScreen::dragEnterEvent(QDragEnterEvent *event)
{
    // Only a format test: the payload is first read in dropEvent, which binds the decoder tree's
    // format and answers the other two with a message.
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(QString::fromLatin1(DecodingTree::kMimeType))
        || mime->hasFormat(QStringLiteral("PlanView-text")) || mime->hasFormat(QStringLiteral("Drag-text")))
        event->acceptProposedAction();
}

// The text must be a literal marked with QT_TR_NOOP at the call, since tr() on a variable gives
// the translation tools nothing to extract.
bool TvWallSmallScreen::refuse(QDropEvent *event, const char *text)
{
    ZMessageBox::showMessage(tr(text), ZMessageBox::Ok, QString(), 0);
    event->ignore();
    return false;
}

void TvWallSmallScreen::dropEvent(QDropEvent *event)
{
    const QString format = QString::fromLatin1(DecodingTree::kMimeType);
    if (!event->mimeData()->hasFormat(format)) {
        refuse(event, QT_TR_NOOP("invalid operator!"));
        return;
    }
    const QString data = QString::fromUtf8(event->mimeData()->data(format));
    // The payload is cut at its first and last underscore: 12_3_1 gives device 12 and middle part
    // 3. A middle part with underscores of its own stays whole, so 12_a_b_1 gives a_b.
    const int first = data.indexOf(QLatin1Char('_'));
    const int last = data.lastIndexOf(QLatin1Char('_'));
    const int deviceId = data.left(first < 0 ? 0 : first).toInt();
    DeviceDBInfo device;
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(deviceId, &device);
    if (data.endsWith(QLatin1Char('0')) || first < 0 || last <= first) {
        refuse(event, QT_TR_NOOP("invalid operator!"));
        return;
    }
    DecodingDBInfo d = unbound();
    d.tvSN = m_wall.id;
    d.deviceid = deviceId;
    d.screen = m_number;
    d.row = m_row;
    d.col = m_col;
    const QString middle = data.mid(first + 1, last - first - 1);
    // A master's output is kept as text in decodeid, a stand-alone decoder's as a channel counted
    // from 0, so a middle part of 3 becomes channel 2. For other devices the channel stays -1.
    if (DeviceModels::isTvWallMaster(device.devstyle))
        writeFieldText(d.decodeid, middle);
    else if (DeviceModels::isStandAloneDecoder(device.devstyle))
        d.channel = middle.toInt() - 1;

    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    // Both store checks run on the local d, before any member changes, so a refused drop leaves
    // the cell's earlier binding and text as they were.
    if (store->hasOtherMasterBinding(d)) {
        refuse(event, QT_TR_NOOP("Diffrent nvd master!"));
        return;
    }
    if (store->isRepeatBind(d)) {
        refuse(event, QT_TR_NOOP("Repeat bind!"));
        return;
    }
    m_decoding = d;
    m_device = device;
    store->setCurrentDecoding(d);

    // Ids from kSlaveIdBase up take their label from SlaveManage instead of the device record, and
    // leave the modify flag as it is.
    if (deviceId >= kSlaveIdBase) {
        if (SlaveManage *slaves = SlaveManage::instance())
            setLabelText(slaves->getSlaveName(deviceId));
    } else {
        setLabelText(currentBoundText());
        if (DeviceModels::isTvWallMaster(device.devstyle)) {
            // Emitted after the store has taken the binding, so a directly connected slot already
            // finds it there.
            emit signalBindMaster(deviceId);
            store->setModifyFlag(0);
        } else if (DeviceModels::isStandAloneDecoder(device.devstyle)) {
            store->setModifyFlag(1);
        }
    }
    event->acceptProposedAction();
}
