#pragma once

#include "FaceAlarmPanel.h"

class DEVICENOTICE;
class FaceMatchResult;

// The match list of the real-time face page: one card per match or stranger
// alarm, newest at the bottom, at most 100; once full, the oldest card is
// reused for the newest.
class FaceVerticalShow : public FaceAlarmPanel
{
    Q_OBJECT
public:
    static constexpr int kMaxCards = 100;

    explicit FaceVerticalShow(QWidget *parent = nullptr);
    ~FaceVerticalShow() override;

    // Sub-kind 155 gives a stranger card. A notice without its result block is dropped.
    void addMatchResult(const DEVICENOTICE *notice);
    void addMatchResult(const FaceAlarmEntry &alarm);

    const QList<FaceMatchResult *> &cards() const { return m_cards; }

public slots:
    void slotScrollChanged(int min, int max);

protected:
    void build(const FaceAlarmEntry &alarm) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The cards' width: what the list shows of them, the scroll bar taken
    // off once it is there.
    int cardWidth() const;
    void fitCard(FaceMatchResult *card) const;

    QList<FaceMatchResult *> m_cards;
};
