/*
 * Shows one window on a TV-wall screen that can be dragged around and collects video sources from
 * drops or a loaded layout. A drop is parsed, turned into sources by dropGroup or dropChannel,
 * added to m_bind and sent on as a play command by sendSources. The reply comes back through
 * CCommon's notice signal and ends the busy indicator. Closing, full screen and scene updates are
 * only signalled, for the receiver to carry out. setDecoderTarget has to supply master and screen
 * before a drop can add anything. m_bind holds passwords, so it is wiped whenever its sources are
 * discarded.
 */
#include "FreeOpenWidget.h"

#include "BusyWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DEVICENOTICE.h"
#include "DecoderBlocks.h"
#include "DecoderScreenLayout.h"
#include "DecoderVirtualInfo.h"
#include "DeviceDBInfo.h"
#include "DeviceModels.h"
#include "DragText.h"
#include "GroupDBInfo.h"
#include "IAddRefAble.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "NvdDataManager.h"
#include "RequesterTags.h"
#include "TreeNodeData.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstring>
#include <string.h>

FreeOpenWidget::FreeOpenWidget(QWidget *parent)
    : QWidget(parent)
    , m_bind(new DecoderWndBindInfo())
    , m_busy(new BusyWidget(this))
    , m_fullButton(new QPushButton(this))
    , m_closeButton(new QPushButton(this))
{
    // The indicator turns inside the window, not as a window of its own.
    m_busy->setWindowFlags(Qt::Widget);
    m_busy->setWindowModality(Qt::NonModal);
    m_busy->hide();
    connect(m_busy, &BusyWidget::connectTimeout, this, &FreeOpenWidget::signalOpenTimedOut);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(3, 3, 3, 3);
    bar->addStretch();
    bar->addWidget(m_fullButton);
    bar->addWidget(m_closeButton);
    column->addLayout(bar);
    column->addStretch();
    for (QPushButton *b : {m_fullButton, m_closeButton}) {
        b->setFixedSize(14, 14);
        b->hide();
    }
    m_fullButton->setToolTip(tr("Full Screen"));
    m_closeButton->setToolTip(tr("Close"));
    m_fullButton->setStyleSheet(QStringLiteral(
        "QPushButton{ background-image:url(:/poorbar/fullscreen);border:none; }"
        "QPushButton::hover{ background-image:url(:/poorbar/fullscreen_hover); }"));
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{ background-image:url(:/poorbar/close);border:none; }"
        "QPushButton::hover{ background-image:url(:/poorbar/close_hover); }"));
    connect(m_fullButton, &QPushButton::clicked, this, &FreeOpenWidget::onSlotFullScreenFunc);
    connect(m_closeButton, &QPushButton::clicked, this, &FreeOpenWidget::onSlotCloseFunc);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &FreeOpenWidget::onSlotReceiveNoticeFunc);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not reveal the hidden buttons on a plain hover.
    setMouseTracking(true);
    setAcceptDrops(true);
}

FreeOpenWidget::~FreeOpenWidget()
{
    m_busy->stopBusy();
    // m_bind is no QObject child, so it is freed by hand, and wiped first with a call the compiler
    // may not drop.
    explicit_bzero(m_bind, sizeof *m_bind);
    delete m_bind;
}

void FreeOpenWidget::setDecoderTarget(int masterId, int tvSN, const QString &screenId)
{
    m_masterId = masterId;
    m_tvSN = tvSN;
    m_screenId = screenId;
}

void FreeOpenWidget::setPending(bool pending)
{
    if (pending) {
        m_busy->startBusy(kBusyTickMs);
        m_busy->move((width() - m_busy->width()) / 2, (height() - m_busy->height()) / 2);
    } else {
        m_busy->stopBusy();
    }
}

bool FreeOpenWidget::isPending() const
{
    return m_busy->isAnimating();
}

void FreeOpenWidget::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

bool FreeOpenWidget::buttonsShown() const
{
    // isHidden() reflects the buttons' own hide and show calls, so the answer does not depend on
    // whether this window is on screen.
    return !m_fullButton->isHidden() && !m_closeButton->isHidden();
}

// Takes only sources addressed to this window: one.nWindowNo has to be the window id + 1, so 13
// for id 12. False also stands for a duplicate or a full list.
bool FreeOpenWidget::addSource(const DecoderWndBindInfo &one)
{
    if (one.nWindowNo != DecoderBlocks::windowNumberOf(m_windowId))
        return false;
    const bool added = DecoderBlocks::addSource(*m_bind, one);
    if (added)
        refreshText();
    return added;
}

