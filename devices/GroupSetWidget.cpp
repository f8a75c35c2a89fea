/*
 * Edits one group in a dialog that is reused. setMode clears it, then loads the name and channels
 * of an existing group or proposes a name for a new one; okSlot checks the name, gathers the
 * channels from the table and hands the whole group to CDevManager. m_mode and m_groupId, set by
 * setMode, decide there whether a group is added or changed. A refused name or a failed save
 * leaves the dialog open with its input.
 */
#include "GroupSetWidget.h"

#include "CDevManager.h"
#include "ChannelTableManageWidget.h"
#include "CSearchTree.h"
#include "FramelessDrag.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kButtonStyle =
    "QPushButton{background-color:white;border:1px solid lightgray;}"
    "QPushButton:hover{background-color:lightgreen;}"
    "QPushButton:pressed{background-color:#0682ec;}";
} // namespace

GroupSetWidget::GroupSetWidget(QWidget *parent)
    : ShadowPop(parent, true)
    , m_nameEdit(new QLineEdit(this))
    , m_sourceTree(new CSearchTree(this))
    , m_table(new ChannelTableManageWidget(this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setFixedSize(665, 500);
    setTitle(tr("Group Set"));
    m_nameEdit->setObjectName(QStringLiteral("groupName"));
    m_sourceTree->setObjectName(QStringLiteral("sourceTree"));
    m_table->setObjectName(QStringLiteral("channelTable"));
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_cancelButton->setObjectName(QStringLiteral("cancel"));

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    auto *nameLabel = new QLabel(tr("Group name: "), this);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameLabel->setFont(arial);
    nameLabel->setMinimumSize(35, 23);
    nameLabel->setStyleSheet(QStringLiteral("background-color:white;"));
    m_nameEdit->setFixedSize(160, 22);
    m_nameEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameEdit->setStyleSheet(QStringLiteral("background-color:white;border:1px solid lightgray;"));
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(8, 0, 8, 0);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameEdit);
    nameRow->addStretch();

    m_sourceTree->setFixedWidth(170);
    m_sourceTree->setStyleSheet(QStringLiteral("background-color:#EEF2F8;"));
    m_sourceTree->setDragEnabled(true);
    auto *channelRow = new QHBoxLayout;
    channelRow->setContentsMargins(8, 0, 8, 8);
    channelRow->addWidget(m_sourceTree);
    channelRow->addWidget(m_table);

    for (QPushButton *button : {m_okButton, m_cancelButton}) {
        button->setFixedSize(90, 23);
        button->setStyleSheet(QLatin1String(kButtonStyle));
    }
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(8, 0, 20, 12);
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 54, 5, 5);
    layout->addLayout(nameRow);
    layout->addLayout(channelRow);
    layout->addLayout(buttonRow);

    // A double click adds what a drop would.
    connect(m_sourceTree, &CSearchTree::signalLeftDoubleClick, m_table, &ChannelTableManageWidget::addNode);
    connect(m_okButton, &QPushButton::clicked, this, &GroupSetWidget::okSlot);
    setMainButton(m_okButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &GroupSetWidget::cancelSlot);
}

void GroupSetWidget::reset()
{
    m_groupId = 0;
    m_mode = AddMode;
    m_table->clear();
    m_nameEdit->clear();
    // The constructor does not set the tree's show type; the first setMode does so through here.
    m_sourceTree->setShowType(DeviceTreeShow::DevicesWithChannels);
}

void GroupSetWidget::setMode(int mode, int groupId)
{
    // Must come first: reset puts back AddMode and group 0, which would overwrite the values
    // stored below.
    reset();
    m_mode = mode;
    m_groupId = groupId;
    CDevManager *devices = CDevManager::instance();
    // Without a device manager the fields stay empty, though the mode and id are already set.
    if (!devices)
        return;
    if (mode == AddMode) {
        // One more than the number of groups, so six groups propose Group_7. It is only a
        // proposal: okSlot still refuses it if a group has that name.
        m_nameEdit->setText(tr("Group_") + QString::number(devices->GetGroupMap().size() + 1));
        m_table->setGroup(groupId, {});
    } else if (mode == ModifyMode) {
        GroupDBInfo group;
        devices->GetGroup(groupId, &group);
        m_nameEdit->setText(group.name);
        m_table->setGroup(groupId, group.channelMap);
    }
    // The name is chosen whole: a typed name replaces the proposed one
    // instead of running on after it ("Group_7North Wing").
    m_nameEdit->selectAll();
    m_nameEdit->setFocus();
}

void GroupSetWidget::okSlot()
{
    CDevManager *devices = CDevManager::instance();
    // Without a device manager OK does nothing and the dialog stays open.
    if (!devices)
        return;
    const QString name = m_nameEdit->text();
    if (name.isEmpty()) {
        ZMessageBox::showMessage(this, tr("The group name is empty!"), ZMessageBox::Ok, tr("Empty name!"));
        return;
    }
    const QMap<int, GroupDBInfo> groups = devices->GetGroupMap();
    // Names are compared exactly, so Gate and gate count as different.
    for (const GroupDBInfo &group : groups) {
        if (group.name != name)
            continue;
        // A group being modified may keep its own name; in AddMode a match is a repeat whatever
        // its id.
        if (m_mode == ModifyMode && group.groupId == m_groupId)
            break;
        ZMessageBox::showMessage(this, tr("The group name is repeated!"), ZMessageBox::Ok);
        return;
    }

    GroupDBInfo group;
    // The id comes from setMode in both modes: the one reserved for the new group when adding, the
    // existing one when modifying. The group is built afresh, so a field not set here goes out
    // with GroupDBInfo's default.
    group.groupId = m_groupId;
    group.name = name;
    group.myGroup = 0;
    m_table->getChannels(group.channelMap);
    const bool saved = m_mode == AddMode ? devices->AddGroup(group) : devices->ModifyGroup(group);
    // The operator's group must not vanish with a closing editor.
    if (!saved) {
        ZMessageBox::showMessage(this, tr("Failed to save the group!"), ZMessageBox::Ok);
        return;
    }
    hideAndReset();
}

void GroupSetWidget::cancelSlot()
{
    hideAndReset();
}

void GroupSetWidget::hideAndReset()
{
    // Hidden first, so the clearing is not seen. The reset also returns the mode to AddMode and
    // the group id to 0.
    hide();
    reset();
}

// --- moving the frameless dialog --------------------------------------------------

void GroupSetWidget::paintEvent(QPaintEvent *event)
{
    ShadowPop::paintEvent(event);
}
