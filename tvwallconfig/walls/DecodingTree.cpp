/*
 * Builds a two-level tree of decoders and their outputs and hands its items out by drag. A refresh
 * fetches the monitor information anew and rebuilds the whole tree from it and the device map; the
 * decoder manager's signals take the same path. The data string set on each item drives the rest:
 * a click on a master output splits it to announce that output, and a drag carries it as payload.
 * The monitor information belongs to the tree and also serves the node position box, which sends
 * its requests output by output.
 */
#include "DecodingTree.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DecoderMonitorInfo.h"
#include "DeviceDBInfo.h"
#include "DeviceModels.h"
#include "IAddRefAble.h"
#include "LogicMdlCode.h"
#include "NvdDataItem.h"
#include "NvdDataManager.h"
#include "RequesterTags.h"
#include "TvWallConfigLog.h"

#include <QCheckBox>
#include <QDebug>
#include <QDrag>
#include <QLabel>
#include <QMap>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCodec>

namespace {

constexpr int kDataBytes = 255;

// At most kDataBytes of UTF-8, never ending inside a character.
QString cutData(QByteArray bytes)
{
    if (bytes.size() > kDataBytes) {
        int len = kDataBytes;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
        // starts it. With a three-byte character at offsets 254 to 256, offset 255 is a
        // continuation and 254 is not: the cut falls at 254 and the character goes as a whole.
        while (len > 0 && (static_cast<unsigned char>(bytes.at(len)) & 0xC0) == 0x80)
            --len;
        bytes.truncate(len);
    }
    return QString::fromUtf8(bytes);
}

QTreeWidgetItem *newItem(const QString &text, const QString &icon, const QString &data)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setToolTip(0, text);
    item->setIcon(0, QIcon(icon));
    item->setData(0, Qt::UserRole, data);
    return item;
}

} // namespace

DecodingTree::DecodingTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_positionBox(new QCheckBox(tr("node position"), this))
    , m_separatorLine(new QLabel(this))
{
    // The box and the line below it are placed by hand in the 30 pixels that the style sheet's
    // padding-top keeps free above the first item; a smaller padding would let items run under
    // them.
    m_positionBox->move(25, 5);
    m_separatorLine->setStyleSheet(QStringLiteral("QLabel{ background-color:#bbbbbb; }"));
    m_separatorLine->move(0, 26);
    m_separatorLine->resize(width(), 1);

    setHeaderHidden(true);
    setFocusPolicy(Qt::NoFocus);
    setColumnCount(1);
    setStyleSheet(QStringLiteral(
        "QTreeView{ padding-top:30px;background-color:white;border:1px solid #bbbbbb; }"
        "QTreeView::branch:has-siblings:!adjoins-item{ border-image:url(:/deviceTree/vline) 0; }"
        "QTreeView::branch:has-siblings:adjoins-item{ border-image:url(:/deviceTree/more) 0; }"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{ border-image:url(:/deviceTree/end) 0; }"
        "QTreeView::branch:has-children:!has-siblings:closed,"
        "QTreeView::branch:closed:has-children:has-siblings{ border-image:none; image:url(:/deviceTree/closed); }"
        "QTreeView::branch:open:has-children:!has-siblings,"
        "QTreeView::branch:open:has-children:has-siblings{ border-image:none; image:url(:/deviceTree/open); }"
        "QTreeView::item:hover{ background-color:rgb(229,229,229); }"
        "QTreeView::item:selected{ background-color:rgb(225,255,225); color:black; }"
        // The branch and indent area of a selected row as its item.
        "QTreeView{ selection-background-color:rgb(225,255,225); selection-color:black; }"
        "QCheckBox::indicator:unchecked{ image:url(:/common/checkbox); }"
        "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"));

    connect(m_positionBox, &QCheckBox::clicked, this, &DecodingTree::onSlotPositionNodeFunc);
    connect(this, &QTreeWidget::clicked, this, &DecodingTree::onSlotSelectedItem);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &DecodingTree::onSlotReceiveNoticeFunc);
    // Both signals lead to a full refresh, since new outputs and new output states alike are read
    // only while the tree is being built.
    if (NvdDataManager *decoders = NvdDataManager::instance()) {
        connect(decoders, &NvdDataManager::signalRefreshNodeInfo, this, &DecodingTree::refresh);
        connect(decoders, &NvdDataManager::signalRefreshMonitorInfo, this, &DecodingTree::refresh);
    }
    refresh();
}

DecodingTree::~DecodingTree()
{
    // The entries are plain structures without a Qt parent, so nothing else in the tree would
    // delete them.
    clearMonitorInfos();
}

QString DecodingTree::itemData(int deviceId, const QByteArray &middle, int level)
{
    // The id is padded but never shortened, so one of more than six digits makes a longer field;
    // readers have to split at the underscores and not at fixed offsets. The level is reduced to
    // its last digit.
    return cutData(QByteArray::number(deviceId).rightJustified(6, '0') + '_' + middle + '_'
                   + QByteArray::number(level % 10));
}

QString DecodingTree::itemData(int deviceId, int number, int level)
{
    // Output 3 of stand-alone decoder 42 becomes "000042_000003_2".
    return itemData(deviceId, QByteArray::number(number).rightJustified(6, '0'), level);
}

void DecodingTree::clearMonitorInfos()
{
    qDeleteAll(m_monitorInfos);
    m_monitorInfos.clear();
}

void DecodingTree::refresh()
{
    // The old entries are deleted before the list is filled again; the tree keeps no pointers to
    // them, as its items hold copied text.
    clearMonitorInfos();
    if (NvdDataManager *decoders = NvdDataManager::instance())
        decoders->getMonitorInfo(m_monitorInfos, 0);
    qCDebug(lcTvWallConfig) << "DecodingTree::refresh()------" << m_monitorInfos.size();
    onSlotRebuildNvdTreeFunc();
}

