// The grid's windows and splits: creating and numbering windows, fixed and
// custom layouts, maximising one window, full screen, selection, swapping by
// drag and the overlays that follow the pointer.

#include "RealTimeScreen.h"

#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "GridMenus.h"
#include "GridSplits.h"
#include "GridWindowSet.h"
#include "IrRegularButton.h"
#include "LiveScreenManager.h"
#include "LiveViewLog.h"
#include "ScreenUnderCursor.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "VolumeSlider.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QString buttonSheet(const QString &picture)
{
    return QStringLiteral("QPushButton{ border:none;background:transparent;background-repeat:no-repeat;"
                          "background-image:url(%1); }"
                          "QPushButton:hover{ background:transparent;background-image:url(%1); }"
                          "QPushButton:pressed{ background:transparent;background-image:url(%1); }")
        .arg(picture);
}

const QString kMaxPicture = QStringLiteral(":/singleScreen/max");
const QString kRestorePicture = QStringLiteral(":/singleScreen/returnmax");

} // namespace

RealTimeScreen::RealTimeScreen(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    GlobalDataCenter::instance()->getAspect(m_aspectMode);
    setFocusPolicy(Qt::NoFocus);
    resize(780, 570);

    m_fluxLabel = new QLabel(this);
    m_fluxLabel->setObjectName(QStringLiteral("m_fluxInfo_label"));
    m_fluxLabel->setFixedSize(185, 20);
    m_fluxLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fluxLabel->setStyleSheet(QStringLiteral("QLabel#m_fluxInfo_label{border-style:hidden;color:white;}"));
    QFont fluxFont;
    fluxFont.setFamily(QStringLiteral("Arial"));
    fluxFont.setPixelSize(12);
    m_fluxLabel->setFont(fluxFont);
    // Native windows of their own show above the native video surfaces.
    m_fluxLabel->setAttribute(Qt::WA_NativeWindow);
    m_fluxLabel->hide();

    m_set = std::make_unique<GridWindowSet>(this);

    m_ctrlBar = new SingleCtrlBar(this);
    m_ctrlBar->setObjectName(QStringLiteral("m_singleCtrlBar"));
    m_ctrlBar->setFixedSize(100, 28);
    QFont barFont(QStringLiteral("Arial"));
    barFont.setPixelSize(12);
    barFont.setWeight(75);
    m_ctrlBar->setFont(barFont);
    m_ctrlBar->hide();

    m_closeBtn = new QPushButton(this);
    m_closeBtn->setObjectName(QStringLiteral("single_closeBt"));
    m_closeBtn->setToolTip(tr("Close"));
    m_closeBtn->setStyleSheet(buttonSheet(QStringLiteral(":/singleScreen/close")));
    m_maxBtn = new QPushButton(this);
    m_maxBtn->setToolTip(tr("Max"));
    m_maxBtn->setStyleSheet(buttonSheet(kMaxPicture));
    for (QPushButton *b : {m_closeBtn, m_maxBtn}) {
        b->setFixedSize(25, 20);
        b->setAttribute(Qt::WA_NativeWindow);
        b->hide();
    }
    connect(m_closeBtn, &QPushButton::clicked, this, &RealTimeScreen::stopCurVideoSlot);
    connect(m_maxBtn, &QPushButton::clicked, this, &RealTimeScreen::showSingleMaxBnSlot);

    auto arrow = [this](const QString &name, int height) {
        auto *b = new IrRegularButton(this);
        const QString normal = QStringLiteral(":/singleScreen/") + name;
        const QString hover = normal + QStringLiteral("-hover");
        b->setPictures(normal, hover, hover);
        b->setFixedSize(22, height);
        b->hide();
        return b;
    };
    m_arrowLeftUp = arrow(QStringLiteral("lu"), 22);
    m_arrowLeftDown = arrow(QStringLiteral("ld"), 23);
    m_arrowRightUp = arrow(QStringLiteral("ru"), 22);
    m_arrowRightDown = arrow(QStringLiteral("rd"), 22);
    m_arrowUp = arrow(QStringLiteral("u"), 22);
    m_arrowDown = arrow(QStringLiteral("d"), 22);
    m_arrowLeft = arrow(QStringLiteral("l"), 22);
    m_arrowRight = arrow(QStringLiteral("r"), 22);
    connect(m_arrowLeftUp, &IrRegularButton::mouseClicked, this, &RealTimeScreen::leftupCtrlSlot);
    connect(m_arrowLeft, &IrRegularButton::mouseClicked, this, &RealTimeScreen::leftCtrlSlot);
    connect(m_arrowLeftDown, &IrRegularButton::mouseClicked, this, &RealTimeScreen::leftdownCtrlSlot);
    connect(m_arrowRightUp, &IrRegularButton::mouseClicked, this, &RealTimeScreen::rightupCtrlSlot);
    connect(m_arrowRight, &IrRegularButton::mouseClicked, this, &RealTimeScreen::rightCtrlSlot);
    connect(m_arrowRightDown, &IrRegularButton::mouseClicked, this, &RealTimeScreen::rightdownCtrlSlot);
    connect(m_arrowUp, &IrRegularButton::mouseClicked, this, &RealTimeScreen::upCtrlSlot);
    connect(m_arrowDown, &IrRegularButton::mouseClicked, this, &RealTimeScreen::downCtrlSlot);

    m_volumeSlider = new VolumeSlider(Qt::Vertical, this);
    m_volumeSlider->setAttribute(Qt::WA_NativeWindow);
    m_volumeSlider->hide();
    connect(m_volumeSlider, &QSlider::valueChanged, this, &RealTimeScreen::sliderChangedSlot);
    m_menus = std::make_unique<GridMenus>(this);

    CCommon *common = CCommon::instance();
    connect(this, &RealTimeScreen::closeVolume, common, &CCommon::closeVolume);
    connect(this, &QWidget::customContextMenuRequested, this, &RealTimeScreen::customContextMenuRequestedSlot);
    connect(m_ctrlBar, &SingleCtrlBar::cloudTerraceSignal, this, &RealTimeScreen::cloudTerraceSlot);
    connect(m_ctrlBar, &SingleCtrlBar::recordSignal, this, QOverload<bool, int>::of(&RealTimeScreen::recordSlot));
    connect(m_ctrlBar, &SingleCtrlBar::talkBackSignal, this, &RealTimeScreen::talkBackSlot);
    connect(m_ctrlBar, &SingleCtrlBar::playbackSignal, this,
            QOverload<bool, int>::of(&RealTimeScreen::playbackSlot));
    connect(m_ctrlBar, &SingleCtrlBar::magnifySignal, this, &RealTimeScreen::magnifySlot);
    connect(m_ctrlBar, &SingleCtrlBar::volumeCtrlSignal, this, &RealTimeScreen::volumeCtrlSlot);
    connect(m_ctrlBar, &SingleCtrlBar::screenShort, this, &RealTimeScreen::screenShortSlot);
    connect(common, &CCommon::signalDeviceNotice, this, &RealTimeScreen::onSlotReciveDeviceNoticeFunc);
    connect(this, &RealTimeScreen::addNewViewSuccessSignal, common, &CCommon::addNewViewSuccessSignal);
}

