/*
 * Frames the event-plan wizard with a title, a name and a description, and handles both ways the
 * editing can end. The edit mode held by EventPlanManage decides at construction whether stored
 * texts are loaded or a default name is made. The wizard pages and this widget share the edit plan
 * kept there; on finish the typed texts are merged into it, checked and saved. The owner learns of
 * the end through cancelNavigation or finishNavigation.
 */
#include "PlanEventWidget.h"

#include "CCommon.h"
#include "EventPlanManage.h"
#include "Label.h"
#include "PlanConfigOperationLog.h"
#include "PlanNavigationWidget.h"
#include "StoreText.h"
#include "TextWidth.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

PlanEventWidget::PlanEventWidget(QWidget *parent)
    : QWidget(parent)
    , m_title(new Label(tr("New Event Plan"), this))
    , m_name(new QLineEdit(this))
    , m_description(new QLineEdit(this))
    , m_wizard(nullptr)
{
    EventPlanManage *plans = EventPlanManage::instance();
    const bool modifying = plans->editMode() == 2;
    if (modifying)
        m_title->setCaption(tr("Modify Event Plan"));
    // Measured after the caption is final: a caption of 120 pixels gives a width of 130, one of 60
    // stays at the minimum of 100.
    m_title->setFixedSize(qMax(100, m_title->fontMetrics().horizontalAdvance(m_title->caption()) + 10), 20);
    m_title->setStyleSheet(QStringLiteral("color:#373738;background-color:#c0e7ff;border-style:solid;"
                                          "border-left-width:2px;border-left-color:#0682ec;"));
    auto *nameLabel = new QLabel(tr("*Plan Name:"), this);
    auto *descriptionLabel = new QLabel(tr("Description:"), this);
    for (QLabel *label : {nameLabel, descriptionLabel}) {
        TextWidth::fixSize(label, 80, 20);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    m_name->setFixedSize(151, 25);
    m_description->setFixedSize(316, 25);

    if (modifying) {
        EventPlanDBInfo plan;
        plans->copyEditPlan(plan);
        m_name->setText(storeText(plan.Name));
        m_description->setText(storeText(plan.Description));
    } else {
        // A new plan gets its id here, before the wizard is built; id 7 gives a default name
        // ending in 7.
        m_name->setText(tr("Null Name-") + QString::number(plans->ensureEditPlanId()));
    }
    // The pages read the plan being edited as they are built.
    m_wizard = new PlanNavigationWidget(this);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 10, 0, 25);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(0, 0, 0, 15);
    // Its own spacing: the page's layout has none, and a caption would run
    // into its field.
    fieldRow->setSpacing(6);
    fieldRow->addWidget(nameLabel);
    fieldRow->addWidget(m_name);
    fieldRow->addWidget(descriptionLabel);
    fieldRow->addWidget(m_description);
    fieldRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->addLayout(titleRow);
    layout->addLayout(fieldRow);
    layout->addWidget(m_wizard);

    connect(m_wizard, &PlanNavigationWidget::cancelNavigation, this, &PlanEventWidget::cancelNavigationSlot);
    connect(m_wizard, &PlanNavigationWidget::finishNavigation, this, &PlanEventWidget::finishNavigationSlot);
}

QString PlanEventWidget::title() const
{
    return m_title->caption();
}

// Drops the edit data and leaves modify mode before emitting, so a directly connected receiver
// already finds the editing ended, and a wizard built afterwards in mode 1 starts as a new plan.
void PlanEventWidget::cancelNavigationSlot()
{
    EventPlanManage *plans = EventPlanManage::instance();
    plans->clearEditData();
    plans->setEditMode(1);
    emit cancelNavigation();
}

void PlanEventWidget::finishNavigationSlot()
{
    // Without the right, the wizard stays open and the edit plan is left as it was.
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    // Taken as typed: a name of blanks is a name.
    const QString name = m_name->text();
    if (name.isEmpty()) {
        ZMessageBox::showMessage(tr("The Event Plan name is empty,\n please input again !"), ZMessageBox::Ok);
        return;
    }
    EventPlanManage *plans = EventPlanManage::instance();
    EventPlanDBInfo plan;
    // Starts from a copy so that what the pages stored is kept and only name and description are
    // replaced. The shared plan is written back only after the name check passes.
    plans->copyEditPlan(plan);
    setStoreText(plan.Name, name);
    setStoreText(plan.Description, m_description->text());
    // Two long names that differ only after the cut are stored alike.
    const QString stored = storeText(plan.Name);
    if (plans->isPlanNameUsed(stored, plans->editPlanId())) {
        ZMessageBox::showMessage(tr("Event Plan name already exists!"), ZMessageBox::Ok);
        return;
    }
    plans->setEditPlan(plan);

    // A store that refuses the plan has shown its error and kept the editing
    // data; the wizard stays open so that nothing typed is lost.
    const bool modify = plans->editMode() == 2;
    // The mode was read before saving, and the same value picks the log text afterwards. Zero
    // means the plan was stored.
    const int result = modify ? plans->saveModifiedPlan() : plans->saveNewPlan();
    if (result != 0)
        return;
    const QString user = CCommon::instance()->GetUserName();
    // The two-argument form of arg fills both places in one pass, so a %2 inside the user name is
    // not replaced by the plan name.
    PlanConfigOperationLog::write(modify ? tr("User %1 modify the eventplan config(%2)!").arg(user, stored)
                                : tr("User %1 add new eventplanconfig(%2)!").arg(user, stored));
    emit finishNavigation();
}

void PlanEventWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
