/*
 * Lays out the time line's buttons around a date label and connects each button's click straight
 * to a signal of its own. The widget moves no axis and changes no day itself; the receiver of the
 * signals does that. The label gets today's date once, at construction, and no slot here updates
 * it, so new text has to come in through dateLabel().
 */
#include "OperatorToolwidget.h"

#include "PushButton.h"
#include "TextWidth.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The order of the rules counts: a pressed button is usually hovered as well, and among equally
// specific rules the last one wins, so "pressed" has to follow "hover".
const char kDayButtonStyle[] =
    "QPushButton{ background:white; color:#616161; border:1px solid #c8c9cc; }"
    "QPushButton:hover{ background:#dfe8f0; color:#1467b4; }"
    "QPushButton:pressed{ background:#1775cd; color:white; }";

} // namespace

OperatorToolwidget::OperatorToolwidget(QWidget *parent)
    : QWidget(parent)
    , m_prevDay(new QPushButton(tr("prev day"), this))
    , m_nextDay(new QPushButton(tr("next day"), this))
    , m_date(new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), this))
{
    // A plain QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("OperatorToolwidget{ background:white; }"
                                 "QWidget{ font-size:12px; font-family:\"微软雅黑\"; }"));

    for (QPushButton *day : {m_prevDay, m_nextDay}) {
        TextWidth::fixSize(day, 57, 22);
        day->setStyleSheet(QLatin1String(kDayButtonStyle));
    }
    m_date->setStyleSheet(QStringLiteral("QLabel{ color:#434343; }"));
    m_left = pictureButton(QStringLiteral(":/iconButton/axis-left"), tr("ShiftLeft"));
    m_right = pictureButton(QStringLiteral(":/iconButton/axis-right"), tr("ShiftRight"));
    m_zoomIn = pictureButton(QStringLiteral(":/iconButton/axis-expand"), tr("ZoomIn"));
    m_zoomOut = pictureButton(QStringLiteral(":/iconButton/axis-collapse"), tr("ZoomOut"));
    m_mark = pictureButton(QStringLiteral(":/iconButton/topmost"), tr("Mark"));

    // The two stretches share the free space equally, which centres the date between the day
    // buttons and the picture buttons, not exactly in the middle of the bar.
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_prevDay);
    layout->addWidget(m_nextDay);
    layout->addStretch();
    layout->addWidget(m_date);
    layout->addStretch();
    for (PushButton *b : {m_left, m_right, m_zoomIn, m_zoomOut, m_mark})
        layout->addWidget(b);

    // Signals are connected to signals, so no slots are needed in between.
    connect(m_prevDay, &QPushButton::clicked, this, &OperatorToolwidget::select_prevday);
    connect(m_nextDay, &QPushButton::clicked, this, &OperatorToolwidget::select_nextday);
    connect(m_left, &QPushButton::clicked, this, &OperatorToolwidget::left_axis);
    connect(m_right, &QPushButton::clicked, this, &OperatorToolwidget::right_axis);
    connect(m_zoomIn, &QPushButton::clicked, this, &OperatorToolwidget::zoomin_axis);
    connect(m_zoomOut, &QPushButton::clicked, this, &OperatorToolwidget::zoomout_axis);
    connect(m_mark, &QPushButton::clicked, this, &OperatorToolwidget::mark_axis);
}

PushButton *OperatorToolwidget::pictureButton(const QString &picture, const QString &tip)
{
    // The toolbar is the parent and so owns the button; the caller only has to place it in the
    // layout.
    auto *button = new PushButton(this);
    button->setPicName(picture);
    button->setToolTip(tip);
    return button;
}