RealTimeScreen::~RealTimeScreen()
{
    // The windows go while the grid they report to is whole.
    m_set.reset();
}

int RealTimeScreen::getScreenNum() const
{
    return m_set->count();
}

QList<SingleScreen *> RealTimeScreen::windows() const
{
    return m_set->windows();
}

bool RealTimeScreen::isCustomSplitApplied() const
{
    return m_set->isCustomSplitApplied();
}

WndSplit RealTimeScreen::customSplit() const
{
    return m_set->customSplit();
}

QList<IrRegularButton *> RealTimeScreen::ptzArrows() const
{
    return {m_arrowLeftUp, m_arrowLeft, m_arrowLeftDown, m_arrowRightUp,
            m_arrowRight,  m_arrowRightDown, m_arrowUp, m_arrowDown};
}

// --- lookups ---------------------------------------------------------------------------

SingleScreen *RealTimeScreen::getSingleScreen(int n) const
{
    for (SingleScreen *w : m_set->windows()) {
        if (w->getWndIndex() == n)
            return w;
    }
    if ((n < 1 || n > kMaxWindows) && !m_set->windows().isEmpty())
        return m_set->windows().first();
    return nullptr;
}

int RealTimeScreen::getWndHwnd(int n) const
{
    const SingleScreen *w = getSingleScreen(n <= 0 || n > m_set->count() ? m_selectedWnd : n);
    return w ? w->getWinId() : 0;
}

