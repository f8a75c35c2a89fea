/*
 * Runs the dialog in which an operator finds, links, edits and unlinks the nodes of one decoder
 * master. setMasterDevice starts it: stored nodes fill the managed table and the master is asked
 * for their states. Requests carry this dialog's tag; onSlotReceiveNoticeFunc takes the answers
 * and fills the online table, updates a linked row or copies the states for a delayed reconcile.
 * The operator widget ending a row holds its node, id and record, which the other methods read.
 * Editing a linked node means an unlink and a delayed relink, which closing or destroying the
 * dialog sends early.
 */
#include "NVDConfigWidget.h"

#include "BusyWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ColumnWidths.h"
#include "DeviceDatabase.h"
#include "DeviceDBInfo.h"
#include "DEVICENOTICE.h"
#include "FramelessDrag.h"
#include "GlobalDataCenter.h"
#include "IAddRefAble.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "NodeAccountDialog.h"
#include "NVD_LINK_PARAM.h"
#include "NvdDataManager.h"
#include "NVDEditWidget.h"
#include "NVDOperatorWidget.h"
#include "RequesterTags.h"
#include "ShadowMargin.h"
#include "StoreText.h"
#include "TextWidth.h"
#include "TvWallConfigLog.h"
#include "TvWallManage.h"
#include "UserRights.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kOnlineColumns = 5;
constexpr int kManagedColumns = 7;
constexpr int kMoveBand = 50;
// Together with the 7 bytes of "-master" a shortened type takes at most 24 + 7 = 31 bytes.
constexpr int kTypeRoom = 24;   // devtype bytes that leave room for the suffix
const char kMasterSuffix[] = "-master";

// Reads at most size bytes and stops at the first zero byte, so a field that is filled to its end
// without a terminator is not read beyond it.
QString localText(const char *field, int size)
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, uint(size))));
}

// Takes the size from the array type. It therefore works on real char arrays, while a plain
// pointer needs the two-argument form.
template <int N>
QString localText(const char (&field)[N])
{
    return localText(field, N);
}

template <int N>
void putLocal(char (&field)[N], const QString &text)
{
    // The whole field is cleared first, so a shorter text leaves no tail of a longer one behind
    // it.
    std::memset(field, 0, N);
    writeFieldText(field, text);
}

// The node blocks are wiped before they go, like every node block.
void wipeAndFree(void *block, size_t bytes)
{
    // A notice can arrive without a block, so null is accepted here and callers need not check.
    if (!block)
        return;
    WipeKavoBlock(block, bytes);
    FreeKavoBlock(block);
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

void setUpTable(QTableWidget *table, const QStringList &headers)
{
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setDefaultSectionSize(150);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // This has to follow the call above, which sets the mode of every section and would turn
    // column 0 back to Stretch. The columns must exist by now too, as the mode is set by index.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->setColumnWidth(0, 50);
    table->horizontalHeader()->setSectionsClickable(false);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setStyleSheet(QStringLiteral(
        "QTableWidget{ alternate-background-color:#eeeff1; selection-background-color:#228833; }"
        "QHeaderView::section{ background-color:#ecf5fb; color:#3a6888; padding-left:4px; border:none; "
        "border-bottom:1px solid #c7d3df; height:25px; }"
        "QScrollBar:vertical{ width:8px; background:transparent; }"
        "QScrollBar::handle:vertical{ background:#c7d3df; border-radius:4px; }"));
    // The stretched columns share the table's width evenly: it is kept wide
    // enough for the widest header text in each of them.
    int widest = 0;
    for (int column = 1; column < headers.size(); ++column)
        widest = qMax(widest, ColumnWidths::least(table, column));
    // With 5 headers and a widest column of 90 this gives 50 + 4 * 90 = 410, plus the frame on
    // both sides and room for a vertical scroll bar, which would otherwise take its width from the
    // stretched columns.
    table->setMinimumWidth(table->columnWidth(0) + (headers.size() - 1) * widest + 2 * table->frameWidth()
                           + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table));
}

QLabel *bandLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(100, 22);
    label->setStyleSheet(QStringLiteral("QLabel{ color:#373738; background-color:#c0e7ff; "
                                        "border-left:2px solid #0682ec; padding-left:5px; }"));
    return label;
}

// Address and port together identify a node: two nodes on one IP with different ports stay
// distinct. The text comparison ends at the terminator or after 256 bytes.
bool sameAddress(const char *ipA, int portA, const char *ipB, int portB)
{
    return portA == portB && std::strncmp(ipA, ipB, 256) == 0;
}

} // namespace

