/*
 * Moves channels between a checkable device tree and the list of chosen ones. The add button
 * replaces the list with what is ticked in the tree, while the remove button goes straight to the
 * list's own slot, whose signal comes back here with the keys to untick. The draft is only read,
 * to set the first ticks; this page writes nothing back to it.
 */
#include "SlaveChannel.h"

#include "CSearchTree.h"
#include "ChannelKey.h"
#include "SlaveDraft.h"
#include "SlaveSetChannelTable.h"
#include "SlaveStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

SlaveChannel::SlaveChannel(const SlaveDraft &draft, QWidget *parent)
    : QWidget(parent)
    , m_tree(new CSearchTree(this))
    , m_add(new QPushButton(QStringLiteral(">"), this))
    , m_remove(new QPushButton(QStringLiteral("<"), this))
    , m_panel(new SlaveSetChannelTable(draft, this))
{
    setStyleSheet(QString::fromLatin1(SlaveStyle::kButton));
    m_tree->setFixedWidth(223);
    m_tree->setCheckable(true, true);
    m_tree->setShowType(DeviceTreeShow::GroupsWithVideo);
    m_add->setFixedSize(24, 17);
    m_remove->setFixedSize(24, 17);
    m_panel->setFixedSize(223, 300);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(44, 0, 44, 0);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    layout->addWidget(m_panel);

    connect(m_add, &QPushButton::clicked, this, &SlaveChannel::onAddChannels);
    connect(m_remove, &QPushButton::clicked, m_panel, &SlaveSetChannelTable::onRemoveSelected);
    connect(m_panel, &SlaveSetChannelTable::signalResetChannel, this, &SlaveChannel::onResetChannel);

    if (draft.isModifying()) {
        for (const SlaveLinkChannelDBInfo &link : draft.links()) {
            int device = 0;
            int way = 0;
            int kind = 0;
            splitChannelKey(link.ChannelId, device, way, kind);
            // The tree reads a device ID of 0 or less as every channel.
            if (device > 0)
                m_tree->setChannelChecked(device, way, kind, true);
        }
    }
}

SlaveChannel::~SlaveChannel() = default;

void SlaveChannel::onAddChannels()
{
    QList<ChannelDBInfo> channels;
    m_tree->getCheckedChannels(channels, true);
    m_panel->setChannels(channels);
}

// The tree is addressed by device, channel and kind, so each key is split first. The keys are only
// read, and qAsConst keeps the loop from detaching the list.
void SlaveChannel::onResetChannel(QList<int> &keys)
{
    for (int key : qAsConst(keys)) {
        int device = 0;
        int way = 0;
        int kind = 0;
        splitChannelKey(key, device, way, kind);
        // The guard of the constructor again: without it such a key would untick every channel.
        if (device > 0)
            m_tree->setChannelChecked(device, way, kind, false);
    }
}

// The frame runs one pixel outside the tree on all four sides: a tree at x 44 and 223 wide gets
// its lines at x 43 and 267.
void SlaveChannel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(QStringLiteral("#cdcdcd")));
    p.drawRect(m_tree->geometry().adjusted(-1, -1, 0, 0));
}
