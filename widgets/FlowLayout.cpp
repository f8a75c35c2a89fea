#include "FlowLayout.h"

#include "ISelectableCard.h"
#include "WidgetsLog.h"

#include <QMutexLocker>
#include <QWidget>

#include <algorithm>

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
    // A widget appended to a shown parent would otherwise show on a later
    // turn; its size would then count from nothing and start the whole flow
    // over. Shown now, while it is being appended, it only continues the flow.
    QWidget *widget = item->widget();
    QWidget *owner = parentWidget();
    const bool showNow = m_append && owner && owner->isVisible() && widget->parentWidget() == owner
                         && widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    m_appending = m_append;
    if (showNow)
        widget->show(); // invalidates and lays the flow out, this widget included
    bool placed = false;
    QSize placedAt;
    {
        QMutexLocker locker(&m_lock);
        placed = m_flow.placed == m_items.size() && m_items.last() == item;
        placedAt = m_flow.lastHint;
    }
    if (!placed)
        invalidate();
    m_appending = false;
    // Its size changed after it was placed (while it showed): start over.
    if (placed && placeSize(item, false) != placedAt)
        invalidate();
}

void FlowLayout::addWidgets(const QList<QWidget *> &widgets)
{
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    for (QWidget *widget : widgets)
        addWidget(widget);
    setEnabled(wasEnabled);
    // The cards were shown before any was placed, so each is placed at the
    // size it shows at; the flow carries on from the last card placed.
    m_appending = m_append;
    activate();
    m_appending = false;
}

void FlowLayout::setVisibleInPlace(const QList<QWidget *> &hidden, const QList<QWidget *> &shown)
{
    const auto keepsPlace = [](const QWidget *widget) {
        return widget->minimumSize() == widget->maximumSize() && widget->sizePolicy().retainSizeWhenHidden();
    };
    const bool inPlace = std::all_of(hidden.begin(), hidden.end(), keepsPlace)
                         && std::all_of(shown.begin(), shown.end(), keepsPlace);
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    m_inPlace = inPlace;
    for (QWidget *widget : hidden)
        widget->hide();
    for (QWidget *widget : shown)
        widget->show();
    m_inPlace = false;
    setEnabled(wasEnabled);
    if (!inPlace)
        invalidate();
}

void FlowLayout::invalidate()
{
    // Each widget shown or hidden invalidates its parent's layout; one that
    // keeps its place leaves nothing to lay out again.
    if (m_inPlace)
        return;
    if (!m_appending) {
        QMutexLocker locker(&m_lock);
        m_flow = Flow();
    }
    QLayout::invalidate();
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
    for (; m_flow.measured < m_items.size(); ++m_flow.measured)
        m_flow.minimum = m_flow.minimum.expandedTo(placeSize(m_items.at(m_flow.measured), true));
    const QSize size = m_flow.minimum;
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

bool FlowLayout::isFixedSize(QLayoutItem *item)
{
    const QWidget *widget = item->widget();
    return widget && !item->isEmpty() && widget->minimumSize() == widget->maximumSize()
           && item->geometry() == widget->geometry();
}

QSize FlowLayout::placeSize(QLayoutItem *item, bool minimum)
{
    // A card of a fixed size takes that size. Its size hint would polish and
    // lay out everything on it, which a card that is not shown yet (a page of
    // thousands shows only those near the screen) never needs.
    if (isFixedSize(item))
        return item->widget()->minimumSize();
    return minimum ? item->minimumSize() : item->sizeHint();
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
    // The flow depends on where the area starts and how wide it is, not on
    // its height, which a card page grows to what the flow needs.
    if (rect.topLeft() != m_flow.rect.topLeft() || rect.width() != m_flow.rect.width()
        || m_flow.placed > m_items.size()) {
        m_flow.rect = rect;
        m_flow.placed = 0;
        m_flow.x = area.x();
        m_flow.y = area.y();
        m_flow.lineHeight = 0;
    }
    int x = m_flow.x;
    int y = m_flow.y;
    int lineHeight = m_flow.lineHeight;

    for (int i = m_flow.placed; i < m_items.size(); ++i) {
        QLayoutItem *item = m_items.at(i);
        const int spaceX = spacingFor(item, m_horizontalSpacing, QStyle::PM_LayoutHorizontalSpacing, Qt::Horizontal);
        const int spaceY = spacingFor(item, m_verticalSpacing, QStyle::PM_LayoutVerticalSpacing, Qt::Vertical);
        const QSize hint = placeSize(item, false);
        int nextX = x + hint.width() + spaceX;
        if (x + hint.width() > area.right() && lineHeight > 0) {
            x = area.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        // Cards added in groups lay the flow out once per group: those already
        // in place are left alone, so a group costs what its own cards cost.
        const QRect place(QPoint(x, y), hint);
        QWidget *widget = item->widget();
        if (isFixedSize(item)) {
            // Placed as it is: the layout item would first measure it.
            if (widget->geometry() != place)
                widget->setGeometry(place);
        } else if (item->geometry() != place) {
            item->setGeometry(place);
        }
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
        m_flow.lastHint = hint;
    }
    m_flow.placed = m_items.size();
    m_flow.x = x;
    m_flow.y = y;
    m_flow.lineHeight = lineHeight;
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
