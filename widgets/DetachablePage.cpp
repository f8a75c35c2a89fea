/*
 * Gives a page a title band with close, maximise and return buttons while it is dragged out, and
 * plain margins while it is docked. Two flags hold the state, m_dragout and m_fullScreen, and
 * relayout() derives margins, visibility and button places from the first, so a change to it must
 * be followed by relayout(). The buttons' slots change the window or emit a signal. The paint
 * methods draw only what the flags call for and are there for a paint handler to call with its own
 * painter.
 */
#include "DetachablePage.h"

#include "PushButton.h"
#include "Theme.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The same picture name is looked up in the folder of the current skin: "max" gives
// ":/sysButton/max" or ":/skin_sysButton/max".
QString skinPicture(bool defaultSkin, const char *name)
{
    return QLatin1String(defaultSkin ? ":/sysButton/" : ":/skin_sysButton/") + QLatin1String(name);
}

} // namespace

DetachablePage::DetachablePage(QWidget *parent)
    : DropShadowWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_closeButton(new PushButton(this))
    , m_maxButton(new PushButton(this))
    , m_returnButton(new PushButton(this))
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    m_iconLabel->setGeometry(5, 5, 30, 30);
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_maxButton->setObjectName(QStringLiteral("maxButton"));
    m_returnButton->setObjectName(QStringLiteral("returnButton"));
    m_closeButton->setPicName(QStringLiteral(":/sysButton/close"));
    m_closeButton->setToolTip(tr("Close"));
    m_maxButton->setToolTip(tr("Max"));
    m_returnButton->setToolTip(tr("Return"));
    // The theme announced its skin before this page existed.
    onSlotChangedSkin(Theme::instance()->isDefaultSkin());
    for (QWidget *w : {static_cast<QWidget *>(m_iconLabel), static_cast<QWidget *>(m_titleLabel),
                       static_cast<QWidget *>(m_closeButton), static_cast<QWidget *>(m_maxButton),
                       static_cast<QWidget *>(m_returnButton)})
        w->hide();
    connect(m_closeButton, &PushButton::clicked, this, &DetachablePage::closeClicked);
    connect(m_maxButton, &PushButton::clicked, this, &DetachablePage::minAndMaxClicked);
    connect(m_returnButton, &PushButton::clicked, this, &DetachablePage::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &DetachablePage::onSlotChangedSkin);
}

void DetachablePage::setFrame(QLayout *outer, const QMargins &docked, const QMargins &dragged)
{
    // The layout is kept, since later relayouts switch its margins between docked and dragged.
    m_outer = outer;
    m_docked = docked;
    m_dragged = dragged;
    relayout();
}

void DetachablePage::setTitleIcon(const QString &picture)
{
    // Scaled to the label's 30 by 30 pixels without keeping the picture's proportions.
    m_iconLabel->setPixmap(QPixmap(picture).scaled(30, 30));
}

void DetachablePage::setTitleText(const QString &text)
{
    m_titleLabel->setText(text);
}

void DetachablePage::setButtonGap(int pixels)
{
    m_buttonGap = pixels;
    relayout();
}

void DetachablePage::enterDragoutMode()
{
    m_dragout = true;
    m_fullScreen = false;
    relayout();
}

void DetachablePage::leaveDragoutMode()
{
    m_dragout = false;
    m_fullScreen = false;
    relayout();
}

void DetachablePage::setDragout(bool dragout)
{
    if (dragout)
        enterDragoutMode();
    else
        leaveDragoutMode();
    // The title band is painted only while dragged out, so the background must be drawn again
    // after the switch.
    update();
}