int RealTimeScreen::getWndIndexByHwnd(int handle) const
{
    if (handle <= 0)
        return 0;
    for (int n = 1; n <= m_set->count(); ++n) {
        const SingleScreen *w = getSingleScreen(n);
        if (w && w->getWinId() == handle)
            return n;
    }
    return 0;
}

bool RealTimeScreen::anyMaximised() const
{
    for (int i = 0; i < m_set->count() && i < m_set->windows().size(); ++i) {
        if (m_set->windows().at(i)->isMaximised())
            return true;
    }
    return false;
}

// --- owner settings ----------------------------------------------------------------------

void RealTimeScreen::setMonitorId(int id)
{
    m_monitorId = id;
    // A live page's grid carries its page for PTZ speeds and tour holds.
    if (id >= 1 && id <= 4)
        m_pageNumber = id;
    for (SingleScreen *w : m_set->windows())
        w->setOwnerId(id);
    if (id == kFacePage)
        m_menus->removeFaceActions();
}

void RealTimeScreen::setPlaybackGrid(bool on)
{
    m_playbackGrid = 1;
    for (SingleScreen *w : m_set->windows())
        w->setPlaybackMode(on);
}

// --- windows and splits ------------------------------------------------------------

void RealTimeScreen::createWindows(int n)
{
    m_set->setCount(n);
    while (m_set->windows().size() < n) {
        const int k = m_set->windows().size() + 1;
        auto *w = new SingleScreen(this);
        w->setOwnerId(m_monitorId);
        w->setWndIndex(k);
        w->hide();
        if (m_playbackGrid == 1) {
            w->setPlaybackMode(true);
        }
        if (m_bindMode) {
            w->applyImgScal(1, 1);
            w->setImgScal(QStringLiteral("01:01"));
        } else if (m_playbackGrid != 1) {
            switch (m_aspectMode) {
            case 0:
                w->applyImgScal(1, 1);
                w->setImgScal(QStringLiteral("01:01"));
                break;
            case 1:
                w->applyImgScal(0, 0);
                w->setImgScal(QStringLiteral("00:00"));
                break;
            case 2:
                w->applyImgScal(16, 9);
                w->setImgScal(QStringLiteral("16:09"));
                break;
            case 3:
                w->applyImgScal(4, 3);
                w->setImgScal(QStringLiteral("04:03"));
                break;
            default:
                break;
            }
        }
        w->setStreamRule([this, w](int requested) { return streamFor(w, requested); });
        connect(w, &SingleScreen::wasSelected, this, &RealTimeScreen::wasSelectSlot);
        connect(w, &SingleScreen::singleScreenDoubleClicked, this, &RealTimeScreen::showSingleMaxSlot);
        connect(w, &SingleScreen::mouseEnterSignal, this, &RealTimeScreen::BindScreenCtrlBar);
        connect(w, &SingleScreen::playdataSignal, this, &RealTimeScreen::onSlotPlaydata);
        connect(w, &SingleScreen::playGroupVideo, this, &RealTimeScreen::dragGroupPlaySlot);
        connect(w, &SingleScreen::presetPointMsg, this, &RealTimeScreen::presetPointMsg);
        connect(w, &SingleScreen::isPlayingMsg, this, &RealTimeScreen::isPlayingMsg);
        connect(w, &SingleScreen::closePlaybackSignal, this, &RealTimeScreen::closePlaybackTimeSlot);
        connect(w, &SingleScreen::signalShowFlux, this, &RealTimeScreen::onSlotShowFlux);
        connect(w, &SingleScreen::hideSingleCtrlBar, this, &RealTimeScreen::hideBarSet);
        connect(w, &SingleScreen::showSingleCtrlBar, this, &RealTimeScreen::showBarSet);
        connect(w, &SingleScreen::showCloseAndMaxButtonSignal, this, &RealTimeScreen::showCloseAndMaxButtonSlot);
        connect(w, &SingleScreen::hideCloseAndMaxButtonSignal, this, &RealTimeScreen::hideCloseAndMaxButtonSlot);
        m_set->add(w);
        LiveScreenManager::instance()->addWindow(m_monitorId, w);
    }
}

