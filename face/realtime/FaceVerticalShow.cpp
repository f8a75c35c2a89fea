/*
 * Turns queued match and stranger alarms into a column of cards. build() fills a new card, or the
 * oldest one once 100 exist, fits it to the list and puts it last; m_cards keeps the order of the
 * layout, so its size is the index before the closing stretch. Card sizes are fixed by fitCard(),
 * which runs again whenever the panel or the viewport changes its width.
 */
#include "FaceVerticalShow.h"

#include "DEVICENOTICE.h"
#include "FaceMatchResult.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

FaceVerticalShow::FaceVerticalShow(QWidget *parent)
    : FaceAlarmPanel(tr("Match Results"), true, kMaxCards, parent)
{
    connect(scrollBar(), &QScrollBar::rangeChanged, this, &FaceVerticalShow::slotScrollChanged);
    // The scroll bar coming or going narrows or widens what the cards get.
    scrollArea()->viewport()->installEventFilter(this);
}

FaceVerticalShow::~FaceVerticalShow() = default;

void FaceVerticalShow::addMatchResult(const DEVICENOTICE *notice)
{
    if (notice)
        addMatchResult(FaceAlarmEntry::fromNotice(*notice));
}

void FaceVerticalShow::addMatchResult(const FaceAlarmEntry &alarm)
{
    if (alarm.result)
        enqueue(alarm);
}

void FaceVerticalShow::build(const FaceAlarmEntry &alarm)
{
    FaceMatchResult *card = nullptr;
    if (m_cards.size() >= kMaxCards) {
        card = m_cards.takeFirst();
        innerLayout()->removeWidget(card);
    } else {
        card = new FaceMatchResult(inner());
    }
    card->setResult(alarm, alarm.subKind != 155);
    // Comes after setResult(), because the height depends on the new texts.
    fitCard(card);
    innerLayout()->insertWidget(m_cards.size(), card);
    card->show();
    m_cards.append(card);
    // A reused card of unchanged height leaves the scroll range as it was, and rangeChanged would
    // not come.
    if (m_cards.size() >= kMaxCards)
        scrollBar()->setValue(scrollBar()->maximum());
}

void FaceVerticalShow::slotScrollChanged(int, int max)
{
    scrollBar()->setValue(max);
}

int FaceVerticalShow::cardWidth() const
{
    // The viewport is the scroll area's width until the bar shows; the area
    // has no frame.
    return scrollArea()->viewport()->width() - 2;
}

void FaceVerticalShow::fitCard(FaceMatchResult *card) const
{
    // The width goes first: the height is worked out from card->width(), which this call has just
    // changed.
    card->setFixedWidth(cardWidth());
    // At least the usual height, and as high as its lines need.
    card->setFixedHeight(card->heightForWidth(card->width()));
}

void FaceVerticalShow::resizeEvent(QResizeEvent *event)
{
    FaceAlarmPanel::resizeEvent(event);
    for (FaceMatchResult *card : qAsConst(m_cards))
        fitCard(card);
}

bool FaceVerticalShow::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll bar that comes or goes resizes the viewport but not the panel, so resizeEvent()
    // does not see it. Cards that already have the right width are skipped.
    if (watched == scrollArea()->viewport() && event->type() == QEvent::Resize) {
        for (FaceMatchResult *card : qAsConst(m_cards)) {
            if (card->width() != cardWidth())
                fitCard(card);
        }
    }
    return FaceAlarmPanel::eventFilter(watched, event);
}