void DetachablePage::relayout()
{
    if (m_outer)
        m_outer->setContentsMargins(m_dragout ? m_dragged : m_docked);
    for (QWidget *w : {static_cast<QWidget *>(m_iconLabel), static_cast<QWidget *>(m_titleLabel),
                       static_cast<QWidget *>(m_closeButton), static_cast<QWidget *>(m_maxButton),
                       static_cast<QWidget *>(m_returnButton)})
        w->setVisible(m_dragout);
    // Docked, the buttons are hidden and their places do not matter; they are worked out again on
    // the next drag-out.
    if (!m_dragout)
        return;
    // Placed from the right edge, with the gap between neighbours: at width 1000, buttons 40 wide
    // and a gap of 5, close lies at 960, maximise at 915 and return at 870.
    int x = width() - m_closeButton->width();
    m_closeButton->move(x, 0);
    x -= m_maxButton->width() + m_buttonGap;
    m_maxButton->move(x, 0);
    x -= m_returnButton->width() + m_buttonGap;
    m_returnButton->move(x, 0);
    // Lifts the buttons above the page's other children, which could otherwise cover them and take
    // their clicks.
    for (QWidget *w : {static_cast<QWidget *>(m_closeButton), static_cast<QWidget *>(m_maxButton),
                       static_cast<QWidget *>(m_returnButton)})
        w->raise();
}

void DetachablePage::showMaxButton(bool restore)
{
    m_maxButton->setPicName(skinPicture(Theme::instance()->isDefaultSkin(), restore ? "restore" : "max"));
    m_maxButton->setToolTip(restore ? tr("Restore") : tr("Max"));
    m_maxButton->resetState();
}

void DetachablePage::closeClicked()
{
    // The full screen state is reset before the signal, so a receiver finds the page back in its
    // windowed state. The page closes itself only if m_closesItself is set; otherwise closing is
    // left to the receiver.
    m_fullScreen = false;
    showMaxButton(false);
    emit closeWindow();
    if (m_closesItself)
        close();
}

void DetachablePage::minAndMaxClicked()
{
    if (m_fullScreen) {
        showMaxButton(false);
        m_fullScreen = false;
        showNormal();
    } else {
        showMaxButton(true);
        // Set before the window changes, so resize and mouse events that arrive during the call
        // already see the new state.
        m_fullScreen = true;
        showFullScreen();
    }
    relayout();
}

void DetachablePage::returnToParentSlot()
{
    // Only asks to be docked: m_dragout stays set until leaveDragoutMode() or setDragout(false) is
    // called.
    m_fullScreen = false;
    showMaxButton(false);
    emit returnToWidget();
}

void DetachablePage::onSlotChangedSkin(bool defaultSkin)
{
    m_returnButton->setPicName(defaultSkin ? QStringLiteral(":/sysButton/returntowidget")
                                           : QStringLiteral(":/skin_sysButton/dragreturn"));
    // The picture follows m_fullScreen, so a skin change during full screen keeps the restore
    // look.
    m_maxButton->setPicName(skinPicture(defaultSkin, m_fullScreen ? "restore" : "max"));
    relayout();
}

void DetachablePage::mouseMoveEvent(QMouseEvent *event)
{
    // Docked or full screen, a move does not reach the base class's handling.
    if (m_dragout && !m_fullScreen)
        DropShadowWidget::mouseMoveEvent(event);
}

void DetachablePage::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    relayout();
}

void DetachablePage::paintTitleBand(QPainter &painter)
{
    if (!m_dragout)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(theme->themeColor());
        painter.setBrush(theme->themeColor());
        // With its one-pixel outline this fills rows 0 to 40. The gray strip of paintFramedPage()
        // starts at row 40 and covers the last one, which leaves a band of 40.
        painter.drawRect(0, 0, width(), 40);
    } else {
        // A skin picture fills the whole page, over anything painted before it.
        painter.drawPixmap(rect(), theme->skinPixmap(false));
    }
}

void DetachablePage::paintFramedPage(QPainter &painter, bool grayStrip)
{
    const QColor gray(0xdd, 0xe0, 0xe0);
    painter.fillRect(rect(), gray);
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    paintTitleBand(painter);
    // Comes after the band so that it lies on top, and is left out under a skin picture, which it
    // would cut across.
    if (grayStrip && m_dragout && Theme::instance()->isDefaultSkin())
        painter.fillRect(0, 40, width(), 5, gray);
}
