/*
 * Runs the two steps of the wall wizard around one layout editor. The constructor fills the editor
 * from the TvWallManage edit state, either with the stored wall and its bindings or with an empty
 * 2 x 2 wall. Next leads from binding to joining once the store holds a binding, and Previous
 * leads back; both switch the editor's operate mode together with the visible buttons and the
 * tree. Finish writes the grid size into the store. Each button reports through signalclicked
 * after its own work, so a receiver finds the new state in place.
 */
#include "TvWallSteps.h"

#include "CDevManager.h"
#include "DecodingDBInfo.h"
#include "DecodingTree.h"
#include "DeviceDBInfo.h"
#include "DeviceModels.h"
#include "StoreText.h"
#include "TvWallDBInfo.h"
#include "TvWallManage.h"
#include "TvWallRichScreen.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fixed size keeps the row even whatever the length of a translated caption; a longer caption
// does not widen its button.
QPushButton *stepButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(72, 24);
    button->setStyleSheet(QStringLiteral("QPushButton{ border:1px solid lightgray; background-color:white; }"
                                         "QPushButton:hover{ border:1px solid lightgreen; }"
                                         "QPushButton:pressed{ border:1px solid blue; }"));
    return button;
}

// The cell text of a stored binding: the decoder's name and its output.
QString storedBindingText(const DecodingDBInfo &d)
{
    DeviceDBInfo device;
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(d.deviceid, &device);
    // Device styles are compared by prefix, so a style that continues after the constant is
    // matched too.
    if (device.devstyle.startsWith(DeviceModels::kXdr4410))
        return device.name + QLatin1Char('/') + storeText(d.decodeid);
    // The stored channel counts from 0 and the text from 1, so channel 0 is shown as 1, as in
    // TvWallSmallScreen::boundText.
    if (device.devstyle.startsWith(DeviceModels::kQvNvd5520))
        return device.name + QLatin1Char('/') + QString::number(d.channel + 1);
    return device.name;
}

} // namespace

TvWallSteps::TvWallSteps(QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_workRow(new QHBoxLayout)
    , m_buttonRow(new QHBoxLayout)
    , m_editor(new TvWallRichScreen(this))
    , m_tree(new DecodingTree(this))
    , m_previous(stepButton(tr("Previous"), this))
    , m_next(stepButton(tr("Next"), this))
    , m_finish(stepButton(tr("Finish"), this))
    , m_cancel(stepButton(tr("Cancel"), this))
{
    m_mainLayout->setContentsMargins(20, 20, 20, 20);
    m_mainLayout->setSpacing(20);
    m_workRow->setContentsMargins(0, 0, 0, 0);
    m_workRow->setSpacing(6);
    m_tree->setFixedWidth(200);
    // The editor takes all the width the tree's fixed 200 pixels leave, and the whole row once the
    // tree is hidden in step 2.
    m_workRow->addWidget(m_editor, 1);
    m_workRow->addWidget(m_tree);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(10);
    m_buttonRow->addStretch();
    for (QPushButton *button : {m_previous, m_next, m_finish, m_cancel})
        m_buttonRow->addWidget(button);
    m_mainLayout->addLayout(m_workRow, 1);
    m_mainLayout->addLayout(m_buttonRow);

    connect(m_previous, &QPushButton::clicked, this, &TvWallSteps::onSlotPreviousFunc);
    connect(m_next, &QPushButton::clicked, this, &TvWallSteps::onSlotNextFunc);
    connect(m_finish, &QPushButton::clicked, this, &TvWallSteps::onSlotFinishFunc);
    // Finish stores the wall: resource management.
    UserRights::enableWith(m_finish, UserRights::kResources);
    // Cancel changes nothing on the page or in the store; it only passes its index on.
    connect(m_cancel, &QPushButton::clicked, this, [this]() { emit signalclicked(3); });
    connect(m_tree, &DecodingTree::signalSelectScreen, m_editor, &TvWallRichScreen::onSlotSelectScreen);

    m_previous->hide();
    m_finish->hide();
    loadEditedWall();
}

// Does nothing unless the store is modifying or adding a wall, so the edit mode has to be set
// before this page is constructed.
void TvWallSteps::loadEditedWall()
{
    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    if (store->getEditMode() == TvWallManage::ModifyingWall) {
        TvWallDBInfo wall;
        store->getCurrentTvWall(wall);
        m_editor->setTvWall(wall);
        // The split creates the cells, so it has to come before the loop that addresses them by
        // screen number.
        m_editor->setSplit(wall.row, wall.col);
        QList<DecodingDBInfo> bindings;
        store->getCurrentDecodingList(bindings);
        for (const DecodingDBInfo &d : qAsConst(bindings)) {
            // The text goes in before the binding because a cell's setDecodeData puts a waiting
            // text on a master and leaves the label of a stand-alone decoder as it is. The other
            // way round, the waiting text would be overwritten.
            m_editor->setScreenText(d.screen, storedBindingText(d));
            m_editor->setScreenDecoding(d.screen, d);
        }
    } else if (store->getEditMode() == TvWallManage::AddingWall) {
        TvWallDBInfo wall;
        wall.id = store->newTvWallId();
        // A new wall starts from an empty edit state, whatever an earlier
        // wizard left there.
        store->setCurrentData(wall.id);
        m_editor->setTvWall(wall);
        m_editor->setSplit(2, 2);
        store->removeCurrentDecoding(0);
    }
}

// In step 1 only the signal is sent. From step 2 the page is back in binding mode by the time the
// signal arrives, and step() already returns 1.
void TvWallSteps::onSlotPreviousFunc()
{
    if (m_step == 2) {
        m_step = 1;
        m_previous->hide();
        m_next->show();
        m_finish->hide();
        m_tree->show();
        m_editor->showSplitBar(true);
        m_editor->setOperateMode(0);
    }
    emit signalclicked(0);
}

void TvWallSteps::onSlotNextFunc()
{
    if (m_step == 1) {
        QList<DecodingDBInfo> bindings;
        TvWallManage *store = TvWallManage::instance();
        // The bindings are counted in the store, not in the cells. With none, the page stays in
        // step 1 and no signal is sent.
        if (!store || store->getCurrentDecodingList(bindings) == 0) {
            ZMessageBox::showMessage(tr("no decode!"), ZMessageBox::Ok, QString(), 0);
            return;
        }
        m_step = 2;
        m_previous->show();
        m_next->hide();
        m_finish->show();
        m_editor->showSplitBar(false);
        // Leaving mode 0 also ends the cells' output checks:
        // TvWallSmallScreen::onSlotRefreshDecoderStatus returns early in any other mode.
        m_editor->setOperateMode(1);
        m_tree->hide();
        m_tree->onSlotPositionNodeFunc(false);
    }
    emit signalclicked(1);
}

void TvWallSteps::onSlotFinishFunc()
{
    int rows = 0;
    int cols = 0;
    const int cells = m_editor->getSplit(&rows, &cols);
    // The size has to be in the store before the signal, because TvWallWizard::onSlotFinishFunc
    // drops bindings whose screen number lies beyond the wall's size.
    if (TvWallManage *store = TvWallManage::instance())
        store->setCurrentSize(cells, rows, cols);
    emit signalclicked(2);
}
