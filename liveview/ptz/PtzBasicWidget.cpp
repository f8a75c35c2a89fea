/*
 * Builds the direction pad, the three lens rows and the speed slider, and turns their signals into
 * commands for one device and channel. Each signal carries a press or release flag; its slot adds
 * a fixed direction or lens code and hands both to move() or lens(). Those two ask
 * ptzChannelPlays() first, then call CCommon, or emit commandNotSent() when the channel does not
 * play. The centre button stands apart: it ignores the channel and flips a switch shared by all
 * panels. Speed has its own path, from the slider to CCommon under the page number given by
 * setPageIndex().
 */
#include "PtzBasicWidget.h"

#include "CCommon.h"
#include "IrRegularButton.h"
#include "PtzCapability.h"
#include "Slider.h"
#include "StepSliderWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Kept at file level, not in the widget, so that each panel reads and flips the same value:
// switched on from one page, it can be switched off from another.
bool g_ptz3dOn = false;

// These numbers are passed to PtzMove() unchanged, so renumbering them would steer the camera in
// another direction.
enum Direction { Up = 1, Down = 2, Left = 3, Right = 4, LeftUp = 5, LeftDown = 6, RightUp = 7, RightDown = 8 };
// Operation and part travel as two separate arguments of PtzLens(): zooming in is (1, 1), closing
// the focus row's minus side is (2, 2).
enum LensOperation { Plus = 1, Minus = 2 };
enum LensPart { Zoom = 1, Focus = 2, Iris = 3 };

// The lens rows run at this fixed speed; the step slider affects only the eight directions.
constexpr int kLensSpeed = 5;
constexpr int kStartSpeed = 5;

} // namespace

PtzBasicWidget::PtzBasicWidget(QWidget *parent)
    : QWidget(parent)
    , m_pad(new QWidget(this))
{
    // The buttons inside are placed by absolute coordinates and not by a layout, so the pad must
    // not change its size.
    m_pad->setFixedSize(156, 156);
    // Lets Qt draw the background through the style, which is what paints the border image below.
    m_pad->setAttribute(Qt::WA_StyledBackground);
    m_pad->setStyleSheet(QStringLiteral("QWidget{ border:none;border-image:url(:/ptz/ptz_bg); }"));

    // Each button is placed from the size of its neighbours' pictures.
    IrRegularButton *leftUp = addPadButton(QStringLiteral("ptz_leftup"), 13, 12);
    // The order from here on matters: each move() reads the position and size of a button placed
    // before it. With leftUp at (13, 12) and, say, 50 wide, up goes to x = 13 + 50 - 12 = 51 and y
    // = 12 - 5 = 7. The subtracted pixels make neighbouring boxes overlap.
    IrRegularButton *up = addPadButton(QStringLiteral("ptz_up"), 0, 0);
    up->move(leftUp->x() + leftUp->width() - 12, leftUp->y() - 5);
    IrRegularButton *rightUp = addPadButton(QStringLiteral("ptz_rightup"), 0, 0);
    rightUp->move(up->x() + up->width() - 14, leftUp->y());
    IrRegularButton *left = addPadButton(QStringLiteral("ptz_left"), 0, 0);
    left->move(leftUp->x() - 6, leftUp->y() + leftUp->height() - 13);
    IrRegularButton *centre = addPadButton(QStringLiteral("ptz_sit"), 0, 0);
    centre->move(left->x() + left->width() + 2, left->y() + 1);
    IrRegularButton *right = addPadButton(QStringLiteral("ptz_right"), 0, 0);
    right->move(centre->x() + centre->width() + 1, left->y() - 1);
    IrRegularButton *leftDown = addPadButton(QStringLiteral("ptz_leftdown"), 0, 0);
    leftDown->move(left->x() + 5, left->y() + left->height() - 14);
    IrRegularButton *down = addPadButton(QStringLiteral("ptz_down"), 0, 0);
    down->move(leftDown->x() + leftDown->width() - 13, leftDown->y() + 18);
    IrRegularButton *rightDown = addPadButton(QStringLiteral("ptz_rightdown"), 0, 0);
    rightDown->move(down->x() + down->width() - 13, leftDown->y());

    m_irisRow = addLensRow(QStringLiteral(":/ptz/ptz_aperture"), tr("Aperture"));
    m_focusRow = addLensRow(QStringLiteral(":/ptz/ptz_focus"), tr("Focus"));
    m_zoomRow = addLensRow(QStringLiteral(":/ptz/ptz_zoom"), tr("Zoom"));

    m_stepLabel = new QLabel(tr("Step: "), this);
    // 12 px high, higher where its letters need it: at 12 px the feet of
    // "Step:" were cut.
    m_stepLabel->ensurePolished();
    m_stepLabel->setFixedHeight(qMax(12, m_stepLabel->fontMetrics().height()));
    m_stepSlider = new StepSliderWidget(this);
    // Set before the connection: the start value is not a change.
    m_stepSlider->setValue(kStartSpeed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_pad, 0, Qt::AlignHCenter);
    layout->addWidget(m_irisRow, 0, Qt::AlignHCenter);
    layout->addWidget(m_focusRow, 0, Qt::AlignHCenter);
    layout->addWidget(m_zoomRow, 0, Qt::AlignHCenter);
    auto *stepRow = new QHBoxLayout;
    stepRow->setContentsMargins(0, 0, 0, 0);
    stepRow->addStretch();
    stepRow->addWidget(m_stepLabel, 0, Qt::AlignBottom);
    stepRow->addWidget(m_stepSlider);
    stepRow->addStretch();
    layout->addLayout(stepRow);

    connect(leftUp, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::lefttopSlot);
    connect(up, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::topSlot);
    connect(rightUp, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::righttopSlot);
    connect(left, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::leftSlot);
    connect(centre, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::sitSlot);
    connect(right, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::rightSlot);
    connect(leftDown, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::leftdownSlot);
    connect(down, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::downSlot);
    connect(rightDown, &IrRegularButton::mouseClicked, this, &PtzBasicWidget::rightdownSlot);
    connect(m_irisRow, &Slider::plus, this, &PtzBasicWidget::aperturePlusSlot);
    connect(m_irisRow, &Slider::sub, this, &PtzBasicWidget::apertureSubSlot);
    connect(m_focusRow, &Slider::plus, this, &PtzBasicWidget::focusPlusSlot);
    connect(m_focusRow, &Slider::sub, this, &PtzBasicWidget::focusSubSlot);
    connect(m_zoomRow, &Slider::plus, this, &PtzBasicWidget::zoomPlusSlot);
    connect(m_zoomRow, &Slider::sub, this, &PtzBasicWidget::zoomSubSlot);
    connect(m_stepSlider, &StepSliderWidget::valueChanged, this, &PtzBasicWidget::valueChangedSlot);
    // The signal is passed on to the core's signal of the same name, so a listener can connect to
    // CCommon once and need not know the panels.
    connect(this, &PtzBasicWidget::signalPtz3dSit, CCommon::instance(), &CCommon::signalPtz3dSit);
}