// The widgets get this dialog as parent and go with it. m_nodeStates is a raw block without such
// an owner, so the destructor has to wipe and free it.
NVDConfigWidget::NVDConfigWidget(QWidget *parent)
    : QDialog(parent)
    , m_titleLabel(new QLabel(tr("device config"), this))
    , m_closeButton(new QPushButton(this))
    , m_onlineLabel(bandLabel(tr("online"), this))
    , m_refreshButton(new QPushButton(tr("refresh"), this))
    , m_onlineTable(new QTableWidget(this))
    , m_managedLabel(bandLabel(tr("managed"), this))
    , m_managedTable(new QTableWidget(this))
    , m_accountButton(new QPushButton(tr("node account"), this))
    , m_busyWidget(new BusyWidget(this))
    , m_nodeStates(static_cast<NVD_NODE_STATE_LIST *>(AllocKavoBlock(sizeof(NVD_NODE_STATE_LIST))))
{
    new FramelessDrag(this, FramelessDrag::Anywhere, kMoveBand);
    // The frameless flag takes away the native title bar, which is why the dialog brings its own
    // title label, close button and painted margin.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint | Qt::Dialog);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);

    m_titleLabel->setFixedHeight(30);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{ background-color:#ecf5fb; border-bottom:1px solid #dce4eb; }"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton{ border:none; border-image:url(:/sysButton/exit); }"
                                                "QPushButton:hover{ border-image:url(:/sysButton/exit-hover); }"
                                                "QPushButton:pressed{ border-image:url(:/sysButton/exit-pressed); }"));
    m_refreshButton->setFixedSize(80, 22);
    for (QPushButton *button : {m_refreshButton, m_accountButton})
        button->setStyleSheet(QStringLiteral("QPushButton{ border:1px solid lightgray; background:white; }"
                                             "QPushButton:hover{ border:1px solid lightgreen; }"
                                             "QPushButton:pressed{ border:1px solid blue; }"));
    m_accountButton->setFixedHeight(22);
    TextWidth::leastWidth(m_accountButton, 80);
    setUpTable(m_onlineTable, {tr("Id"), tr("IP"), tr("Type"), tr("Status"), tr("Operator")});
    setUpTable(m_managedTable,
               {tr("Id"), tr("IP"), tr("Port"), tr("User"), tr("Pass"), tr("Status"), tr("Operator")});
    m_busyWidget->hide();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(0);
    outer->addWidget(m_titleLabel);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(10, 5, 10, 5);
    auto *onlineRow = new QHBoxLayout;
    onlineRow->addWidget(m_onlineLabel);
    onlineRow->addStretch();
    onlineRow->addWidget(m_refreshButton);
    content->addLayout(onlineRow);
    content->addWidget(m_onlineTable);
    auto *managedRow = new QHBoxLayout;
    managedRow->addWidget(m_managedLabel);
    managedRow->addStretch();
    managedRow->addWidget(m_accountButton);
    content->addLayout(managedRow);
    content->addWidget(m_managedTable);
    content->addSpacing(15);
    outer->addLayout(content);

    connect(m_closeButton, &QPushButton::clicked, this, &NVDConfigWidget::onSlotCloseConfigFunc);
    connect(m_refreshButton, &QPushButton::clicked, this, &NVDConfigWidget::onSlotRefreshOnlineFunc);
    connect(m_accountButton, &QPushButton::clicked, this, &NVDConfigWidget::onSlotNodeAccountFunc);
    // The account is part of the decoder's resources.
    UserRights::enableWith(m_accountButton, UserRights::kResources);
    connect(m_managedTable, &QTableWidget::pressed, this, &NVDConfigWidget::onSlotRowChangedFunc);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &NVDConfigWidget::onSlotReceiveNoticeFunc);
    connect(m_busyWidget, &BusyWidget::connectTimeout, this, &NVDConfigWidget::onSlotBusyTimeOutFunc);
    // Starting a single-shot timer that is already running begins its wait anew, so several edits
    // in quick succession end in one call of onSlotRelinkFunc that sends the whole pending list.
    m_relinkTimer.setSingleShot(true);
    m_relinkTimer.setInterval(kRelinkDelayMs);
    connect(&m_relinkTimer, &QTimer::timeout, this, &NVDConfigWidget::onSlotRelinkFunc);
    // The same restart applies here: when several state answers come close together, the reconcile
    // runs once, on the last one stored.
    m_reconcileTimer.setSingleShot(true);
    m_reconcileTimer.setInterval(kReconcileDelayMs);
    connect(&m_reconcileTimer, &QTimer::timeout, this, &NVDConfigWidget::onSlotRefreshNodeStatusFunc);
    // Mouse events inside a table go to its viewport and not to the table itself, so the viewports
    // are what eventFilter has to watch. The dialog also filters itself to see clicks beside the
    // tables.
    m_onlineTable->viewport()->installEventFilter(this);
    m_managedTable->viewport()->installEventFilter(this);
    installEventFilter(this);
}

NVDConfigWidget::~NVDConfigWidget()
{
    // A relink still waiting is sent now: the node must not stay unlinked.
    onSlotRelinkFunc();
    // storeNodeStates and onSlotRefreshNodeStatusFunc work on this block, so nothing below this
    // line may call them.
    wipeAndFree(m_nodeStates, sizeof(NVD_NODE_STATE_LIST));
    if (CCommon *common = CCommon::instance())
        disconnect(common, &CCommon::signalDeviceNotice, this, &NVDConfigWidget::onSlotReceiveNoticeFunc);
    clearTable(m_onlineTable);
    clearTable(m_managedTable);
}

// Turns the nState of a node into the text for the status column. State 1 has no text of its own
// and shows as unknown, like any value outside 0 to 6.
QString NVDConfigWidget::stateText(int state)
{
    switch (state) {
    case 0: return tr("online");
    case 2: return tr("net error, time out!");
    case 3: return tr("user or pass invalid");
    case 4: return tr("not nvd device!");
    case 5: return tr("node exists!");
    case 6: return tr("added by other!");
    default: return tr("unknown");
    }
}

// Covers failed link commands; linkAnswer handles result 1 itself and does not come here. Codes
// without a case, such as -9994 and -9993, show as unknown.
QString NVDConfigWidget::linkResultText(int result)
{
    switch (result) {
    case -9998: return tr("add failed!");
    case -9997: return tr("user or pass invalid!");
    case -9996: return tr("net error, time out!");
    case -9995: return tr("locked!");
    case -9992: return tr("not nvd device!");
    case -9991: return tr("node exists!");
    case -9990: return tr("added by other!");
    default: return tr("unknown");
    }
}

// Both tables keep the operator widget in their last column, so one lookup serves the two of them.
// The result is null when the row has no such widget, and callers have to check for that.
NVDOperatorWidget *NVDConfigWidget::operatorCell(QTableWidget *table, int row) const
{
    return qobject_cast<NVDOperatorWidget *>(table->cellWidget(row, table->columnCount() - 1));
}

