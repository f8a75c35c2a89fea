/*
 * Builds and runs one card of the plan-view page, either a plan view's card or the add card.
 * Button clicks and double-clicks leave as signals that carry m_planviewId, and the receiver acts
 * on them; the card itself stores and deletes nothing. A change of the Enable box passes through
 * stateChangedSlot and on to CCommon. m_addCard decides which mouse action counts, and
 * m_settingState tells a change made through setEnableState from the operator's click.
 */
#include "PlanViewIcon.h"

#include "CCommon.h"
#include "CardPictureButton.h"
#include "PlanViewIconWidget.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *pictureButton(QWidget *parent, const QString &picture)
{
    auto *button = new CardPictureButton(picture, parent);
    button->setFixedSize(21, 14);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

PlanViewIcon::PlanViewIcon(QWidget *parent, int planviewId, const QString &name)
    : QWidget(parent)
    , m_planviewId(planviewId)
    , m_name(name)
    , m_font(QStringLiteral("Arial"))
    , m_layout(new QVBoxLayout(this))
    , m_nameLabel(new QLabel(name, this))
    , m_miniature(new PlanViewIconWidget(this))
    , m_enableBox(new QCheckBox(tr("Enable"), this))
    , m_modifyButton(pictureButton(this, QStringLiteral(":/planConfig/modify")))
    , m_deleteButton(pictureButton(this, QStringLiteral(":/planConfig/del")))
{
    // Closing the card deletes it, so a pointer kept elsewhere must be able to notice that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_font.setPixelSize(12);
    m_nameLabel->setFixedSize(180, 25);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setFont(m_font);
    m_nameLabel->setToolTip(name);
    m_enableBox->setFixedSize(80, 14);
    m_enableBox->setFont(m_font);
    // Checked before stateChanged is connected below, so building a card emits no
    // planviewCheckStateSignal.
    m_enableBox->setChecked(true);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_enableBox);
    row->addStretch();
    row->addWidget(m_modifyButton);
    row->addWidget(m_deleteButton);

    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(5);
    m_layout->addWidget(m_nameLabel);
    m_layout->addWidget(m_miniature, 1);
    m_layout->addLayout(row);

    connect(m_modifyButton, &QPushButton::clicked, this, &PlanViewIcon::modifySlot);
    connect(m_deleteButton, &QPushButton::clicked, this, &PlanViewIcon::delSlot);
    connect(m_enableBox, &QCheckBox::stateChanged, this, &PlanViewIcon::stateChangedSlot);
    connect(this, &PlanViewIcon::planviewCheckStateSignal, CCommon::instance(),
            &CCommon::planviewCheckStateSignal);
}

void PlanViewIcon::setName(const QString &name)
{
    m_name = name;
    m_nameLabel->setText(name);
    m_nameLabel->setToolTip(name);
}

void PlanViewIcon::setWindowNumber(int count)
{
    m_miniature->setWindowNumber(count);
    if (count == PlanViewIconWidget::kAddPlaceholder)
        makeAddCard();
}

// One way: nothing here shows the hidden parts again. Of the fixed 180 by 185 pixels the margins
// leave 180-10-10 = 160 by 185-40-25 = 120 for the miniature.
void PlanViewIcon::makeAddCard()
{
    setFixedSize(180, 185);
    m_planviewId = 0;
    m_addCard = 1;
    m_nameLabel->hide();
    m_enableBox->hide();
    m_modifyButton->hide();
    m_deleteButton->hide();
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(10, 40, 10, 25);
}

// Passes the card's own id along, so the id must be set before this call; the other overload is
// handed the split itself.
void PlanViewIcon::setCustomSplit(int cuspid)
{
    m_miniature->setCustomSplit(m_planviewId, cuspid);
}

void PlanViewIcon::setCustomSplit(int cuspid, const WndSplit &split)
{
    m_miniature->setCustomSplit(cuspid, split);
}

void PlanViewIcon::setEnableState(bool enabled)
{
    // The flag only lifts the rights check in stateChangedSlot; a real change of the box still
    // emits planviewCheckStateSignal. The text is set here as well because stateChanged stays
    // silent when the box already has the wanted state.
    m_settingState = true;
    if (enabled) {
        m_enableBox->setChecked(true);
        m_enableBox->setText(tr("Enable"));
    } else {
        m_enableBox->setText(tr("Disenable"));
        m_enableBox->setChecked(false);
    }
    m_settingState = false;
}

void PlanViewIcon::setWritable(bool writable)
{
    // The add card shows neither box nor buttons, so the whole widget is disabled, which also
    // stops its mouse presses.
    if (m_addCard == 1) {
        setEnabled(writable);
        return;
    }
    m_enableBox->setEnabled(writable);
    m_modifyButton->setEnabled(writable);
    m_deleteButton->setEnabled(writable);
}

void PlanViewIcon::modifySlot()
{
    emit modifyPlanView(m_planviewId);
}

void PlanViewIcon::delSlot()
{
    if (ZMessageBox::showMessage(tr("Delete the planview?"), ZMessageBox::Yes | ZMessageBox::No, QString())
        == ZMessageBox::Yes)
        emit delPlanView(m_planviewId);
}

void PlanViewIcon::stateChangedSlot(int state)
{
    // The operator's click is the write: the view tree stores it at once.
    if (!m_settingState && !UserRights::check(UserRights::kPlanConfig)) {
        // The box already holds the new state, so it goes back to the opposite one. Blocking its
        // signals keeps that step from entering this slot again and from reaching CCommon.
        const QSignalBlocker blocker(m_enableBox);
        m_enableBox->setCheckState(state == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    if (state == Qt::Unchecked)
        m_enableBox->setText(tr("Disenable"));
    else if (state == Qt::Checked)
        m_enableBox->setText(tr("Enable"));
    emit planviewCheckStateSignal(m_planviewId, state);
}

void PlanViewIcon::mousePressEvent(QMouseEvent *event)
{
    if (m_addCard == 1 && event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void PlanViewIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The enabled state of the modify button stands for the right that setWritable was given.
    if (m_addCard != 1 && event->button() == Qt::LeftButton && m_modifyButton->isEnabled())
        emit modifyPlanView(m_planviewId);
    QWidget::mouseDoubleClickEvent(event);
}