void FreeOpenWidget::loadSources(const DecoderScreenLayout &layout)
{
    if (m_windowId <= 0)
        return;
    explicit_bzero(m_bind, sizeof *m_bind);
    auto *one = new DecoderWndBindInfo();
    const int count = DecoderBlocks::boundedCount(layout);
    for (int i = 0; i < count; ++i) {
        const DecoderWindowRecord &w = layout.windows[i];
        if (w.nWindowId != m_windowId)
            continue;
        const int sources = qBound(0, int(w.sources.nCount), int(DecoderWndBindInfo::kMaxSources));
        for (int s = 0; s < sources; ++s) {
            // Goes to DecoderBlocks directly instead of the member addSource, so the text is
            // rebuilt once after the loops. Duplicates within the layout are dropped on the way.
            DecoderBlocks::sourceToBind(w, s, *one);
            DecoderBlocks::addSource(*m_bind, *one);
        }
    }
    explicit_bzero(one, sizeof *one);
    delete one;
    refreshText();
    update();
}

void FreeOpenWidget::clearSources()
{
    explicit_bzero(m_bind, sizeof *m_bind);
    refreshText();
}

void FreeOpenWidget::refreshText()
{
    const int count = DecoderBlocks::boundedCount(*m_bind);
    m_text = count > 0 ? tr("binded %1 video sources").arg(count) : QString();
    update();
}

// Only flips the flag and signals; the geometry is left to the receiver. While the flag is set,
// mousePressEvent starts no drag.
void FreeOpenWidget::onSlotFullScreenFunc()
{
    if (m_fullScreen) {
        m_fullScreen = false;
        emit signalNormalScreen();
    } else {
        m_fullScreen = true;
        emit signalFullScreen();
    }
}

void FreeOpenWidget::onSlotCloseFunc()
{
    // While the busy indicator shows, a close click is ignored, so it cannot remove the window in
    // the middle of a pending request.
    if (m_busy->isVisible())
        return;
    emit signalDeleteWind();
}

void FreeOpenWidget::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    // The signal reaches every window of this class, so a reply is matched by the tag sendSources
    // passed with the command. The payload is taken and freed only after the match, which leaves
    // the notices of others untouched.
    if (notice->nKind != LM_DECODER_WINDOW_PLAY || notice->nParam0 != RequesterTags::tagFor(this))
        return;
    FreeKavoNoticeData(notice->nKind, notice->TakeData());
    m_busy->stopBusy();
    m_busy->hide();
}

void FreeOpenWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#616161")));
    painter.setPen(m_selected ? QColor(38, 196, 234) : QColor(QStringLiteral("#999da8")));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawText(rect().translated(2, 2), Qt::AlignCenter, m_text);
}

void FreeOpenWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_fullScreen)
        return;
    m_dragging = true;
    m_pressPos = event->pos();
    m_cursorOffset = event->globalPos() - frameGeometry().topLeft();
    m_pressGlobal = event->globalPos();
    m_keptGeometry = geometry();
    raise();
    show();
    emit signalSelected();
}

void FreeOpenWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        QWidget *screen = parentWidget();
        // The parent's area in global coordinates, shrunk by kDragMargin on each side. Without a
        // parent it is an invalid QRect, so neither branch below runs and the window stays put.
        const QRect area = screen ? QRect(screen->mapToGlobal(QPoint(0, 0)), screen->size())
                                        .adjusted(kDragMargin, kDragMargin, -kDragMargin, -kDragMargin)
                                  : QRect();
        const QPoint global = event->globalPos();
        if (area.contains(global)) {
            QPoint target = global - m_cursorOffset;
            const QScreen *desktop = QGuiApplication::primaryScreen();
            const int availableHeight = desktop ? desktop->availableGeometry().height() : 0;
            if (desktop && global.y() > availableHeight)
                target.setY(availableHeight - m_cursorOffset.y());
            move(screen ? screen->mapFromGlobal(target) : target);
        } else if (area.isValid()) {
            // Outside the area the window is not moved; the pointer is put back on the nearest
            // point inside, from where the drag goes on.
            QCursor::setPos(qBound(area.left(), global.x(), area.right()),
                            qBound(area.top(), global.y(), area.bottom()));
        }
    }
    const bool near = event->pos().y() <= kButtonBand;
    m_fullButton->setVisible(near);
    m_closeButton->setVisible(near);
}

void FreeOpenWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    // Sent for each left release, also after a click without movement or in full screen, where no
    // drag began.
    if (event->button() == Qt::LeftButton)
        emit signalMoveWindow();
}

void FreeOpenWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The indicator is in no layout, so it has to be centred again by hand.
    m_busy->move((width() - m_busy->width()) / 2, (height() - m_busy->height()) / 2);
}

void FreeOpenWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(DragText::deviceMimeType()) || mime->hasFormat(QStringLiteral("Decode-text"))
        || mime->hasFormat(DragText::planViewMimeType()))
        event->acceptProposedAction();
}

void FreeOpenWidget::dropEvent(QDropEvent *event)
{
    TreeNodeData node;
    if (!DragText::parseDevice(event->mimeData(), &node))
        return;
    event->acceptProposedAction();
    raise();
    emit signalSelected();
    // The window is already raised and selected at this point, so an incomplete target only stops
    // the sources from being added.
    if (m_masterId <= 0 || m_screenId.isEmpty() || m_windowId <= 0) {
        ZMessageBox::showMessage(tr("Invalid tvwall data,checking please!"), ZMessageBox::Ok);
        return;
    }
    DeviceDBInfo master;
    master.reset();
    CDevManager *devices = CDevManager::instance();
    if (!devices || !devices->GetDevice(m_masterId, &master) || !DeviceModels::isTvWallMaster(master.devstyle))
        return;
    // Type 0 carries a group id; any other type is handled as a channel by device id and way
    // number.
    if (node.nType == 0)
        dropGroup(node.nGroupId);
    else
        dropChannel(node.nDevId, node.nWayNum);
    emit signalUpdateScene();
}

// Relies on dropEvent having checked that CDevManager exists. Channels whose device is not found
// are skipped, and so are sources already bound.
void FreeOpenWidget::dropGroup(int groupId)
{
    CDevManager *devices = CDevManager::instance();
    GroupDBInfo group;
    if (!devices->GetGroup(groupId, &group))
        return;
    QList<ChannelDBInfo> channels;
    group.channels(0, 1, channels);
    auto *one = new DecoderWndBindInfo();
    for (const ChannelDBInfo &c : qAsConst(channels)) {
        DeviceDBInfo device;
        device.reset();
        if (!devices->GetDevice(c.myDevice, &device))
            continue;
        std::memset(static_cast<void *>(one), 0, sizeof *one);
        one->nWindowNo = DecoderBlocks::windowNumberOf(m_windowId);
        one->nSourceCount = 1;
        one->sources[0] = DecoderBlocks::sourceOf(device, c.waynum - 1,
                                                  DecoderBlocks::protocolForGroupDrop(device.manufactory));
        addSource(*one);
    }
    explicit_bzero(one, sizeof *one);
    delete one;
    // One command after the loop carries the whole list, sources bound earlier included, with
    // stream type 0 for all.
    sendSources(false);
}

void FreeOpenWidget::dropChannel(int deviceId, int wayNum)
{
    DeviceDBInfo device;
    device.reset();
    CDevManager::instance()->GetDevice(deviceId, &device);
    const int protocol = DecoderBlocks::protocolForSingle(device.manufactory);
    if (protocol < 0) {
        ZMessageBox::showMessage(tr("Unknow device!"), ZMessageBox::Ok);
        return;
    }
    auto *one = new DecoderWndBindInfo();
    one->nWindowNo = DecoderBlocks::windowNumberOf(m_windowId);
    one->nSourceCount = 1;
    one->sources[0] = DecoderBlocks::sourceOf(device, wayNum - 1, protocol);
    addSource(*one);
    explicit_bzero(one, sizeof *one);
    delete one;
    NvdDataManager *decoders = NvdDataManager::instance();
    const NvdDataItem *info = decoders ? decoders->findVirtualInfo(QString::number(m_masterId)) : nullptr;
    // The source has already been offered to m_bind and the text refreshed if it was taken; the
    // command goes out only when the master's known screens include this one.
    if (info && info->data && DecoderVirtualInfo(info->data).indexOf(m_screenId) >= 0)
        sendSources(true);
}

void FreeOpenWidget::sendSources(bool keepStream)
{
    CCommon *common = CCommon::instance();
    auto *sources = DecoderBlocks::newBlock<DecoderWindowSources>();
    if (!common || !sources) {
        // wipeAndFree accepts null, so this covers a missing block as well as a missing CCommon.
        DecoderBlocks::wipeAndFree(sources);
        return;
    }
    DecoderBlocks::bindToWindowSources(*m_bind, *sources, keepStream);
    // The block goes with the command, so it is neither wiped nor freed here; the tag lets
    // onSlotReceiveNoticeFunc recognise the reply.
    common->DecoderWindowPlay(1, DecoderBlocks::windowNumberOf(m_windowId), sources, m_screenId,
                              QString::number(m_masterId), RequesterTags::tagFor(this), 0);
}
