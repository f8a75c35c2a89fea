/*
 * Shows one TV wall as a card with name, miniature, enable box and two buttons, or serves as the
 * empty card that adds a wall. Which of the two it is depends on the window count, which the mouse
 * handlers test. User actions check the resource right, write to the TV-wall store and then emit a
 * signal. Enabling and deleting report through the common object, on which the card list rebuilds;
 * adding and modifying share one signal without arguments, so the edit mode in the store tells
 * them apart.
 */
#include "SplitViewWidget.h"

#include "CCommon.h"
#include "PictureButton.h"
#include "PlanViewIconWidget.h"
#include "TvWallDBInfo.h"
#include "TvWallManage.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

SplitViewWidget::SplitViewWidget(QWidget *parent)
    : QWidget(parent)
    , m_deleteButton(pictureButton(this, QStringLiteral(":/planConfig/del"), QSize(21, 14), QString(), QString(),
                                   QStringLiteral("border-top-right-radius:3px; border-bottom-right-radius:3px;")))
    , m_modifyButton(pictureButton(this, QStringLiteral(":/planConfig/modify"), QSize(21, 14), QString(), QString(),
                                   QStringLiteral("border-top-left-radius:3px; border-bottom-left-radius:3px;")))
    , m_enableBox(new QCheckBox(this))
    , m_nameLabel(new QLabel(this))
    , m_miniature(new PlanViewIconWidget(this))
{
    setFixedSize(160, 165);
    m_enableBox->setFixedSize(80, 25);
    m_enableBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{ width:14px; height:14px; }"
                                              "QCheckBox::indicator:unchecked{ image:url(:/common/checkbox); }"
                                              "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"));
    // The name takes the card's width; one longer than that is elided, and
    // shown whole in its tip.
    m_nameLabel->setFixedHeight(25);
    // Keeps a name that contains markup from being rendered as rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    // The label gets its final width only when the layout runs, after the name may already have
    // been set; the filter then elides the name again.
    m_nameLabel->installEventFilter(this);
    m_miniature->setFixedSize(142, 97);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_nameLabel, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    // Without spacing the two buttons touch; modify is rounded on its left and delete on its
    // right, so they look like one control.
    bottom->setSpacing(0);
    bottom->addWidget(m_enableBox);
    bottom->addStretch();
    bottom->addWidget(m_modifyButton);
    bottom->addWidget(m_deleteButton);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_miniature, 0, Qt::AlignCenter);
    layout->addLayout(bottom);

    connect(m_enableBox, &QCheckBox::clicked, this, &SplitViewWidget::onSlotEnableClicked);
    connect(m_modifyButton, &QPushButton::clicked, this, &SplitViewWidget::onSlotModifyClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &SplitViewWidget::onSlotDeleteClicked);
    // TV walls are resources (0x100).
    for (QWidget *control : std::initializer_list<QWidget *>{m_enableBox, m_modifyButton, m_deleteButton})
        UserRights::enableWith(control, UserRights::kResources);
    if (CCommon *common = CCommon::instance())
        connect(this, &SplitViewWidget::signalTvWallEnable, common, &CCommon::signalTvWallEnable);
}

void SplitViewWidget::showName()
{
    // Elides from the full name in m_name and not from the label's text, so a label that grows
    // gets the cut part back.
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(m_name, Qt::ElideRight, m_nameLabel->width()));
}

bool SplitViewWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nameLabel && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showName();
    // The event is only observed: the label still handles its own resize or font change.
    return QWidget::eventFilter(watched, event);
}

// Nothing in this class shows these controls again, so a card that has hidden them stays without
// them.
void SplitViewWidget::hideControls()
{
    m_nameLabel->hide();
    m_enableBox->hide();
    m_modifyButton->hide();
    m_deleteButton->hide();
}

void SplitViewWidget::makeAddCard()
{
    // This value is what makes a press on the card count; a wall's card ignores clicks on its
    // body.
    m_windowCount = kAddCard;
    m_miniature->setWindowNumber(kAddCard);
    hideControls();
}

