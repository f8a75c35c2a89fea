/*
 * Switches one frame between a bare docked look and a detached window with a hand-placed title
 * row. setDragout() records the mode and relayout() turns it into margins, button positions and
 * visibility; resizes and skin changes go through relayout() again. Return and Close end in
 * signals, while Max changes the window state here and records it in m_fullScreen, which also
 * blocks dragging with the mouse.
 */
#include "FaceWindowFrame.h"

#include "PushButton.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

FaceWindowFrame::FaceWindowFrame(const QString &icon, const QString &title, QWidget *parent)
    : DropShadowWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_icon(new QLabel(this))
    , m_title(new QLabel(title, this))
    , m_return(new PushButton(this))
    , m_max(new PushButton(this))
    , m_close(new PushButton(this))
{
    setMinimumSize(352, 288);
    m_layout->setSpacing(0);
    m_icon->setGeometry(5, 5, 30, 30);
    m_icon->setPixmap(QPixmap(icon).scaled(30, 30));
    m_title->setGeometry(50, 5, 110, 35);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_return->setObjectName(QStringLiteral("return"));
    m_max->setObjectName(QStringLiteral("max"));
    m_close->setObjectName(QStringLiteral("close"));
    m_return->setToolTip(tr("Return"));
    m_max->setToolTip(tr("Max"));
    m_close->setToolTip(tr("Close"));
    // Close keeps this picture under both skins, so the skin slot does not set it.
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    // Called directly for the first pictures, since the signal reports later changes only. The
    // child widgets must exist by now because the slot runs relayout().
    onSlotChangedSkin(Theme::instance()->isDefaultSkin());
    connect(m_max, &QPushButton::clicked, this, &FaceWindowFrame::minAndMaxClicked);
    connect(m_close, &QPushButton::clicked, this, &FaceWindowFrame::closeClicked);
    connect(m_return, &QPushButton::clicked, this, &FaceWindowFrame::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &FaceWindowFrame::onSlotChangedSkin);
    relayout();
}

FaceWindowFrame::~FaceWindowFrame() = default;

void FaceWindowFrame::setPage(QWidget *page)
{
    m_layout->addWidget(page);
}

void FaceWindowFrame::setDragout(bool dragout)
{
    m_dragout = dragout;
    relayout();
}

// Close, Max and Return are placed from the right edge leftwards, each from the one before, so the
// order of the moves matters. With a width of 352 and 30-pixel buttons they land at x 322, 292 and
// 262.
void FaceWindowFrame::relayout()
{
    const QList<QWidget *> title = {m_icon, m_title, m_return, m_max, m_close};
    if (!m_dragout) {
        m_layout->setContentsMargins(5, 5, 5, 5);
        for (QWidget *w : title)
            w->hide();
        return;
    }
    m_layout->setContentsMargins(5, 45, 5, 5);
    m_close->move(width() - m_close->width(), 0);
    m_max->move(m_close->x() - m_max->width(), 0);
    m_return->move(m_max->x() - m_return->width(), 0);
    for (QWidget *w : title) {
        w->show();
        // A page added later lies above the title widgets in the stacking order, so they are
        // lifted over it.
        w->raise();
    }
}

void FaceWindowFrame::resetMaxButton()
{
    m_fullScreen = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
}

void FaceWindowFrame::minAndMaxClicked()
{
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    if (m_fullScreen) {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
        m_max->setToolTip(tr("Max"));
        showNormal();
        m_fullScreen = false;
    } else {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore")
                                      : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(tr("Restore"));
        showFullScreen();
        m_fullScreen = true;
    }
}

void FaceWindowFrame::closeClicked()
{
    // Reset before the signal, so a receiver already reads isFullScreenShown() as false. The
    // window itself is neither hidden nor docked here.
    resetMaxButton();
    emit closeWindow();
}

void FaceWindowFrame::returnToParentSlot()
{
    resetMaxButton();
    emit returnToWidget();
}

void FaceWindowFrame::onSlotChangedSkin(bool bDefault)
{
    if (bDefault) {
        m_return->setPicName(QStringLiteral(":/sysButton/returntowidget"));
        m_max->setPicName(QStringLiteral(":/sysButton/max"));
    } else {
        m_return->setPicName(QStringLiteral(":/skin_sysButton/dragreturn"));
        m_max->setPicName(QStringLiteral(":/skin_sysButton/max"));
    }
    relayout();
}

void FaceWindowFrame::paintTitleBand(QPainter &painter)
{
    if (!m_dragout)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(QPen(theme->themeColor(), 1));
        painter.setBrush(theme->themeColor());
        painter.drawRect(0, 0, width(), 40);
    } else {
        const QPixmap skin = theme->skinPixmap(false);
        // Unlike the plain colour, which fills a strip at the top, the skin picture is stretched
        // over the whole frame; a null pixmap draws nothing.
        if (!skin.isNull())
            painter.drawPixmap(rect(), skin);
    }
}

// Moves are dropped while docked or full screen, so the base class does not see them then.
void FaceWindowFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragout && !m_fullScreen)
        DropShadowWidget::mouseMoveEvent(event);
}

void FaceWindowFrame::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    relayout();
}
