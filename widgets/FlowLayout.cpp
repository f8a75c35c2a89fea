#include "FlowLayout.h"

#include "ISelectableCard.h"
#include "WidgetsLog.h"

#include <QMutexLocker>
#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // The widgets stay with their parent; only the layout items go.
    for (;;) {
        QLayoutItem *item = nullptr;
        {
            QMutexLocker locker(&m_lock);
            if (m_items.isEmpty())
                break;
            item = m_items.takeFirst();
        }
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem *item)
{
    if (!item)
        return;
    if (!item->widget()) {
        qCWarning(lcWidgets) << "FlowLayout holds widgets only; item dropped";
        delete item;
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        if (m_append)
            m_items.append(item);
        else
            m_items.prepend(item);
    }
    invalidate();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    QMutexLocker locker(&m_lock);
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    QLayoutItem *item = nullptr;
    {
        QMutexLocker locker(&m_lock);
        if (index < 0 || index >= m_items.size())
            return nullptr;
        item = m_items.takeAt(index);
    }
    invalidate();
    return item;
}

int FlowLayout::count() const
{
    QMutexLocker locker(&m_lock);
    return m_items.size();
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

QSize FlowLayout::minimumSize() const
{
    QMutexLocker locker(&m_lock);
    QSize size(-1, -1);
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    const bool uniform = m.left() == m.top() && m.left() == m.right() && m.left() == m.bottom();
    const int margin = uniform ? m.left() : -1;
    return size + QSize(2 * margin, 2 * margin);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject *owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout *>(owner)->spacing();
}

int FlowLayout::spacingFor(QLayoutItem *item, int configured, QStyle::PixelMetric metric,
                           Qt::Orientation orientation) const
{
    if (configured >= 0)
        return configured;
    const int smart = smartSpacing(metric);
    if (smart != -1)
        return smart;
    const QWidget *widget = item->widget();
    return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}

void FlowLayout::doLayout(const QRect &rect) const
{
    QMutexLocker locker(&m_lock);
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;

    for (QLayoutItem *item : m_items) {
        const int spaceX = spacingFor(item, m_horizontalSpacing, QStyle::PM_LayoutHorizontalSpacing, Qt::Horizontal);
        const int spaceY = spacingFor(item, m_verticalSpacing, QStyle::PM_LayoutVerticalSpacing, Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        if (x + hint.width() > area.right() && lineHeight > 0) {
            x = area.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    m_lastHeight = y + lineHeight - rect.y() + contentsMargins().bottom();
}

int FlowLayout::lastLayoutHeight() const
{
    QMutexLocker locker(&m_lock);
    return m_lastHeight;
}

void FlowLayout::unselectedOtrosItems()
{
    auto *card = dynamic_cast<ISelectableCard *>(sender());
    if (!card)
        return;
    QMutexLocker locker(&m_lock);
    for (QLayoutItem *item : qAsConst(m_items)) {
        auto *other = dynamic_cast<ISelectableCard *>(item->widget());
        if (other && other != card)
            other->unselect();
    }
}
