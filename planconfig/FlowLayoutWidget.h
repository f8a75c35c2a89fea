#pragma once

#include <QWidget>

class FlowLayout;

// A container of cards that wrap into rows. It grows to the height its cards
// need and never stays lower than its parent, so that a scroll area scrolls it.
class FlowLayoutWidget : public QWidget
{
    Q_OBJECT
public:
    // 1 paints "#e5e5e5", 0 white, any other value nothing.
    enum FillMode { FillWhite = 0, FillGrey = 1 };

    explicit FlowLayoutWidget(QWidget *parent = nullptr);

    void addCard(QWidget *card);
    // Adds them all with one layout pass at the end.
    void addCards(const QList<QWidget *> &cards);
    void removeCard(QWidget *card);
    // The plan-view card page's look: white, cards in order of adding.
    void setCardPageStyle();
    void setFillMode(int mode);
    int fillMode() const { return m_fillMode; }
    FlowLayout *flowLayout() const { return m_layout; }

signals:
    // The cards have their places for the current width (after a card came
    // or went, or the container was resized).
    void cardsPlaced();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToCards();

    FlowLayout *m_layout;
    int m_fillMode = FillGrey;
};