void DecodingTree::onSlotRebuildNvdTreeFunc()
{
    // clear() deletes the items, so the remembered one has to be forgotten first, or the next
    // mouse move would use a dangling pointer.
    m_pressedItem = nullptr;
    clear();
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    QTextCodec *local = QTextCodec::codecForLocale();
    // A QMap is walked in ascending key order, so the decoders keep their order from one rebuild
    // to the next.
    const QMap<int, DeviceDBInfo> map = devices->GetDeviceMap();
    for (const DeviceDBInfo &device : map) {
        if (device.devclass != 2)
            continue;
        QTreeWidgetItem *decoder = newItem(device.name, QStringLiteral(":/deviceTree/device_dvr"),
                                           itemData(device.deviceId, local->fromUnicode(device.name), 0));
        addTopLevelItem(decoder);
        // A stand-alone decoder needs no monitor information: its outputs are counted from 1 to
        // videoOutNum and marked level 2, which leaves them out of the click handling.
        if (DeviceModels::isStandAloneDecoder(device.devstyle)) {
            for (int n = 1; n <= device.videoOutNum; ++n) {
                decoder->addChild(newItem(QStringLiteral("%1_%2").arg(device.name, QString::number(n)),
                                          QStringLiteral(":/deviceTree/channel"),
                                          itemData(device.deviceId, n, 2)));
            }
            continue;
        }
        // A master without matching monitor information still appears, only with no outputs below
        // it.
        for (const NvdDataItem *info : qAsConst(m_monitorInfos)) {
            if (info->decoderId != device.deviceId || !info->data)
                continue;
            const DecoderMonitorInfo outputs(info->data);
            for (int i = 0; i < outputs.count(); ++i) {
                QTreeWidgetItem *output = newItem(outputs.displayName(i), QStringLiteral(":/deviceTree/channel"),
                                                  itemData(device.deviceId, outputs.outputId(i).toLatin1(), 1));
                decoder->addChild(output);
                // State 2 greys the output out, which also bars it from being dragged; any state
                // other than 1 and 2 leaves the item enabled as it was created.
                if (outputs.state(i) == 2)
                    output->setDisabled(true);
                else if (outputs.state(i) == 1)
                    output->setDisabled(false);
            }
        }
    }
}

// An output clicked in the tree selects the cell it is bound to.
void DecodingTree::onSlotSelectedItem(const QModelIndex &index)
{
    const QString data = index.data(Qt::UserRole).toString();
    // Only level 1, a master's output, is announced; decoders and stand-alone outputs end in 0 and
    // 2.
    if (!data.endsWith(QLatin1Char('1')))
        return;
    // The first and the last underscore bound the output id, so an id may contain underscores
    // itself: "000042_A_7_1" yields decoder 42 and output "A_7".
    const int first = data.indexOf(QLatin1Char('_'));
    const int last = data.lastIndexOf(QLatin1Char('_'));
    if (first < 0 || last <= first)
        return;
    emit signalSelectScreen(data.left(first).toInt(), data.mid(first + 1, last - first - 1));
}

void DecodingTree::onSlotPositionNodeFunc(bool on)
{
    qCDebug(lcTvWallConfig) << "DecodingTree::onSlotPositionNodeFunc---" << on;
    CCommon *common = CCommon::instance();
    if (!common)
        return;
    // The box is connected through clicked, which setChecked() does not emit, so requests go out
    // for a user's click and not for a change made in code.
    const int operation = on ? 1 : 2;
    // The tag names this tree as the requester; the notice handler compares it to find the replies
    // meant for the tree.
    const int tag = RequesterTags::tagFor(this);
    for (const NvdDataItem *info : qAsConst(m_monitorInfos)) {
        if (!info->data)
            continue;
        const DecoderMonitorInfo outputs(info->data);
        for (int i = 0; i < outputs.count(); ++i)
            common->DecoderPositionNode(operation, outputs.outputId(i), QString::number(info->decoderId), tag, 0);
    }
}

// Frees the data of replies to this tree's own requests without reading it. The kind alone is not
// enough: other receivers get the same signal, and freeing a notice with a different tag would
// take the data from its requester.
void DecodingTree::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    if ((notice->nKind == LM_DECODER_MODIFY_NODE || notice->nKind == LM_DECODER_GET_MONITOR_INFO)
        && notice->nParam0 == RequesterTags::tagFor(this))
        notice->FreeData();
}

void DecodingTree::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    // A press on empty space stores null, so no drag can start from there.
    if (event->button() == Qt::LeftButton)
        m_pressedItem = itemAt(event->pos());
}

void DecodingTree::mouseMoveEvent(QMouseEvent *event)
{
    QTreeWidget::mouseMoveEvent(event);
    // There is no release handler, so an item stays remembered after a plain click; the button
    // test keeps it from being dragged once the button is up.
    if (!m_pressedItem || m_pressedItem->isDisabled() || !(event->buttons() & Qt::LeftButton))
        return;
    QTreeWidgetItem *item = m_pressedItem;
    // Cleared before the drag so that one press starts one drag. exec() runs an event loop in
    // which a refresh may delete the item, which is why its text and data are copied beforehand
    // and it is not touched afterwards.
    m_pressedItem = nullptr;
    auto *mime = new QMimeData;
    mime->setText(item->text(0));
    mime->setData(QString::fromLatin1(kMimeType), item->data(0, Qt::UserRole).toString().toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The framework disposes of the drag, on X while its own loop still runs.
    drag->exec(Qt::MoveAction);
}

void DecodingTree::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // The line is in no layout, so its width has to follow the tree's by hand.
    m_separatorLine->resize(width(), 1);
}
