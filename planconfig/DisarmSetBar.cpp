/*
 * Shows one weekday of a schedule as a caption, a bar of cells and a button that emits the
 * weekday. m_cells is a copy of the bar's cells, refreshed on the bar's mouse signal and pushed to
 * the bar by setCells.
 */
#include "DisarmSetBar.h"

#include "DisarmSetBarBack.h"
#include "WeekSchedule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

DisarmSetBar::DisarmSetBar(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_bar(new DisarmSetBarBack(this))
    , m_button(new QPushButton(this))
{
    m_label->setFixedWidth(40);
    m_label->setAlignment(Qt::AlignCenter);
    m_button->setMaximumSize(16, 16);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:hidden;background-image:url(:/planConfig/setting)}"
        "QPushButton:hover{border-style:hidden;background-image:url(:/planConfig/setting_hover)}"));

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(30, 0, 30, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_button);
    resize(200, 25);

    m_cells = m_bar->cells();
    // m_weekday is read at click time, so a later setWeekday still counts.
    connect(m_button, &QPushButton::clicked, this, [this]() { emit signalSetWeek(m_weekday); });
    connect(m_bar, &DisarmSetBarBack::signalMouseRealse, this, [this]() { m_cells = m_bar->cells(); });
}

void DisarmSetBar::setCaption(const QString &caption)
{
    m_caption = caption;
    m_label->setText(caption);
}

int DisarmSetBar::captionWidthNeeded() const
{
    m_label->ensurePolished();
    // A caption 30 pixels wide gives 40, one of 50 gives 52.
    return qMax(40, m_label->fontMetrics().horizontalAdvance(m_caption) + 2);
}

void DisarmSetBar::setCaptionWidth(int width)
{
    m_label->setFixedWidth(width);
}

void DisarmSetBar::setWeekday(int weekday)
{
    m_weekday = weekday;
}

void DisarmSetBar::setCells(const QByteArray &day)
{
    // A day with too few bytes is ignored and the present cells stay.
    if (day.size() < WeekSchedule::kQuarters)
        return;
    // Any value other than kArmed becomes 0. The cast keeps bytes above 127 from comparing as
    // negative where char is signed.
    for (int q = 0; q < WeekSchedule::kQuarters; ++q)
        m_cells[q] = static_cast<unsigned char>(day.at(q)) == WeekSchedule::kArmed ? 1 : 0;
    m_bar->setCells(m_cells);
}