// Null for a column without an edit widget, such as the Id column, which holds a plain table item.
NVDEditWidget *NVDConfigWidget::editCell(int row, int column) const
{
    return qobject_cast<NVDEditWidget *>(m_managedTable->cellWidget(row, column));
}

// Reloads even when the id is unchanged, so calling it again also serves to refresh the managed
// table. Pending relinks are not touched.
void NVDConfigWidget::setMasterDevice(int deviceId)
{
    m_masterId = deviceId;
    reload();
}

// Goes through removeRow for each row instead of dropping the rows at once, so that the operator
// cells are disconnected. Starting at the end means no remaining row has to move up.
void NVDConfigWidget::clearTable(QTableWidget *table)
{
    while (table->rowCount() > 0)
        removeRow(table, table->rowCount() - 1);
}

void NVDConfigWidget::removeRow(QTableWidget *table, int row)
{
    // Qt deletes a removed cell widget only when control is back in the event loop. That lets a
    // slot remove the very row whose button called it, but the widget lives on for a moment, and
    // the disconnect keeps it from calling this dialog again.
    if (NVDOperatorWidget *cell = operatorCell(table, row))
        cell->disconnect(this);
    for (int c = 0; c < table->columnCount(); ++c)
        table->removeCellWidget(row, c);
    table->removeRow(row);
}

// The Id column shows the position and not a stored id. It has to be rewritten after a removal, or
// rows 1, 2, 3 would read 1, 3 after the second one went.
void NVDConfigWidget::renumber(QTableWidget *table)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (QTableWidgetItem *item = table->item(r, 0))
            item->setText(QString::number(r + 1));
    }
}

// Shows the stored nodes first and then asks the master for the real states. The stored rows stay
// visible if the master does not answer, and the reconcile corrects them if it does.
void NVDConfigWidget::reload()
{
    clearTable(m_onlineTable);
    clearTable(m_managedTable);
    DeviceDatabase *store = DeviceDatabase::instance();
    if (store) {
        NvdNodeDBInfo filter;
        filter.master = m_masterId;
        NvdNodeDBInfo *nodes = nullptr;
        int count = 0;
        store->selectNvdNodes(filter, nodes, count);
        for (int i = 0; i < count; ++i)
            addManagedRow(nodes[i]);
        store->releaseNvdNodes(nodes, count);
    }
    CCommon *common = CCommon::instance();
    if (!common || m_masterId <= 0)
        return;
    // The block comes back with the answer, where onSlotReceiveNoticeFunc wipes and frees it with
    // this same size. The tag is what lets that slot recognise the answer as belonging to this
    // dialog.
    common->DecoderGetNodeInfo(AllocKavoBlock(sizeof(NVD_NODE_STATE_LIST)), QString::number(m_masterId),
                               RequesterTags::tagFor(this), 0);
}

void NVDConfigWidget::addManagedRow(const NvdNodeDBInfo &rec)
{
    const int row = m_managedTable->rowCount();
    m_managedTable->insertRow(row);
    m_managedTable->setItem(row, ColId, centred(QString::number(row + 1)));
    const QString values[] = {rec.ip, QString::number(rec.port), rec.user};
    // The values are picked by c - ColIp, so the array must keep the order of the columns: ColIp
    // takes values[0] and ColUser values[2]. A column put in between would need an entry here as
    // well.
    for (int c = ColIp; c <= ColUser; ++c) {
        auto *cell = new NVDEditWidget(m_managedTable);
        cell->setText(values[c - ColIp]);
        m_managedTable->setCellWidget(row, c, cell);
    }
    auto *pass = new NVDEditWidget(m_managedTable, true);
    pass->setText(rec.pass);
    m_managedTable->setCellWidget(row, ColPass, pass);
    auto *status = new NVDEditWidget(m_managedTable);
    // A record without a mark is shown as online until the reconcile or a link answer writes a
    // better text.
    status->setText(rec.mark.isEmpty() ? tr("online") : rec.mark);
    m_managedTable->setCellWidget(row, ColStatus, status);

    auto *op = new NVDOperatorWidget(m_managedTable);
    op->modifyButton()->show();
    op->unlinkButton()->show();
    connect(op, &NVDOperatorWidget::signalModify, this, &NVDConfigWidget::onSlotClickedModifyFunc);
    connect(op, &NVDOperatorWidget::signalUnlink, this, &NVDConfigWidget::onSlotClickedUnlinkFunc);
    // The managed row also carries the node in its online form. Address comparisons read it, and
    // an unlink passes it to addOnlineRow to put the node back in the upper table.
    NVD_ONLINE_NODE &node = op->onlineNode();
    putLocal(node.szMac, rec.mac);
    putLocal(node.szIp, rec.ip);
    node.nPort = rec.port;
    node.nWebPort = rec.webport;
    putLocal(node.szDevType, rec.devtype);
    putLocal(node.szMark, rec.mark);
    op->setNodeRecord(rec);
    op->setNodeId(rec.nodeid);
    m_managedTable->setCellWidget(row, ColOperator, op);
}

