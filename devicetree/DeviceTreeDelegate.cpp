/*
 * Serves row sizes from a hash and falls back on the styled delegate's own measuring when a row's
 * look has not been met before.
 */
#include "DeviceTreeDelegate.h"

namespace {

// Bounds what an operator scrolling through a large tree leaves kept.
constexpr int kMostKept = 4096;

} // namespace

DeviceTreeDelegate::DeviceTreeDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize DeviceTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    Key key{opt.text, opt.icon.cacheKey(), int(opt.features), int(opt.checkState), opt.decorationSize, opt.font};
    const auto kept = m_sizes.constFind(key);
    if (kept != m_sizes.cend())
        return kept.value();
    // All sizes go at once, as no order of use is kept; rows still needed are measured again.
    if (m_sizes.size() >= kMostKept)
        m_sizes.clear();
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_sizes.insert(std::move(key), size);
    return size;
}
