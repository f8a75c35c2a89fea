/*
 * Adds a title band to a page from outside: the labels and buttons are made as children of the
 * page, and the page's own background is painted here too. m_detached decides whether the band is
 * shown and painted, and place() brings the widgets in line with it. The buttons' clicks are not
 * connected here, so the page has to connect them and call toggleFullScreen() and the rest itself.
 */
#include "DetachTitleBar.h"

#include "PushButton.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

DetachTitleBar::DetachTitleBar(QWidget *page, const QString &icon, const QString &title, int titleWidth,
                               const ToolTips &tips)
    : QObject(page)
    , m_page(page)
    , m_tips(tips)
{
    m_icon = new QLabel(page);
    m_icon->setGeometry(5, 5, 30, 30);
    m_icon->setPixmap(QPixmap(icon).scaled(30, 30));
    m_title = new QLabel(title, page);
    m_title->setGeometry(50, 5, titleWidth, 35);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_close = new PushButton(page);
    m_close->setToolTip(tips.close);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_max = new PushButton(page);
    m_max->setToolTip(m_tips.max);
    m_return = new PushButton(page);
    m_return->setToolTip(tips.back);
    // Comes last because it ends in place(), which uses all five widgets. As m_detached is still
    // false, they start hidden.
    applySkin(Theme::instance()->isDefaultSkin());
}

void DetachTitleBar::setDetached(bool detached)
{
    m_detached = detached;
    place();
}

void DetachTitleBar::place()
{
    // Laid from the right edge, each button starting from the one before: on a page 800 wide with
    // buttons 40 wide, close lies at 760, maximise at 720 and return at 680.
    m_close->move(m_page->width() - m_close->width(), 0);
    m_max->move(m_close->x() - m_max->width(), 0);
    m_return->move(m_max->x() - m_return->width(), 0);
    for (QWidget *w : {static_cast<QWidget *>(m_close), static_cast<QWidget *>(m_max),
                       static_cast<QWidget *>(m_return), static_cast<QWidget *>(m_icon),
                       static_cast<QWidget *>(m_title)}) {
        w->setVisible(m_detached);
        if (m_detached)
            w->raise();
    }
}

void DetachTitleBar::paint(QPainter &painter) const
{
    const QRect all = m_page->rect();
    // Gray over everything, then white 5 pixels in, leaves a 5-pixel frame; the band goes over
    // both.
    painter.fillRect(all, QColor(QStringLiteral("#dde0e0")));
    painter.fillRect(all.adjusted(5, 5, -5, -5), Qt::white);
    if (!m_detached)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(theme->themeColor());
        painter.setBrush(theme->themeColor());
        // The one-pixel outline adds a row to the height of 39, so the band fills rows 0 to 39 and
        // the gray strip rows 40 to 44, together kBandHeight.
        painter.drawRect(0, 0, all.width(), 39);
        painter.fillRect(0, 40, all.width(), 5, QColor(QStringLiteral("#dde0e0")));
    } else {
        // The skin picture is stretched over the whole page, not just the band, and covers the
        // frame and the white.
        const QPixmap skin = theme->skinPixmap(false);
        if (!skin.isNull())
            painter.drawPixmap(all, skin);
    }
}

void DetachTitleBar::toggleFullScreen()
{
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    if (m_fullScreen) {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
        m_max->setToolTip(m_tips.max);
        m_page->showNormal();
    } else {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore")
                                      : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(m_tips.restore);
        m_page->showFullScreen();
    }
    // Flipped after the window call, so code run from within that call still sees the old
    // isFullScreen().
    m_fullScreen = !m_fullScreen;
    m_max->resetState();
}

void DetachTitleBar::leaveFullScreen()
{
    m_fullScreen = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(m_tips.max);
}

void DetachTitleBar::applySkin(bool defaultSkin)
{
    m_return->setPicName(defaultSkin ? QStringLiteral(":/sysButton/returntowidget")
                                     : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    place();
    m_page->update();
}