// The node is taken by value because its type text may be changed below; the caller's block stays
// as it was.
void NVDConfigWidget::addOnlineRow(NVD_ONLINE_NODE node)
{
    QByteArray type(node.szDevType, int(qstrnlen(node.szDevType, sizeof node.szDevType)));
    // A node that returns through an unlink can already have the suffix from its earlier online
    // row, since linking stores the type with it. This check keeps it from growing to
    // "-master-master".
    if (!type.endsWith(kMasterSuffix)) {
        if (type.size() > kTypeRoom) {
            int len = kTypeRoom;
            // Moves the cut back to the start of a UTF-8 character, so no half character is left.
            // With a three-byte character at bytes 23 to 25, byte 24 is a continuation byte and
            // byte 23 is not: the text is cut to 23 bytes.
            while (len > 0 && (static_cast<unsigned char>(type.at(len)) & 0xC0) == 0x80)
                --len;
            type.truncate(len);
        }
        type += kMasterSuffix;
        std::memset(node.szDevType, 0, sizeof node.szDevType);
        std::memcpy(node.szDevType, type.constData(), size_t(type.size()));
    }
    const int row = m_onlineTable->rowCount();
    m_onlineTable->insertRow(row);
    m_onlineTable->setItem(row, 0, centred(QString::number(row + 1)));
    m_onlineTable->setItem(row, 1, centred(localText(node.szIp)));
    m_onlineTable->setItem(row, 2, centred(localText(node.szDevType)));
    m_onlineTable->setItem(row, 3, centred(tr("UnManaged")));
    auto *op = new NVDOperatorWidget(m_onlineTable);
    op->linkButton()->show();
    // Stores the node with the suffix already added, so this is also the type that a later link
    // writes to the record.
    op->onlineNode() = node;
    connect(op, &NVDOperatorWidget::signalLink, this, &NVDConfigWidget::onSlotClickedLinkFunc);
    m_onlineTable->setCellWidget(row, kOnlineColumns - 1, op);
}

// Rebuilds the online table from a search result. Repeated addresses are dropped first, then nodes
// that are already in the managed table, known as a device or stored in the database.
void NVDConfigWidget::fillOnlineTable(const NVD_ONLINE_NODE *nodes, int count)
{
    clearTable(m_onlineTable);
    // Holds pointers into the caller's array. That works because the block is freed after this
    // method has returned.
    QList<const NVD_ONLINE_NODE *> kept;
    for (int i = 0; i < count; ++i) {
        bool twice = false;
        for (const NVD_ONLINE_NODE *k : qAsConst(kept))
            twice = twice || sameAddress(k->szIp, k->nPort, nodes[i].szIp, nodes[i].nPort);
        if (!twice)
            kept.append(&nodes[i]);
    }
    CDevManager *devices = CDevManager::instance();
    DeviceDatabase *store = DeviceDatabase::instance();
    for (const NVD_ONLINE_NODE *node : qAsConst(kept)) {
        bool managed = false;
        // The managed rows are compared in memory, which settles the common case before the device
        // manager and the database are asked.
        for (int r = 0; r < m_managedTable->rowCount() && !managed; ++r) {
            const NVDOperatorWidget *op = operatorCell(m_managedTable, r);
            managed = op && sameAddress(op->onlineNode().szIp, op->onlineNode().nPort, node->szIp, node->nPort);
        }
        const QString ip = localText(node->szIp);
        DeviceDBInfo device;
        if (managed || (devices && devices->GetDeviceByAddress(ip, node->nPort, &device)))
            continue;
        if (store) {
            NvdNodeDBInfo filter;
            filter.ip = ip;
            filter.port = node->nPort;
            NvdNodeDBInfo *rows = nullptr;
            int found = 0;
            store->selectNvdNodes(filter, rows, found);
            store->releaseNvdNodes(rows, found);
            if (found > 0)
                continue;
        }
        addOnlineRow(*node);
    }
}

void NVDConfigWidget::onSlotRefreshOnlineFunc()
{
    CCommon *common = CCommon::instance();
    // Nothing is sent without a master or while an earlier search is running. The block for the
    // answer is allocated after this check, so an early return leaves nothing to free.
    if (m_masterId < 1 || m_busy || m_busyWidget->isVisible() || !common)
        return;
    common->DecoderRefreshNodes(kOnlineCapacity, AllocKavoBlock(sizeof(NVD_ONLINE_NODE) * kOnlineCapacity),
                                QString::number(m_masterId), RequesterTags::tagFor(this), 0);
    m_busyWidget->startBusy(1000);
    // Comes before the button is disabled, because Qt moves the keyboard focus away from a widget
    // that becomes disabled.
    m_keyboard.hold();
    m_refreshButton->setEnabled(false);
    // Blocks a second search and the closing of the dialog until a successful answer or the
    // timeout clears it.
    m_busy = true;
}

void NVDConfigWidget::onSlotBusyTimeOutFunc()
{
    m_busyWidget->stopBusy();
    // With the flag cleared the dialog can be closed again. A successful answer that arrives after
    // this still fills the table and enables refresh.
    m_busy = false;
    m_refreshButton->setEnabled(false);
    // Refresh stays off: the keyboard stays where the operator took it, and
    // a late answer does not pull it back.
    m_keyboard.giveBack();
}

