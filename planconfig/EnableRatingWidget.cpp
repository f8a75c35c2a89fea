/*
 * Lays out the level list, the enable box, the legend chips and the week editor, and passes the
 * operator's choices to EventPlanManage. The constructor reads a stored plan's level and enabled
 * state when the edit mode is 2; the week editor does the same for the schedule on its own. The
 * level and the enable box reach the plan only in finishSlot, which saves the page and then emits
 * finish(). Cancel and Previous write nothing and only emit their signals, Cancel after a
 * question.
 */
#include "EnableRatingWidget.h"

#include "DisarmSetWidget.h"
#include "EnableRatingLabel.h"
#include "EventPlanManage.h"
#include "PlanConfigStyle.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

EnableRatingWidget::EnableRatingWidget(QWidget *parent)
    : QWidget(parent)
    , m_level(new QComboBox(this))
    , m_enable(new QCheckBox(tr("Enable Plan"), this))
    , m_week(new DisarmSetWidget(this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_previous(new QPushButton(tr("Previous"), this))
    , m_confirm(new QPushButton(tr("Confirm"), this))
{
    // The index is the stored level: 0 the most urgent.
    const QStringList levels = {tr("Alarm"), tr("Important"), tr("Normal"), tr("Notification")};
    // Paired with the levels by index, so a new or moved level needs its colour at the same place.
    const QStringList colours = {QStringLiteral("#fc2b00"), QStringLiteral("#fc7701"), QStringLiteral("#fcc003"),
                                 QStringLiteral("#63c324")};
    m_level->setFixedSize(160, 25);
    m_level->addItems(levels);
    // A new plan starts as Notification, the least urgent; a stored level replaces it further
    // down.
    m_level->setCurrentIndex(3);
    m_level->setStyleSheet(QStringLiteral(
        "QComboBox{border-style:solid;border-width:1px;border-color:lightgray;background-color:white;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}QComboBox::drop-down{border:0px;}"));
    // Grows to its text.
    m_enable->setFixedHeight(25);
    m_enable->setMinimumWidth(90);
    m_enable->setStyleSheet(QLatin1String(PlanConfigStyle::checkBox()));
    // The chips take their captions from the same list as the combo box, so the legend and the
    // choices cannot differ.
    for (int i = 0; i < levels.size(); ++i) {
        auto *chip = new EnableRatingLabel(colours[i], levels[i], this);
        // 60 x 60, wider where its caption needs it.
        chip->setFixedHeight(60);
        chip->setMinimumWidth(60);
        m_chips << chip;
    }
    for (QPushButton *button : {m_cancel, m_previous, m_confirm}) {
        // 65 x 23, wider where the text needs it.
        button->setFixedHeight(23);
        button->setStyleSheet(QLatin1String(PlanConfigStyle::borderButton()));
        TextWidth::leastWidth(button, 65);
    }

    auto *levelRow = new QHBoxLayout;
    levelRow->setSpacing(2);
    levelRow->addWidget(m_level);
    levelRow->addStretch();
    auto *enableRow = new QHBoxLayout;
    enableRow->addWidget(m_enable);
    enableRow->addStretch();
    auto *choices = new QVBoxLayout;
    choices->setSpacing(15);
    choices->addLayout(levelRow);
    choices->addLayout(enableRow);

    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(0, 15, 40, 0);
    top->addLayout(choices);
    top->addStretch();
    // The gap goes between chips only; the stretch before them pushes the legend to the right.
    for (int i = 0; i < m_chips.size(); ++i) {
        if (i > 0)
            top->addSpacing(30);
        top->addWidget(m_chips[i]);
    }

    auto *week = new QHBoxLayout;
    week->setContentsMargins(40, 0, 50, 0);
    week->addWidget(m_week);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_confirm);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(top);
    layout->addLayout(week);
    layout->addLayout(buttons);

    EventPlanManage *plans = EventPlanManage::instance();
    // This has to follow addItems, since an empty list has no index to select.
    if (plans->editMode() == 2) {
        m_level->setCurrentIndex(plans->editLevel());
        m_enable->setChecked(plans->editActive());
    }

    connect(m_cancel, &QPushButton::clicked, this, &EnableRatingWidget::cancelSlot);
    connect(m_previous, &QPushButton::clicked, this, &EnableRatingWidget::preStepSlot);
    connect(m_confirm, &QPushButton::clicked, this, &EnableRatingWidget::finishSlot);
}

void EnableRatingWidget::cancelSlot()
{
    // Every answer other than No cancels.
    if (ZMessageBox::showMessage(tr("Are you sure to cancel?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::No)
        emit cancel();
}

void EnableRatingWidget::preStepSlot()
{
    // The plan stays untouched; the level and the enable box keep their state in the widgets.
    emit preStep();
}

void EnableRatingWidget::finishSlot()
{
    // The writes come before finish(), because the wizard stores the plan on that signal and would
    // otherwise store the old values.
    m_week->saveSchedule();
    EventPlanManage *plans = EventPlanManage::instance();
    plans->setEditActive(m_enable->isChecked());
    // A stored level outside the list leaves the list empty: it stays as stored
    // unless the operator picks one.
    if (m_level->currentIndex() >= 0)
        plans->setEditLevel(m_level->currentIndex());
    emit finish();
}

void EnableRatingWidget::paintEvent(QPaintEvent *)
{
    // The page paints its own white ground, and the child widgets draw over it.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#ffffff")));
}