void SplitViewWidget::setWall(int id, const QString &name, int tvsize, int rows, int cols, int active)
{
    m_name = name;
    showName();
    m_nameLabel->setToolTip(name);
    m_miniature->setWindowNumber(tvsize);
    m_windowCount = tvsize;
    if (m_windowCount == kAddCard)
        hideControls();
    m_miniature->setRowCol(rows, cols);
    // The count ends up as rows times columns, 6 for a wall of 2 by 3, and replaces the size
    // stored above.
    m_windowCount = rows * cols;
    if (m_windowCount == kAddCard)
        hideControls();
    m_wallId = id;
    TvWallDBInfo wall;
    QList<VirtualScreenDBInfo> screens;
    if (TvWallManage *walls = TvWallManage::instance()) {
        walls->getTvWallById(id, &wall);
        walls->getVirtualScreenList(id, screens);
    }
    // The miniature's screens are laid over the grid read from the store, not over the rows and
    // columns passed in.
    m_miniature->setTvWall(wall.row, wall.col, screens);
    // setChecked() does not emit clicked, so filling the card does not write the state back to the
    // store. A value other than 0 and 1 unchecks the box and leaves its text alone.
    if (active == 1) {
        m_enableBox->setChecked(true);
        m_enableBox->setText(tr("enable"));
    } else if (active == 0) {
        m_enableBox->setChecked(false);
        m_enableBox->setText(tr("disable"));
    } else {
        m_enableBox->setChecked(false);
    }
}

void SplitViewWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_windowCount == kAddCard && event->button() == Qt::LeftButton)
        m_pressed = true;
}

void SplitViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_pressed && event->button() == Qt::LeftButton) {
        // Reset before the right is checked, so a refused click leaves no press behind for the
        // next release.
        m_pressed = false;
        if (!UserRights::check(UserRights::kResources))
            return;
        // The mode has to be set before the signal: a directly connected receiver runs inside the
        // emit and would otherwise find the previous mode.
        if (TvWallManage *store = TvWallManage::instance())
            store->setEditMode(TvWallManage::AddingWall);
        emit signalclicked();
    }
}

// Each handler ends with its signal: the card list rebuilds on it and
// destroys this card, so nothing may touch the card afterwards.
void SplitViewWidget::onSlotEnableClicked(bool checked)
{
    if (!UserRights::check(UserRights::kResources)) {
        // The click has already toggled the box, so a refusal turns it back; this does not emit
        // clicked and so does not re-enter the handler.
        m_enableBox->setChecked(!checked);
        return;
    }
    m_enableBox->setText(checked ? tr("enable") : tr("disable"));
    if (TvWallManage *store = TvWallManage::instance())
        store->setTvWallActive(checked, m_wallId);
    emit signalTvWallEnable();
}

void SplitViewWidget::onSlotModifyClicked()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (TvWallManage *store = TvWallManage::instance()) {
        store->setEditMode(TvWallManage::ModifyingWall);
        // The wall's id goes to the store because the signal carries none; like the mode, it has
        // to be there before the emit.
        store->setCurrentData(m_wallId);
    }
    emit signalclicked();
}

void SplitViewWidget::onSlotDeleteClicked()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (ZMessageBox::showMessage(tr("Delete the TvWall?"), ZMessageBox::Yes | ZMessageBox::No, QString(), 0)
        != ZMessageBox::Yes)
        return;
    TvWallManage *store = TvWallManage::instance();
    // A missing store is reported like a failed deletion. No signal follows, so the card stays in
    // the list.
    if (!store || !store->deleteTvWall(m_wallId, true)) {
        ZMessageBox::showMessage(tr("Failed to delete the TV wall!"), ZMessageBox::Ok);
        return;
    }
    // Plan views and channel binds are reloaded before the signal, so that its receivers do not
    // work with those from before the deletion.
    if (CCommon *common = CCommon::instance()) {
        common->ReloadPlanViews();
        common->ReloadChannelBinds();
    }
    emit signalTvWallEnable();
}