// Only answers to this dialog's own requests about its own master count: a
// master's walls go only after a link or unlink the master confirmed.
void NVDConfigWidget::onSlotReceiveNoticeFunc(void *pMsg)
{
    auto *notice = static_cast<DEVICENOTICE *>(pMsg);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    const int kind = notice->nKind;
    // Kind and tag are checked before TakeData, so a notice meant for another receiver keeps its
    // block.
    if ((kind != LM_DECODER_GET_NODES && kind != LM_DECODER_MODIFY_NODE && kind != LM_DECODER_GET_NODE_INFO)
        || notice->nParam0 != RequesterTags::tagFor(this))
        return;
    // False for an answer about a master shown earlier. Such an answer changes nothing in the
    // tables, but its block still has to be freed below.
    const bool ours = m_masterId > 0 && notice->strDevId.toInt() == m_masterId;
    // From here on the block belongs to this slot, so every case has to release it, whatever the
    // result was.
    void *block = notice->TakeData();
    switch (kind) {
    case LM_DECODER_GET_NODES:
        // A failed answer does not end the busy state; that is then left to onSlotBusyTimeOutFunc.
        if (ours && block && notice->nResult == 1) {
            // The count comes with the notice, while the block was allocated for kOnlineCapacity
            // entries. The bound keeps the loops in fillOnlineTable inside it.
            const int count = qBound(0, notice->nCount, kOnlineCapacity);
            if (count > 0)
                fillOnlineTable(static_cast<const NVD_ONLINE_NODE *>(block), count);
            m_busyWidget->stopBusy();
            m_refreshButton->setEnabled(true);
            m_keyboard.giveBack();
            m_busy = false;
        }
        wipeAndFree(block, sizeof(NVD_ONLINE_NODE) * kOnlineCapacity);
        break;
    case LM_DECODER_GET_NODE_INFO:
        // A failed answer hands back the zeroed request block: reading it as
        // an empty list would unlink every stored node.
        if (ours && block && notice->nResult == 1) {
            // The states are copied because the block is freed a few lines below, while the
            // reconcile reads them after the timer's delay.
            storeNodeStates(*static_cast<const NVD_NODE_STATE_LIST *>(block));
            m_reconcileTimer.start();
        }
        wipeAndFree(block, sizeof(NVD_NODE_STATE_LIST));
        break;
    default:
        if (ours) {
            // With sub-kind 1 the block is read as the link parameters, whose address leads
            // linkAnswer to its row. An unlink is sent without a block, so there is nothing to
            // read for it.
            if (block && notice->nSubKind == 1)
                linkAnswer(*static_cast<const NVD_LINK_PARAM *>(block), notice->nResult, notice->strText64);
            // Has to follow linkAnswer, which sets or clears the node ids that the recount looks
            // at.
            recountMasterOutputs();
            if (notice->nResult == 1) {
                if (TvWallManage *walls = TvWallManage::instance())
                    walls->deleteTvWallOfMaster(m_masterId);
            }
        }
        FreeKavoNoticeData(kind, block);
        break;
    }
}

// Replaces the kept states with a copy of the answer that has no duplicates. An entry with the id
// or the address of an earlier one is dropped: five entries of which the fourth repeats the second
// leave nCount at 4.
void NVDConfigWidget::storeNodeStates(const NVD_NODE_STATE_LIST &answer)
{
    std::memset(m_nodeStates, 0, sizeof(NVD_NODE_STATE_LIST));
    // Limits the count to what the array can hold, so a larger nCount does not lead the loop past
    // its end.
    const int count = qBound(0, answer.nCount, NVD_NODE_STATE_LIST::kMaxNodes);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const NVD_NODE_STATE &entry = answer.nodes[i];
        bool twice = false;
        for (int k = 0; k < kept && !twice; ++k) {
            const NVD_NODE_STATE &earlier = m_nodeStates->nodes[k];
            twice = std::strncmp(earlier.szNodeId, entry.szNodeId, sizeof entry.szNodeId) == 0
                    || sameAddress(earlier.szIp, earlier.nPort, entry.szIp, entry.nPort);
        }
        if (twice)
            continue;
        // Advances only for a kept entry, so the copies lie without gaps and the first nCount
        // places are the valid ones.
        NVD_NODE_STATE &copy = m_nodeStates->nodes[kept++];
        copyStoreText(copy.szNodeId, entry.szNodeId);
        copy.nState = entry.nState;
        copyStoreText(copy.szIp, entry.szIp);
        copy.nPort = entry.nPort;
        copy.nWebPort = entry.nWebPort;
        std::memcpy(copy.szText, entry.szText, sizeof copy.szText);
    }
    m_nodeStates->nCount = kept;
}

// Brings the managed table and the database in line with what the master reported. Rows the master
// does not list are removed, matching rows take over its id and state, and listed nodes without a
// row are added.
void NVDConfigWidget::onSlotRefreshNodeStatusFunc()
{
    if (m_masterId <= 0)
        return;
    const int count = m_nodeStates->nCount;
    // The address counts as well as the id, because a node linked a moment ago may have no id in
    // its row yet.
    auto matches = [](const NVDOperatorWidget *op, const NVD_NODE_STATE &entry) {
        return localText(entry.szNodeId) == op->getNodeId()
               || sameAddress(entry.szIp, entry.nPort, op->onlineNode().szIp, op->onlineNode().nPort);
    };
    DeviceDatabase *store = DeviceDatabase::instance();
    QVector<bool> matched(count, false);
    // Runs from the last row up: removing a row shifts those below it, which have been dealt with
    // by then.
    for (int r = m_managedTable->rowCount() - 1; r >= 0; --r) {
        NVDOperatorWidget *op = operatorCell(m_managedTable, r);
        if (!op)
            continue;
        int first = -1;
        for (int i = 0; i < count; ++i) {
            if (matches(op, m_nodeStates->nodes[i])) {
                // Marks each entry that fits the row and not just the first, or the others would
                // be added as new nodes further down. The first one supplies the id and the state.
                matched[i] = true;
                if (first < 0)
                    first = i;
            }
        }
        if (first < 0) {
            // The master's list decides: a node it does not report is deleted from the database
            // too and will not come back at the next reload.
            if (store && op->hasNodeRecord())
                store->deleteNvdNodes(op->nodeRecord());
            removeRow(m_managedTable, r);
            continue;
        }
        const NVD_NODE_STATE &entry = m_nodeStates->nodes[first];
        const QString nodeId = localText(entry.szNodeId);
        // Takes over the id the master uses now and stores it, since later unlink commands name
        // the node by this id.
        if (op->getNodeId().isEmpty() || op->getNodeId() != nodeId) {
            op->setNodeId(nodeId);
            NvdNodeDBInfo record = op->nodeRecord();
            record.nodeid = nodeId;
            op->setNodeRecord(record);
            if (store)
                store->updateNvdNode(record);
        }
        if (NVDEditWidget *status = editCell(r, ColStatus))
            status->setText(stateText(entry.nState));
    }
    QString user;
    QString password;
    // The entries bring no user or password into the new records, so the account set for nodes is
    // used for them.
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->getNodeAccount(user, password);
    for (int i = 0; i < count; ++i) {
        if (matched.at(i))
            continue;
        const NVD_NODE_STATE &entry = m_nodeStates->nodes[i];
        NvdNodeDBInfo record;
        record.name = record.ip = localText(entry.szIp);
        record.port = entry.nPort;
        record.webport = entry.nWebPort;
        record.nodeid = localText(entry.szNodeId);
        record.devtype = QStringLiteral("XDR4410");
        record.user = user;
        record.pass = password;
        record.master = m_masterId;
        int id = 0;
        if (store && store->insertNvdNode(record, &id))
            record.id = id;
        // Set after the insert, so the inserted row goes without this text while the table shows
        // it as the status.
        record.mark = stateText(entry.nState);
        addManagedRow(record);
    }
    renumber(m_managedTable);
    recountMasterOutputs();
}

