#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

// The device tree's rows as the styled delegate draws and sizes them, with
// each size kept: a tree sized to its contents measures the same rows several
// times while it opens, and laying out a row's text is most of the cost.
// A row's size follows from what this key holds; the tree forgets them all
// when its style changes.
class DeviceTreeDelegate : public QStyledItemDelegate
{
public:
    explicit DeviceTreeDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void forgetSizes() { m_sizes.clear(); }
    int keptSizes() const { return m_sizes.size(); }

private:
    struct Key
    {
        QString text;
        qint64 icon;
        int features;
        int checkState;
        QSize decoration;
        QFont font;
        bool operator==(const Key &other) const
        {
            return icon == other.icon && features == other.features && checkState == other.checkState
                && decoration == other.decoration && text == other.text && font == other.font;
        }
    };
    friend uint qHash(const Key &key, uint seed) { return qHash(key.text, seed) ^ uint(key.icon); }

    mutable QHash<Key, QSize> m_sizes;
};
