#pragma once

#include <QLayout>
#include <QList>
#include <QRecursiveMutex>
#include <QStyle>

// Places widgets left to right and wraps them into rows, newest first.
class FlowLayout : public QLayout
{
    Q_OBJECT
public:
    explicit FlowLayout(QWidget *parent = nullptr, int margin = -1, int horizontalSpacing = -1,
                        int verticalSpacing = -1);
    ~FlowLayout() override;

    // Takes ownership; only items that hold a widget are kept, others are deleted.
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    // Adds widgets as a group. On a shown parent each widget shown would
    // activate the layout, and an activation walks every item: the group is
    // shown with the layout switched off and activated once at the end.
    void addWidgets(const QList<QWidget *> &widgets);
    // Hides and shows widgets in place. Widgets of a fixed size that keep it
    // while hidden do not move, so the flow stays as it is instead of being
    // laid out again over every widget; any other widget starts it over.
    void setVisibleInPlace(const QList<QWidget *> &hidden, const QList<QWidget *> &shown);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    // New widgets go after the others instead of first (a card page whose
    // first card stays first).
    void setAppendOrder(bool append) { m_append = append; }
    // The height, margins included, that the last layout pass needed.
    int lastLayoutHeight() const;

public slots:
    // Unselects every event card but the one that sent the signal.
    void unselectedOtrosItems();

private:
    // A widget of a fixed size whose layout rectangle is its own: placed at
    // that size without asking its size hint.
    static bool isFixedSize(QLayoutItem *item);
    // The size an item is placed at (its size hint) or needs at least.
    static QSize placeSize(QLayoutItem *item, bool minimum);
    int smartSpacing(QStyle::PixelMetric metric) const;
    int spacingFor(QLayoutItem *item, int configured, QStyle::PixelMetric metric,
                   Qt::Orientation orientation) const;
    void doLayout(const QRect &rect) const;

    QList<QLayoutItem *> m_items;
    mutable QRecursiveMutex m_lock;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    bool m_append = false;
    mutable int m_lastHeight = 0;

    // Where the last pass ended, so that cards appended since continue the
    // flow instead of laying out every card again. Anything else that can
    // move a card (a card's size, a removal, a new first card, margins)
    // invalidates the layout and starts the flow over.
    struct Flow
    {
        QRect rect;
        int placed = 0;
        int x = 0;
        int y = 0;
        int lineHeight = 0;
        QSize minimum{-1, -1};
        QSize lastHint; // the size the last card was placed at
        int measured = 0;
    };
    mutable Flow m_flow;
    bool m_appending = false;
    // Widgets are being shown or hidden without moving.
    bool m_inPlace = false;
};