// Keeps the master's output count at one plus the number of managed rows with a node id. Three
// rows of which one failed to link give 1 + 2 = 3. The device is written back only when the number
// differs.
void NVDConfigWidget::recountMasterOutputs()
{
    CDevManager *devices = CDevManager::instance();
    DeviceDBInfo device;
    if (!devices || !devices->GetDevice(m_masterId, &device))
        return;
    int linked = 0;
    for (int r = 0; r < m_managedTable->rowCount(); ++r) {
        const NVDOperatorWidget *op = operatorCell(m_managedTable, r);
        if (op && !op->getNodeId().isEmpty())
            ++linked;
    }
    if (device.videoOutNum != 1 + linked) {
        device.videoOutNum = 1 + linked;
        devices->ModifyDevice(device);
    }
}

void NVDConfigWidget::onSlotCloseConfigFunc()
{
    if (m_busy || m_busyWidget->isVisible())
        return;
    // Waiting relinks go out before the dialog closes, as their nodes have been unlinked already
    // and would otherwise stay that way until the timer or the destructor sent them.
    onSlotRelinkFunc();
    // Set by a link or an unlink from this dialog; an edited row alone does not set it.
    if (m_nodesChanged) {
        if (NvdDataManager *decoders = NvdDataManager::instance())
            decoders->requestDecoderInfo(0);
    }
    m_busyWidget->stopBusy();
    m_busy = false;
    close();
}

// The row of the operator cell that sent the click, row 0 when no row holds
// it; -1 when the sender is no operator cell.
int NVDConfigWidget::rowOfSender(QTableWidget *table) const
{
    // sender() is valid only while a slot runs because of a signal, so this must be called
    // directly from the slots connected to the operator cells.
    auto *cell = qobject_cast<NVDOperatorWidget *>(sender());
    if (!cell)
        return -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (operatorCell(table, r) == cell)
            return r;
    }
    return 0;
}

// Supplies the account for a new link. The stored one is used if it has a user name; otherwise the
// operator is asked once and the answer is stored for later links. False means there are no
// settings or the operator gave up, and the link must not go on.
bool NVDConfigWidget::nodeAccount(QString *user, QString *password)
{
    GlobalDataCenter *settings = GlobalDataCenter::instance();
    if (!settings)
        return false;
    settings->getNodeAccount(*user, *password);
    if (!user->isEmpty())
        return true;
    if (!NodeAccountDialog::ask(this, user, password))
        return false;
    settings->setNodeAccount(*user, *password);
    return true;
}

// The account nodes are linked with from now on; the nodes linked already
// keep theirs until their row is edited.
void NVDConfigWidget::onSlotNodeAccountFunc()
{
    GlobalDataCenter *settings = GlobalDataCenter::instance();
    if (!settings || !UserRights::check(UserRights::kResources))
        return;
    QString user;
    QString password;
    settings->getNodeAccount(user, password);
    // An empty user name is not stored, because nodeAccount reads it as no account being set.
    if (NodeAccountDialog::change(this, &user, &password) && !user.isEmpty())
        settings->setNodeAccount(user, password);
    password.fill(QLatin1Char('\0'));
}

// Sends the link command for one record. The answer is matched to its row by address and port, so
// these must be the ones in the row's record.
void NVDConfigWidget::sendLink(const NvdNodeDBInfo &record)
{
    CCommon *common = CCommon::instance();
    auto *link = static_cast<NVD_LINK_PARAM *>(AllocKavoBlock(sizeof(NVD_LINK_PARAM)));
    // If the command cannot be sent the block has not been handed over and is released here.
    if (!common || !link) {
        FreeKavoNoticeData(LM_DECODER_MODIFY_NODE, link);
        return;
    }
    putLocal(link->szIp, record.ip);
    link->nPort = record.port;
    link->nWebPort = record.webport;
    putLocal(link->szUser, record.user);
    putLocal(link->szPassword, record.pass);
    // The block goes with the command.
    common->ModifyNVDecoder(1, link, QString(), QString::number(m_masterId), RequesterTags::tagFor(this), 0);
}

