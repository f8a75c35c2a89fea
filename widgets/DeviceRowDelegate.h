#pragma once

#include <QStyledItemDelegate>

// Draws the managed device table's per-row controls instead of one widget per
// cell: the tick box with the row's number in column 0, and the Delete, Modify
// and Config buttons in the operation column. Clicks on them are reported by
// row; the table decides what they do.
class DeviceRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Column { CheckColumn, OperateColumn };
    // The roles of the row's column-0 item.
    static constexpr int CheckRole = Qt::UserRole + 1;
    static constexpr int NumberRole = Qt::UserRole + 2;

    DeviceRowDelegate(Column column, QObject *parent = nullptr);

    void setConfigShown(bool shown) { m_configShown = shown; }
    bool configShown() const { return m_configShown; }

    // Where the tick box of a cell lies.
    static QRect checkRect(const QRect &cell);
    // Where button which (0 Delete, 1 Modify, 2 Config) of a cell lies, its
    // word and its picture (a click on either is a click); empty when it is
    // not shown.
    QRect buttonRect(const QRect &cell, int which) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // In the operation column, as wide as the whole group of buttons.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void checkClicked(int row);
    void buttonClicked(int row, int which);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // The widths of the shown buttons, and the group's with its gaps.
    int buttonWidths(int widths[3]) const;
    // Where button which is drawn, whether the cell holds it or not.
    QRect buttonPlace(const QRect &cell, int which) const;
    // The picture at the right end of a button's place.
    static QRect iconPlace(const QRect &button);
    // The control under pos in the cell: -1 the tick box, 0-2 a button, -2 none.
    int hit(const QRect &cell, const QPoint &pos) const;

    Column m_column;
    bool m_configShown = true;
    QString m_texts[3];
};
