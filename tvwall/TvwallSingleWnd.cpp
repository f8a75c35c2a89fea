/*
 * Draws one grey tile that shows how many video sources are bound to its decoder window. The tile
 * owns the heap block behind m_bind. Each successful change to that block ends in refreshText,
 * which recounts the sources and passes the new label to setText. A double click leaves as a
 * signal that carries the tile itself.
 */
#include "TvwallSingleWnd.h"

#include "DecoderBlocks.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <string.h>

TvwallSingleWnd::TvwallSingleWnd(QWidget *parent)
    : QWidget(parent)
    , m_alarmFlag(new QLabel(this))
    , m_bind(new DecoderWndBindInfo())
{
    // Each of these paints every pixel it covers: what lies below is not drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_alarmFlag->setFixedSize(16, 18);
    m_alarmFlag->setStyleSheet(QStringLiteral("QLabel{ background-image:url(:/common/gflag); }"));
    m_alarmFlag->hide();
}

TvwallSingleWnd::~TvwallSingleWnd()
{
    // explicit_bzero is not optimised away, as a plain memset just before a delete could be.
    explicit_bzero(m_bind, sizeof *m_bind);
    delete m_bind;
}

bool TvwallSingleWnd::addSource(const DecoderWndBindInfo &one)
{
    return one.nSourceCount > 0 && addEntry(one.nWindowNo, one.sources[0]);
}

bool TvwallSingleWnd::addEntry(int windowNo, const DecoderSourceEntry &entry)
{
    const int slot = DecoderBlocks::addEntry(*m_bind, windowNo, entry);
    if (slot < 0)
        return false;
    // Filling slot 2 raises the mark to 3; filling a lower slot later leaves it at 3.
    m_usedSlots = qMax(m_usedSlots, slot + 1);
    refreshText();
    return true;
}

void TvwallSingleWnd::setBind(const DecoderWndBindInfo &bind)
{
    std::memcpy(static_cast<void *>(m_bind), &bind, sizeof bind);
    // The copied block may hold data in any slot, so the next clearBind has to cover them all.
    m_usedSlots = DecoderWndBindInfo::kMaxSources;
    refreshText();
}

void TvwallSingleWnd::clearBind()
{
    DecoderBlocks::clearBind(*m_bind, m_usedSlots);
    m_usedSlots = 0;
    refreshText();
}

void TvwallSingleWnd::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_shownText.setText(text);
    update();
}

void TvwallSingleWnd::refreshText()
{
    const int count = DecoderBlocks::boundedCount(*m_bind);
    setText(count > 0 ? tr("binded %1 video sources").arg(count) : QString());
}

bool TvwallSingleWnd::isAlarmWindowShown() const
{
    // isHidden tells the flag's own state, so the answer stays true while the tile around it is
    // hidden; isVisible would then say false.
    return !m_alarmFlag->isHidden();
}

void TvwallSingleWnd::onSlotSetAsAlarmWindow(bool bShow)
{
    m_alarmFlag->setVisible(bShow);
}

void TvwallSingleWnd::onSlotSetAsAlarmWindow()
{
    onSlotSetAsAlarmWindow(true);
}

void TvwallSingleWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(88, 88, 88));
    if (!m_text.isEmpty()) {
        painter.setPen(Qt::white);
        const QSizeF size = m_shownText.size();
        painter.drawStaticText(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), m_shownText);
    }
}

void TvwallSingleWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In a tile 200 pixels wide the flag, 16 wide, lands at x 179.
    m_alarmFlag->move(width() - 5 - m_alarmFlag->width(), 5);
}

void TvwallSingleWnd::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit signalDoubleClick(this);
}
