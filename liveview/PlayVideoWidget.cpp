/*
 * Turns mouse and wheel input on a video surface into zoom rectangles and 3D positions, and paints
 * a still picture or grey when asked to. A press stores the start point, moves either stretch the
 * overlay rectangle or pan, and the release hands the result to finishZoomRect or finish3dRect.
 * Zooming runs through m_zoomState: while selecting, a drag draws a new rectangle; once zoomed, it
 * shifts the present one. Selection, pan and wheel all end in applyZoomRect, which keeps the
 * rectangle in screen coordinates and emits it in surface pixels.
 */
#include "PlayVideoWidget.h"

#include "DrawnMask.h"
#include "LiveViewLog.h"
#include "OutsidePictureLoader.h"
#include "SurfaceGeometry.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace {
const QColor kGrey(QStringLiteral("#606060"));
const QColor kRectPen(40, 255, 0);
}

PlayVideoWidget::PlayVideoWidget(QWidget *parent)
    : QWidget(parent)
    , m_overlay(new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint))
    , m_loader(new OutsidePictureLoader(this))
{
    m_loader->setFit(Qt::KeepAspectRatioByExpanding);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &PlayVideoWidget::pictureLoaded);
    // The module draws into this window by its handle; the window becomes
    // native when the handle is first asked for (winId()), so idle grids of
    // pages not shown yet cost no native windows.
    // It paints all of itself, so the window under it is not painted again
    // for every frame the module draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_overlay->setAttribute(Qt::WA_TranslucentBackground);
    // The overlay pops up in the middle of a drag and must not take the activation from the window
    // below.
    m_overlay->setAttribute(Qt::WA_ShowWithoutActivating);
    m_overlay->resize(0, 0);
    m_overlay->hide();
    // The overlay is a plain QWidget, so its painting and its wheel events are handled in
    // eventFilter().
    m_overlay->installEventFilter(this);
    new DrawnMask(m_overlay);
}

PlayVideoWidget::~PlayVideoWidget()
{
    // The overlay was created without a parent, so Qt would not delete it with the surface.
    delete m_overlay;
}

void PlayVideoWidget::setZoomMode(bool on)
{
    m_zoomMode = on;
    m_zoomRect = QRect();
    m_zoomState = SurfaceGeometry::Selecting;
    m_wheelSteps = 0;
    m_levelX = 1.0;
    m_levelY = 1.0;
    hideOverlay();
}

void PlayVideoWidget::enablePtz3dSit(bool on)
{
    if (!m_videoActive) {
        if (!on)
            setCursor(Qt::ArrowCursor);
        return;
    }
    m_ptz3dMode = on;
    if (!on)
        setCursor(Qt::ArrowCursor);
    update();
}

void PlayVideoWidget::showPicture(const QString &path)
{
    // Grey goes in first: it is what shows while the file loads, and it stays if the load fails
    // its check.
    showGrey();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // No larger than the screen the window is on can show it.
        const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        // The fixed size is used when no screen is known at all.
        m_loader->load(path, shownOn ? shownOn->size() : QSize(1920, 1080));
    } else {
        m_loader->cancel();
    }
    repaint();
}

void PlayVideoWidget::showGrey()
{
    // A pixmap of zero size would be null, and paintEvent() and onSlotPauseScreenShot() take null
    // to mean that there is no still picture.
    m_still = QPixmap(size().expandedTo(QSize(1, 1)));
    m_still.fill(kGrey);
}

void PlayVideoWidget::pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check != OutsidePicture::Ok) {
        qCWarning(lcLiveView) << "picture not shown:" << path << "check" << int(check);
        return;
    }
    m_still = QPixmap::fromImage(image);
    update();
}

void PlayVideoWidget::onSlotPauseScreenShot(bool capture)
{
    // A picture still loading would otherwise replace the frozen frame when it arrives.
    m_loader->cancel();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is read back from the screen, because the module draws it and the widget itself
    // holds no copy.
    if (capture)
        m_still = screen->grabWindow(winId());
    else if (!m_still.isNull())
        m_still.fill(kGrey);
}