void RealTimeScreen::setScreenNum(int n)
{
    if (n < 1 || n > kMaxWindows)
        return;
    for (int i = 0; i < m_set->count() && i < m_set->windows().size(); ++i) {
        if (m_set->windows().at(i)->isMaximised())
            showSingleMaxSlot(m_set->windows().at(i)->getWndIndex());
    }
    if (n == m_set->count())
        return;
    createWindows(GridSplits::roundedUp(n));
    layoutWindows();
    m_set->clearCustomSplit();
    emit signalScreenNumChanged(n);
}

void RealTimeScreen::layoutWindows()
{
    if (!m_set->placeFixed(kMaxWindows))
        return;

    const SingleScreen *selected = getSingleScreen(m_selectedWnd);
    if (selected && selected->isHidden()) {
        const int m = m_set->windows().first()->getWndIndex();
        if (m >= 0 && m <= m_set->count() && m != m_selectedWnd) {
            if (SingleScreen *old = getSingleScreen(m_selectedWnd))
                old->unselect();
            m_set->windows().first()->select();
            m_selectedWnd = m;
            emit wasSelected(m);
        }
    }
}

void RealTimeScreen::onSlotApplyCustomWndSplitFunc(WndSplit split)
{
    qCDebug(lcLiveView) << "----RealTimeScreen::onSlotApplyCustomWndSplitFunc----" << split.row << split.col
                        << split.count;
    // A split without windows (none stored) would leave an empty grid.
    if (split.count < 1 || split.count > kMaxWindows) {
        m_set->clearCustomSplit();
        return;
    }
    m_set->setCustomSplit(split);
    customSplitWndFunc(split);
    resize(size());
    emit signalScreenNumChanged(m_set->count());
}

void RealTimeScreen::customSplitWndFunc(WndSplit split)
{
    struct Place
    {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    };
    QMap<int, Place> groups;   // by combine value, ascending
    for (const WndSplitDetail &cell : qAsConst(split.cells)) {
        Place &p = groups[cell.combine];
        p.minX = std::min({p.minX, cell.x1, cell.x2});
        p.minY = std::min({p.minY, cell.y1, cell.y2});
        p.maxX = std::max({p.maxX, cell.x1, cell.x2});
        p.maxY = std::max({p.maxY, cell.y1, cell.y2});
    }
    createWindows(split.count);
    m_set->clearPlaces();
    for (SingleScreen *w : m_set->windows()) {
        w->setMaximised(false);
        if (w->getWndIndex() > split.count)
            stopWnd(w->getWndIndex(), false);
        w->hide();
    }
    int rows = split.row;
    int cols = split.col;
    int counter = 1;
    for (const Place &p : qAsConst(groups)) {
        if (SingleScreen *w = getSingleScreen(counter)) {
            m_set->place(w, p.minY, p.minX, std::max(1, p.maxY - p.minY), std::max(1, p.maxX - p.minX));
            w->show();
        }
        rows = std::max(rows, p.maxY);
        cols = std::max(cols, p.maxX);
        ++counter;
    }
    m_set->stretch(rows, cols);
    for (int i = 0; i < split.count && i < m_set->windows().size(); ++i)
        m_set->windows().at(i)->setVisible(true);
}

