/*
 * Paints a weekday name in each row of the vertical header, choosing it by row number and not from
 * the model. The fixed width is measured from the same names, so it is worked out again when the
 * language, font or style changes.
 */
#include "VHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

VHeaderView::VHeaderView(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setDefaultSectionSize(40);
    setSectionResizeMode(QHeaderView::Fixed);
    fitWidth();
}

void VHeaderView::fitWidth()
{
    // A widest name of 80 pixels gives 80 + 12 + 2 = 94; up to 67 pixels the minimum of 81 holds.
    int widest = 0;
    for (int day = 0; day < 7; ++day)
        widest = qMax(widest, fontMetrics().horizontalAdvance(dayName(day)));
    // A few pixels on each side of the name, inside the section's frame.
    setFixedWidth(qMax(81, widest + 2 * 6 + 2));
}

void VHeaderView::changeEvent(QEvent *event)
{
    QHeaderView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange)
        fitWidth();
}

// Sections count from Monday as 0; one outside 0 to 6 gets an empty name.
QString VHeaderView::dayName(int section)
{
    switch (section) {
    case 0: return tr("Monday");
    case 1: return tr("Tuesday");
    case 2: return tr("Wednesday");
    case 3: return tr("Thursday");
    case 4: return tr("Friday");
    case 5: return tr("Saturday");
    case 6: return tr("Sunday");
    default: return QString();
    }
}

void VHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = dayName(logicalIndex);
    option.textAlignment = Qt::AlignCenter;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
}
