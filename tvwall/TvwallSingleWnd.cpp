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
    m_alarmFlag->setFixedSize(16, 18);
    m_alarmFlag->setStyleSheet(QStringLiteral("QLabel{ background-image:url(:/common/gflag); }"));
    m_alarmFlag->hide();
}

TvwallSingleWnd::~TvwallSingleWnd()
{
    explicit_bzero(m_bind, sizeof *m_bind);
    delete m_bind;
}

bool TvwallSingleWnd::addSource(const DecoderWndBindInfo &one)
{
    const bool added = DecoderBlocks::addSource(*m_bind, one);
    if (added)
        refreshText();
    return added;
}

void TvwallSingleWnd::setBind(const DecoderWndBindInfo &bind)
{
    std::memcpy(static_cast<void *>(m_bind), &bind, sizeof bind);
    refreshText();
}

void TvwallSingleWnd::clearBind()
{
    explicit_bzero(m_bind, sizeof *m_bind);
    refreshText();
}

void TvwallSingleWnd::setText(const QString &text)
{
    m_text = text;
    update();
}

void TvwallSingleWnd::refreshText()
{
    const int count = DecoderBlocks::boundedCount(*m_bind);
    setText(count > 0 ? tr("binded %1 video sources").arg(count) : QString());
}

bool TvwallSingleWnd::isAlarmWindowShown() const
{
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
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
}

void TvwallSingleWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_alarmFlag->move(width() - 5 - m_alarmFlag->width(), 5);
}

void TvwallSingleWnd::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit signalDoubleClick(this);
}