int RealTimeScreen::getCustomSplitId()
{
    return m_set->customSplit().pid;
}

// --- maximise and full screen --------------------------------------------------------

void RealTimeScreen::showSingleMaxSlot(int n)
{
    if (n == 0)
        n = 1;
    SingleScreen *w = getSingleScreen(n);
    if (!w)
        return;
    if (w->isMaximised()) {
        w->setMaximised(false);
        if (m_set->isCustomSplitApplied())
            customSplitWndFunc(m_set->customSplit());
        else
            layoutWindows();
        m_maxBtn->setToolTip(tr("Max"));
        m_maxBtn->setStyleSheet(buttonSheet(kMaxPicture));
    } else {
        for (SingleScreen *other : m_set->windows())
            other->hide();
        m_set->clearPlaces();
        m_set->place(w, 0, 0, 1, 1);
        m_set->stretch(1, 1);
        w->setMaximised(true);
        w->show();
        m_maxBtn->setToolTip(tr("Min"));
        m_maxBtn->setStyleSheet(buttonSheet(kRestorePicture));
    }
    if (n == m_selectedWnd && w->isPtzOn()) {
        placePtzArrows(w);
        QTimer::singleShot(kArrowDelayMs, this, &RealTimeScreen::showPTZCtrlButtonTimeSlot);
        m_ctrlBar->setPtzOn(true);
    }
}

void RealTimeScreen::showSingleMaxBnSlot()
{
    showSingleMaxSlot(m_barWindow);
    if (m_maxBtn->isVisible())
        m_maxBtn->hide();
    if (m_closeBtn->isVisible())
        m_closeBtn->hide();
}

void RealTimeScreen::fullScreenSlot()
{
    emit fullScreenSignal();
}

void RealTimeScreen::enterFullScreen()
{
    m_normalWidth = width();
    m_normalHeight = height();
    m_normalX = x();
    m_normalY = y();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (QScreen *screen = screenUnderCursor()) {
        resize(screen->geometry().size());
        move(screen->geometry().topLeft());
    }
    show();
    layoutWindows();
    m_fullScreen = true;
}

void RealTimeScreen::quitFullScreen()
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    resize(m_normalWidth, m_normalHeight);
    move(m_normalX, m_normalY);
    show();
    update();
    m_fullScreen = false;
}

// --- selection ----------------------------------------------------------------------------

void RealTimeScreen::selectWnd(int n)
{
    if (n > m_set->count() || n < 0 || n == m_selectedWnd)
        return;
    if (SingleScreen *old = getSingleScreen(m_selectedWnd))
        old->unselect();
    if (SingleScreen *w = getSingleScreen(n)) {
        w->select();
        m_selectedWnd = n;
    }
    emit wasSelected(n);
}

void RealTimeScreen::wasSelectSlot(int n)
{
    if (n >= 0 && n <= m_set->count() && n != m_selectedWnd)
        selectWnd(n);
    if (m_ctrlBar->isVolumeHover())
        m_ctrlBar->setVolumeHover(false);
    if (m_volumeSlider->isVisible())
        m_volumeSlider->hide();
    const SingleScreen *w = getSingleScreen(n);
    if (m_playbackGrid != 1 && w && w->isPtzOn())
        QTimer::singleShot(kArrowDelayMs, this, &RealTimeScreen::showPTZCtrlButtonTimeSlot);
}

// --- overlays -----------------------------------------------------------------------------

void RealTimeScreen::BindScreenCtrlBar(int n)
{
    m_barWindow = n;
    m_ctrlBar->setWndIndex(n);
    for (SingleScreen *w : m_set->windows()) {
        if (w->getWndIndex() != n)
            w->setHoverState(SingleScreen::HoverNone);
    }
    PTZCtrlButtonSet(n);
}

