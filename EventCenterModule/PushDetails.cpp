/*
 * Builds and paints a panel that shows one alarm as captioned rows above a read-only description.
 * The constructor makes the labels once and keeps the value labels in members; setDetails then
 * fills them, while updateTimeAndChannel changes two of them. The heading and its line are no
 * widgets but are drawn in paintEvent.
 */
#include "PushDetails.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The caller keeps the returned value label to set its text later; both labels belong to parent,
// the grid only places them.
QLabel *addRow(QGridLayout *grid, int row, const QString &caption, const QString &valueName, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    // 75 pixels, more where the caption needs it.
    label->setMinimumWidth(75);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *value = new QLabel(parent);
    value->setObjectName(valueName);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}
} // namespace

PushDetails::PushDetails(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    // The top margin of 55 keeps the rows clear of what paintEvent draws: the heading's baseline
    // at y 30 and the line at y 40.
    outer->setContentsMargins(5, 55, 5, 5);
    outer->setSpacing(10);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    m_planName = addRow(grid, 0, tr("Event Plan:"), QStringLiteral("planName"), this);
    m_time = addRow(grid, 1, tr("Time:"), QStringLiteral("time"), this);
    m_channel = addRow(grid, 2, tr("Alarm Channel:"), QStringLiteral("channel"), this);
    m_eventType = addRow(grid, 3, tr("Event Type:"), QStringLiteral("eventType"), this);
    outer->addLayout(grid);

    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    m_descriptionCaption = new QLabel(tr("Event Description:"), this);
    m_description = new QTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    m_description->setText(QStringLiteral("......"));
    m_description->setStyleSheet(QStringLiteral(
        "QTextEdit {border: 1px solid #d4d4d4;background: #f0f0f0;selection-background-color: darkgray;}"));
    column->addWidget(m_descriptionCaption);
    column->addWidget(m_description);
    outer->addLayout(column);
}

void PushDetails::setDetails(const QString &planName, const QString &time, const QStringList &channels,
                             const QString &description, const QString &eventType)
{
    m_planName->setText(planName);
    m_time->setText(time);
    // Two channels give a label of two lines, one name on each.
    m_channel->setText(channels.join(QLatin1Char('\n')));
    m_eventType->setText(eventType);
    m_description->setText(description);
}

void PushDetails::updateTimeAndChannel(const QString &channel, const QString &time)
{
    m_channel->setText(channel);
    m_time->setText(time);
}

void PushDetails::paintEvent(QPaintEvent *)
{
    // A QWidget subclass with its own paintEvent gets its style sheet background and border only
    // by drawing PE_Widget itself. It comes first, so that the heading lies on top.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.drawText(5, 30, tr("Event Details"));
    painter.setPen(QColor(QStringLiteral("#c8cacc")));
    painter.drawLine(0, 40, width(), 40);
}