void NVDConfigWidget::onSlotClickedLinkFunc()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const int row = rowOfSender(m_onlineTable);
    NVDOperatorWidget *cell = row < 0 ? nullptr : operatorCell(m_onlineTable, row);
    if (!cell)
        return;
    // A copy, because nodeAccount below may open a dialog, and the record is built from this node
    // after it has closed.
    const NVD_ONLINE_NODE node = cell->onlineNode();
    NvdNodeDBInfo record;
    if (!nodeAccount(&record.user, &record.pass))
        return;
    record.name = record.ip = localText(node.szIp);
    record.port = node.nPort;
    record.webport = node.nWebPort;
    record.mac = localText(node.szMac);
    record.devtype = localText(node.szDevType);
    record.master = m_masterId;
    if (DeviceDatabase *store = DeviceDatabase::instance()) {
        NvdNodeDBInfo *rows = nullptr;
        int count = 0;
        // A node that is already stored keeps its row in the database: its id is reused and
        // nothing is inserted.
        store->selectNvdNodes(record, rows, count);
        if (count > 0) {
            record.id = rows[0].id;
        } else {
            int id = 0;
            if (store->insertNvdNode(record, &id))
                record.id = id;
        }
        store->releaseNvdNodes(rows, count);
    }
    // The managed row is added before the command is sent, so that linkAnswer finds a row with
    // this address when the answer comes.
    addManagedRow(record);
    sendLink(record);
    removeRow(m_onlineTable, row);
    renumber(m_onlineTable);
    m_nodesChanged = true;
}

void NVDConfigWidget::onSlotClickedUnlinkFunc()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const int row = rowOfSender(m_managedTable);
    NVDOperatorWidget *cell = row < 0 ? nullptr : operatorCell(m_managedTable, row);
    if (!cell)
        return;
    // The id is read before the row is removed, since the command at the end still needs it.
    const QString nodeId = qobject_cast<NVDOperatorWidget *>(sender())->getNodeId();
    if (cell->hasNodeRecord()) {
        const NvdNodeDBInfo record = cell->nodeRecord();
        if (DeviceDatabase *store = DeviceDatabase::instance())
            store->deleteNvdNodes(record);
        // A relink of this node still waiting from an edit of its account
        // must not link again what the operator has just unlinked.
        for (int i = m_pendingLinks.size() - 1; i >= 0; --i) {
            const NvdNodeDBInfo &pending = m_pendingLinks.at(i);
            if ((record.id > 0 && pending.id == record.id)
                || (pending.ip == record.ip && pending.port == record.port && pending.master == record.master))
                m_pendingLinks.removeAt(i);
        }
        if (m_pendingLinks.isEmpty())
            m_relinkTimer.stop();
    }
    // The node still lives in the operator cell, so it is passed on before the row and its cell
    // are removed.
    addOnlineRow(cell->onlineNode());
    removeRow(m_managedTable, row);
    renumber(m_managedTable);
    // The row being edited is gone, so eventFilter must not save whatever row has moved to its
    // place.
    if (m_editingRow == row)
        m_editingRow = -1;
    // Command 2 unlinks and names the node by its id, so it takes no parameter block.
    if (CCommon *common = CCommon::instance())
        common->ModifyNVDecoder(2, nullptr, nodeId, QString::number(m_masterId), RequesterTags::tagFor(this), 0);
    m_nodesChanged = true;
}

// Switches the address, port, user and password cells; the status cell behind them stays as it is.
void NVDConfigWidget::setRowEditing(int row, bool editing)
{
    for (int c = ColIp; c <= ColPass; ++c) {
        if (NVDEditWidget *cell = editCell(row, c))
            cell->setEditing(editing);
    }
}

// One button both opens and saves a row. The first click makes its cells editable and returns; the
// next finds them open, closes them and saves.
void NVDConfigWidget::onSlotClickedModifyFunc()
{
    const int row = rowOfSender(m_managedTable);
    if (row < 0)
        return;
    NVDEditWidget *editing = editCell(row, ColIp);
    // Opening the row for editing needs the right; closing it saves, which
    // checks it again.
    if (editing && !editing->isEditing() && !UserRights::check(UserRights::kResources))
        return;
    m_managedTable->selectRow(row);
    // Remembered so that eventFilter can save this row when the operator clicks elsewhere instead
    // of pressing the button again.
    m_editingRow = row;
    // Ends editing in the other rows. This row is skipped, so the state read below is still the
    // one before the click.
    onSlotRowChangedFunc(m_managedTable->currentIndex());
    NVDEditWidget *first = editCell(row, ColIp);
    if (!first)
        return;
    const bool entering = !first->isEditing();
    setRowEditing(row, entering);
    if (entering)
        return;
    saveManagedRow(row);
    m_editingRow = -1;
}

// Closes the cells of every row but the given one, without saving. m_editingRow is left alone on
// purpose of the save: when the press was in another row, the release of the same click lets
// eventFilter store the edit. An invalid index has row -1 and closes all rows.
void NVDConfigWidget::onSlotRowChangedFunc(const QModelIndex &index)
{
    for (int r = 0; r < m_managedTable->rowCount(); ++r) {
        if (r != index.row())
            setRowEditing(r, false);
    }
}