void RealTimeScreen::PTZCtrlButtonSet(int)
{
    const SingleScreen *w = getSingleScreen(m_barWindow);
    if (!w)
        return;
    if (!w->isPlaying() || !w->isPtzOn()) {
        for (IrRegularButton *b : ptzArrows())
            b->hide();
        m_ctrlBar->setPtzOn(false);
        return;
    }
    placePtzArrows(w);
    QTimer::singleShot(kArrowDelayMs, this, &RealTimeScreen::showPTZCtrlButtonTimeSlot);
    m_ctrlBar->setPtzOn(true);
}

void RealTimeScreen::placePtzArrows(const SingleScreen *window)
{
    const int x = window->x();
    const int y = window->y();
    const int W = window->width();
    const int H = window->height();
    m_arrowLeftUp->move(x + 1, y + 20);
    m_arrowLeft->move(x + 1, y + (H - 30) / 2);
    m_arrowLeftDown->move(x + 1, y + H - 54);
    m_arrowRightUp->move(x + W - 25, y + 20);
    m_arrowRight->move(x + W - 23, y + (H - 30) / 2);
    m_arrowRightDown->move(x + W - 25, y + H - 55);
    m_arrowUp->move(x + W / 2, y + 20);
    m_arrowDown->move(x + W / 2, y + H - 55);
}

void RealTimeScreen::showPTZCtrlButtonTimeSlot()
{
    for (IrRegularButton *b : ptzArrows()) {
        b->show();
        b->raise();
    }
}

void RealTimeScreen::hideOverlays()
{
    m_fluxLabel->hide();
    m_closeBtn->hide();
    m_maxBtn->hide();
    for (IrRegularButton *b : ptzArrows())
        b->hide();
    m_volumeSlider->hide();
}

// --- mouse and keys ------------------------------------------------------------------------

void RealTimeScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPos = mapFromGlobal(event->globalPos());
}

void RealTimeScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    const QPoint pos = mapFromGlobal(event->globalPos());
    if (event->button() == Qt::RightButton)
        emit customContextMenuRequested(pos);
    else if (event->button() == Qt::LeftButton)
        swapByDrag(pos);
}

void RealTimeScreen::swapByDrag(const QPoint &release)
{
    const SingleScreen *selected = getSingleScreen(m_selectedWnd);
    if ((selected && selected->isElectronicZoom()) || m_playbackGrid == 1 || m_bindMode || m_polling
        || release == m_pressPos || anyMaximised())
        return;
    int s = -1;
    int t = -1;
    for (int i = 0; i < m_set->count() && i < m_set->windows().size(); ++i) {
        const SingleScreen *w = m_set->windows().at(i);
        if (w->getWndIndex() == m_selectedWnd && s < 0)
            s = i;
        if (t < 0 && w->geometry().contains(release) && !w->geometry().contains(m_pressPos))
            t = i;
    }
    if (t < 0 || m_set->windows().at(t)->isHidden() || s < 0 || s > m_set->count() || t > m_set->count() || s == t)
        return;
    SingleScreen *source = m_set->windows().at(s);
    SingleScreen *target = m_set->windows().at(t);
    const int targetNumber = target->getWndIndex();
    const QSize sourceSize = source->size();
    source->resize(target->size());
    target->resize(sourceSize);
    source->setWndIndex(targetNumber);
    target->setWndIndex(m_selectedWnd);
    m_set->swap(s, t);
    m_selectedWnd = targetNumber;
    // A custom split places its windows by number, so it is rebuilt as such.
    if (m_set->isCustomSplitApplied())
        customSplitWndFunc(m_set->customSplit());
    else
        layoutWindows();
}

void RealTimeScreen::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_fullScreen)
        return;
    QScreen *screen = screenUnderCursor();
    if (!screen)
        return;
    const int bottom = screen->geometry().bottom();
    const int y = event->globalPos().y();
    if (bottom - 60 < y && y <= bottom - 20 && m_ctrlBar->isHidden())
        emit showRealCtrlBar();
    else
        emit hideRealCtrlBar();
}

void RealTimeScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_fullScreen)
        emit escScreen();
    event->accept();
}

void RealTimeScreen::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hideOverlays();
}
