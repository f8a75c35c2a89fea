#include "FaceVerticalShow.h"

#include "DEVICENOTICE.h"
#include "FaceMatchResult.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

FaceVerticalShow::FaceVerticalShow(QWidget *parent)
    : FaceAlarmPanel(tr("Match Results"), true, kMaxCards, parent)
{
    connect(scrollBar(), &QScrollBar::rangeChanged, this, &FaceVerticalShow::slotScrollChanged);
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
    card->setFixedWidth(scrollArea()->width() - 2);
    card->setResult(alarm, alarm.subKind != 155);
    // At least the usual height, and as high as its lines need.
    card->setFixedHeight(card->heightForWidth(card->width()));
    innerLayout()->insertWidget(m_cards.size(), card);
    card->show();
    m_cards.append(card);
    if (m_cards.size() >= kMaxCards)
        scrollBar()->setValue(scrollBar()->maximum());
}

void FaceVerticalShow::slotScrollChanged(int, int max)
{
    scrollBar()->setValue(max);
}

void FaceVerticalShow::resizeEvent(QResizeEvent *event)
{
    FaceAlarmPanel::resizeEvent(event);
    for (FaceMatchResult *card : qAsConst(m_cards)) {
        card->setFixedWidth(scrollArea()->width() - 2);
        card->setFixedHeight(card->heightForWidth(card->width()));
    }
}