QRect PlayVideoWidget::globalRect() const
{
    // Both corners are pixels inside the surface: 640 wide with its left edge at 100 gives a right
    // edge of 739, not 740.
    return QRect(mapToGlobal(QPoint(0, 0)), mapToGlobal(QPoint(width() - 1, height() - 1)));
}

void PlayVideoWidget::hideOverlay()
{
    m_overlay->setGeometry(QRect(m_overlay->pos(), QSize(0, 0)));
    m_overlay->hide();
}

void PlayVideoWidget::showOverlay(const QRect &globalRect)
{
    m_overlay->setGeometry(globalRect);
    m_overlay->raise();
    m_overlay->show();
    m_overlay->update();
}

void PlayVideoWidget::applyZoomRect(QRect r)
{
    r = SurfaceGeometry::shiftInside(r, globalRect());
    m_zoomRect = r;
    // QRect corners are inclusive, and the emitted rectangle keeps that: 100 wide from surface
    // pixel 50 goes out as left 50, right 149.
    const QPoint topLeft = mapFromGlobal(r.topLeft());
    const QPoint bottomRight = mapFromGlobal(r.bottomRight());
    CUS_RECT rect;
    rect.left = topLeft.x();
    rect.top = topLeft.y();
    rect.right = bottomRight.x();
    rect.bottom = bottomRight.y();
    emit signalRectMsg(rect);
}

bool PlayVideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_overlay)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(m_overlay);
        painter.setPen(QPen(kRectPen, 4));
        painter.drawRect(m_overlay->rect());
        // Returning true ends the event here, so the overlay's own paint handler does not run.
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // The overlay is a window of its own, so a wheel turn over it would not reach the surface
        // unless passed on.
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return false;
}

void PlayVideoWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Both forms are kept: the local point serves 3D positioning and paintEvent(), the global one
    // the zoom rectangle and the overlay.
    m_pressLocal = event->pos();
    m_pressGlobal = event->globalPos();
    m_pressed = true;
    m_overlay->hide();
    if (!m_zoomMode)
        return;
    if (m_zoomState == SurfaceGeometry::Zoomed) {
        setCursor(Qt::ClosedHandCursor);
    } else {
        // The overlay starts with no size at the press point and grows with the moves that follow.
        m_overlay->setGeometry(QRect(m_pressGlobal, QSize(0, 0)));
        m_overlay->raise();
        m_overlay->show();
    }
}

void PlayVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    m_currentLocal = event->pos();
    m_currentGlobal = event->globalPos();
    if (!(m_zoomMode || m_ptz3dMode) || !(event->buttons() & Qt::LeftButton))
        return;
    const QRect g = globalRect();
    // The global point is held inside the surface, so a drag past the edge cannot select anything
    // outside it.
    m_currentGlobal = SurfaceGeometry::clampInside(m_currentGlobal, g);
    if (m_zoomState == SurfaceGeometry::Selecting) {
        // Normalizing allows a drag in any direction, such as up and to the left.
        m_zoomRect = QRect(m_pressGlobal, m_currentGlobal).normalized();
        showOverlay(m_zoomRect);
        if (m_ptz3dMode)
            update();
        return;
    }
    // There is nothing to pan without a rectangle, and its size is a divisor below, so the tool
    // starts afresh.
    if (m_zoomRect.isEmpty()) {
        setZoomMode(true);
        return;
    }
    // Whole-number enlargement: an 800 pixel surface showing a 200 pixel rectangle gives 4, so a
    // 40 pixel drag moves the rectangle by 10. A rectangle larger than the surface gives 0, which
    // must not be divided by.
    const int scaleX = width() / m_zoomRect.width();
    const int scaleY = height() / m_zoomRect.height();
    if (scaleX == 0 || scaleY == 0) {
        setZoomMode(true);
        return;
    }
    const int dx = (m_currentGlobal.x() - m_pressGlobal.x()) / scaleX;
    const int dy = (m_currentGlobal.y() - m_pressGlobal.y()) / scaleY;
    // Small moves add up, since the press point advances only when a shift is applied. At scale 4,
    // 7 pixels give 1 and wait; 8 give 2 and pan.
    if (qAbs(dx) > 1 || qAbs(dy) > 1) {
        m_pressGlobal = m_currentGlobal;
        m_pressLocal = m_currentLocal;
        // The rectangle moves against the mouse, so the enlarged picture follows the hand.
        applyZoomRect(m_zoomRect.translated(-dx, -dy));
    }
}

void PlayVideoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_currentLocal = event->pos();
    m_pressed = false;
    // Zoom goes before 3D positioning when both are on and video is active.
    if (m_zoomMode && m_videoActive) {
        if (m_zoomState == SurfaceGeometry::Selecting)
            finishZoomRect();
        setCursor(Qt::ArrowCursor);
    } else if (m_ptz3dMode) {
        finish3dRect(event->pos());
    }
    update();
}

void PlayVideoWidget::finishZoomRect()
{
    hideOverlay();
    const QRect r = QRect(m_pressGlobal, m_currentGlobal).normalized();
    const double levelX = SurfaceGeometry::levelFor(r.width(), width());
    const double levelY = SurfaceGeometry::levelFor(r.height(), height());
    // Levels and state are stored only after this test, so a refused selection emits nothing and
    // the user can drag again.
    if (levelX > SurfaceGeometry::kMaxLevel || levelY > SurfaceGeometry::kMaxLevel) {
        ZMessageBox::showMessage(tr("Selceted zone is too small."), ZMessageBox::Ok);
        return;
    }
    m_levelX = levelX;
    m_levelY = levelY;
    m_zoomState = SurfaceGeometry::Zoomed;
    m_wheelSteps = 0;
    applyZoomRect(r);
}

void PlayVideoWidget::finish3dRect(const QPoint &release)
{
    const SurfaceGeometry::Position at = SurfaceGeometry::position3d(m_pressLocal, release, size());
    emit Rect3dSit(m_channel, at.offset, at.ratio);
}

void PlayVideoWidget::wheelEvent(QWheelEvent *event)
{
    if (!m_zoomMode) {
        // The base class ignores the event, which lets a parent widget use the wheel.
        QWidget::wheelEvent(event);
        return;
    }
    wheelStep(event->angleDelta().y());
    event->accept();
}

void PlayVideoWidget::wheelStep(int delta)
{
    // The wheel count is added to both base levels: 2.0 and 3.0 after one step in are passed as
    // 3.0 and 4.0.
    const SurfaceGeometry::Wheel step =
        SurfaceGeometry::wheelStep(m_levelX + m_wheelSteps, m_levelY + m_wheelSteps, delta);
    // The state is taken over even when the step itself is not applied.
    if (step.zoomState != SurfaceGeometry::Keep)
        m_zoomState = step.zoomState;
    if (!step.apply)
        return;
    m_wheelSteps += step.stepDelta;
    applyZoomRect(SurfaceGeometry::rectForLevels(step.x, step.y, size(), m_zoomRect.center()));
}

void PlayVideoWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (m_ptz3dMode) {
        const QPixmap picture(QStringLiteral(":/ptz/position"));
        // The hot spot is the middle of the picture, so the cursor's centre marks the point
        // pressed.
        setCursor(QCursor(picture, picture.width() / 2, picture.height() / 2));
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void PlayVideoWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
}

void PlayVideoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_ptz3dMode) {
        if (m_still.isNull()) {
            painter.fillRect(rect(), kGrey);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_still);
        return;
    }
    // In 3D mode with video on and no button held, nothing is painted, which leaves the module's
    // picture standing.
    if (!m_videoActive) {
        painter.fillRect(rect(), kGrey);
    } else if (m_pressed) {
        painter.setPen(QPen(kRectPen, 2.0));
        painter.drawRect(QRect(m_pressLocal, m_currentLocal).normalized());
    }
}