IrRegularButton *PtzBasicWidget::addPadButton(const QString &name, int x, int y)
{
    // The name serves as object name and as resource name: "ptz_up" needs the pictures ptz_up,
    // ptz_up_hover and ptz_up_pressed under :/ptz/.
    const QString path = QStringLiteral(":/ptz/") + name;
    auto *button = new IrRegularButton(m_pad);
    button->setObjectName(name);
    button->setPictures(path, path + QStringLiteral("_hover"), path + QStringLiteral("_pressed"));
    button->move(x, y);
    return button;
}

Slider *PtzBasicWidget::addLensRow(const QString &picture, const QString &tip)
{
    auto *row = new Slider(this);
    row->setFixedWidth(180);
    row->setHandlePictures(picture, picture);
    row->setSliderToolTip(tip);
    return row;
}

void PtzBasicWidget::setChannel(int deviceId, int way)
{
    m_devId = deviceId;
    m_way = way;
}

bool PtzBasicWidget::isPtz3dOn()
{
    return g_ptz3dOn;
}

// Hides QWidget::move(int, int), which has the same parameter types: within this class an
// unqualified move() steers the camera and does not place the widget.
void PtzBasicWidget::move(int direction, int on)
{
    if (!ptzChannelPlays(m_devId, m_way)) {
        // Only the press (0) reports, so one click on a channel that does not play gives one
        // message and not a second on release.
        if (on == 0)
            emit commandNotSent();
        return;
    }
    // The direction stands between device and channel here, unlike in PtzLens(); all are ints, so
    // the compiler would not notice a swap. The speed is read at sending time, for the stop as
    // well as the start.
    CCommon::instance()->PtzMove(m_devId, direction, m_way, m_stepSlider->value(), on);
}

void PtzBasicWidget::lens(int operation, int part, int on)
{
    if (!ptzChannelPlays(m_devId, m_way)) {
        if (on == 0)
            emit commandNotSent();
        return;
    }
    CCommon::instance()->PtzLens(m_devId, m_way, operation, part, kLensSpeed, on);
}

// Pressing the upper left button at speed 5 runs lefttopSlot(0), then move(5, 0), and ends as
// PtzMove(device, 5, way, 5, 0); the release repeats it with 1 as the last argument.
void PtzBasicWidget::lefttopSlot(int on) { move(LeftUp, on); }
void PtzBasicWidget::topSlot(int on) { move(Up, on); }
void PtzBasicWidget::righttopSlot(int on) { move(RightUp, on); }
void PtzBasicWidget::leftSlot(int on) { move(Left, on); }
void PtzBasicWidget::rightSlot(int on) { move(Right, on); }
void PtzBasicWidget::leftdownSlot(int on) { move(LeftDown, on); }
void PtzBasicWidget::downSlot(int on) { move(Down, on); }
void PtzBasicWidget::rightdownSlot(int on) { move(RightDown, on); }

void PtzBasicWidget::sitSlot(int on)
{
    // Acts on the release (1) and skips the press (0), otherwise one click would flip the switch
    // twice and leave it as it was.
    if (on <= 0)
        return;
    g_ptz3dOn = !g_ptz3dOn;
    emit signalPtz3dSit(g_ptz3dOn);
}

void PtzBasicWidget::aperturePlusSlot(int on) { lens(Plus, Iris, on); }
void PtzBasicWidget::apertureSubSlot(int on) { lens(Minus, Iris, on); }
void PtzBasicWidget::zoomPlusSlot(int on) { lens(Plus, Zoom, on); }
void PtzBasicWidget::zoomSubSlot(int on) { lens(Minus, Zoom, on); }
void PtzBasicWidget::focusPlusSlot(int on) { lens(Plus, Focus, on); }
void PtzBasicWidget::focusSubSlot(int on) { lens(Minus, Focus, on); }

void PtzBasicWidget::setPageIndex(int page)
{
    // Stored before the speed is sent, because later slider changes are filed under this number
    // too.
    m_page = page;
    CCommon::instance()->SetPtzSpeed(m_page, m_stepSlider->value());
}

void PtzBasicWidget::valueChangedSlot(int value)
{
    // Each live page keeps its own speed; the page's video windows move at it.
    CCommon::instance()->SetPtzSpeed(m_page, value);
}