// The row's record is copied before the wait, and the relink continues from
// a timer: nothing the operator does meanwhile can pull the row from under it.
void NVDConfigWidget::saveManagedRow(int row)
{
    // The row may come from m_editingRow, an index remembered since an earlier click, so it is
    // checked against the table as it is now.
    if (row < 0 || row >= m_managedTable->rowCount())
        return;
    NVDOperatorWidget *op = operatorCell(m_managedTable, row);
    if (!op)
        return;
    NvdNodeDBInfo record = op->nodeRecord();
    // The right may have gone while the row was open: it shows again what
    // is stored.
    if (!UserRights::check(UserRights::kResources)) {
        // Indexed by c - ColIp, so the order must be that of the columns from ColIp to ColPass.
        const QString kept[] = {record.ip, QString::number(record.port), record.user, record.pass};
        for (int c = ColIp; c <= ColPass; ++c) {
            if (NVDEditWidget *cell = editCell(row, c))
                cell->setText(kept[c - ColIp]);
        }
        return;
    }
    bool changed = false;
    if (op->hasNodeRecord()) {
        // A missing edit cell leaves the stored value in place and so does not count as a change.
        const QString ip = editCell(row, ColIp) ? editCell(row, ColIp)->text() : record.ip;
        const int port = editCell(row, ColPort) ? editCell(row, ColPort)->text().toInt() : record.port;
        const QString user = editCell(row, ColUser) ? editCell(row, ColUser)->text() : record.user;
        const QString pass = editCell(row, ColPass) ? editCell(row, ColPass)->text() : record.pass;
        changed = ip != record.ip || port != record.port || user != record.user || pass != record.pass;
        record.ip = ip;
        record.port = port;
        record.user = user;
        record.pass = pass;
        op->setNodeRecord(record);
    }
    if (DeviceDatabase *store = DeviceDatabase::instance())
        store->updateNvdNode(record);
    // The record is written in either case, but the node is relinked only if address, port, user
    // or password really differ.
    if (!changed)
        return;
    const QString nodeId = op->getNodeId();
    // Without an id the node is not linked, for instance after a failed attempt, so there is
    // nothing to unlink and the link can go out at once.
    if (nodeId.isEmpty()) {
        sendLink(record);
        return;
    }
    // The unlink uses the old node id, while the new account or address waits in m_pendingLinks
    // until the timer fires. Both steps belong together: without the second the node would stay
    // unlinked.
    if (CCommon *common = CCommon::instance())
        common->ModifyNVDecoder(2, nullptr, nodeId, QString::number(m_masterId), RequesterTags::tagFor(this), 0);
    m_pendingLinks.append(record);
    m_relinkTimer.start();
}

void NVDConfigWidget::onSlotRelinkFunc()
{
    m_relinkTimer.stop();
    // The list is copied and emptied before anything is sent. Closing the dialog and destroying it
    // both come here, and the later call finds no record that has already gone out.
    const QList<NvdNodeDBInfo> pending = m_pendingLinks;
    m_pendingLinks.clear();
    for (const NvdNodeDBInfo &record : pending)
        sendLink(record);
}

// Applies a link answer to the managed rows with the answer's address and port. Success stores the
// node id in the row and the database; a failure just shows its text and clears the id in the row.
void NVDConfigWidget::linkAnswer(const NVD_LINK_PARAM &link, int result, const QString &nodeId)
{
    const QString ip = localText(link.szIp);
    DeviceDatabase *store = DeviceDatabase::instance();
    for (int r = 0; r < m_managedTable->rowCount(); ++r) {
        NVDOperatorWidget *op = operatorCell(m_managedTable, r);
        if (!op || !op->hasNodeRecord() || op->nodeRecord().ip != ip || op->nodeRecord().port != link.nPort)
            continue;
        NVDEditWidget *status = editCell(r, ColStatus);
        if (result == 1) {
            op->setNodeId(nodeId);
            NvdNodeDBInfo record = op->nodeRecord();
            record.nodeid = nodeId;
            op->setNodeRecord(record);
            if (store)
                store->updateNvdNode(record);
            if (status)
                status->setText(tr("online"));
        } else {
            // Without an id the row no longer counts in recountMasterOutputs, and the next changed
            // save links it directly instead of unlinking first.
            op->setNodeId(QString());
            if (status)
                status->setText(linkResultText(result));
        }
    }
}

bool NVDConfigWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == this || watched == m_onlineTable->viewport() || watched == m_managedTable->viewport())) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The event may come from the dialog or the other table, whose coordinates differ, so the
        // position is taken over the screen into the managed table's viewport.
        const QPoint at = m_managedTable->viewport()->mapFromGlobal(mouse->globalPos());
        // A release ends the edit when it hits no table item or when the current row is not the
        // one being edited. Without an open edit m_editingRow is -1 and nothing happens.
        if ((!m_managedTable->itemAt(at) || m_managedTable->currentRow() != m_editingRow) && m_editingRow >= 0) {
            for (int r = 0; r < m_managedTable->rowCount(); ++r)
                setRowEditing(r, false);
            const int row = m_editingRow;
            // Cleared before the save, so that a further mouse release cannot start the same save
            // again.
            m_editingRow = -1;
            saveManagedRow(row);
        }
    }
    // The event is passed on and not consumed, so the tables still react to the click as usual.
    return QDialog::eventFilter(watched, event);
}

void NVDConfigWidget::keyPressEvent(QKeyEvent *event)
{
    qCDebug(lcTvWallConfig) << "NVDConfigWidget::keyPressEvent----" << event->key();
    switch (event->key()) {
    // QDialog closes on Escape and presses its default button on Return or Enter. Stopping these
    // keys here keeps them from going round onSlotCloseConfigFunc with its busy check and its
    // waiting relinks.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void NVDConfigWidget::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_margin->paint(painter);
    // The second point is part of the rectangle. At 800 x 600 it covers x 5 to 794 and y 3 to 592,
    // which leaves a margin of 5 pixels at the sides, 3 above and 7 below.
    painter.fillRect(QRect(QPoint(5, 3), QPoint(width() - 6, height() - 8)), Qt::white);
}

void NVDConfigWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The button is in no layout, so it is placed by hand on each resize. It is 20 wide: at a
    // width of 800 it covers 771 to 790, 9 pixels from the right edge.
    m_closeButton->move(width() - 29, 5);
    m_closeButton->raise();
    // The busy indicator is a window of its own: placed in screen coordinates.
    m_busyWidget->move(m_onlineTable->mapToGlobal(m_onlineTable->rect().center())
                       - QPoint(m_busyWidget->width() / 2, m_busyWidget->height() / 2));
    m_busyWidget->raise();
}
