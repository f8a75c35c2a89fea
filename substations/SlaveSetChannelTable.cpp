/*
 * Keeps the chosen channels as rows of a table, whose keys are the only record of the choice held
 * here. The wizard reads them through channelKeys when it leaves the channel step. Both ways of
 * removing report the leaving keys through signalResetChannel first and delete the rows
 * afterwards.
 */
#include "SlaveSetChannelTable.h"

#include "CDevManager.h"
#include "SetChannelTable.h"
#include "SlaveDraft.h"
#include "SlaveStyle.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

SlaveSetChannelTable::SlaveSetChannelTable(const SlaveDraft &draft, QWidget *parent)
    : QWidget(parent)
    , m_list(new SetChannelTable(this))
    , m_remove(new QPushButton(tr("Remove"), this))
{
    auto *title = new QLabel(tr("Related Channel"), this);
    title->setStyleSheet(QStringLiteral("background-color:#ECF5FB"));
    title->setFixedSize(221, 25);
    title->setAlignment(Qt::AlignCenter);
    m_list->setFixedSize(221, 238);
    m_remove->setStyleSheet(QString::fromLatin1(SlaveStyle::kButton));
    TextWidth::fixSize(m_remove, 72, 24);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(title);
    layout->addWidget(m_list);
    layout->addStretch(2);
    auto *row = new QHBoxLayout;
    row->addStretch(18);
    row->addWidget(m_remove);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);

    connect(m_remove, &QPushButton::clicked, this, &SlaveSetChannelTable::onSlotRemoveChannel);

    // For a new sub-station the list starts empty.
    if (draft.isModifying()) {
        QList<ChannelDBInfo> channels;
        CDevManager *devices = CDevManager::instance();
        for (const SlaveLinkChannelDBInfo &link : draft.links()) {
            ChannelDBInfo channel;
            // A channel its device no longer has is left out, and so dropped at Done.
            if (devices->GetChannelByKey(link.ChannelId, &channel))
                channels.append(channel);
        }
        setChannels(channels);
    }
}

SlaveSetChannelTable::~SlaveSetChannelTable() = default;

void SlaveSetChannelTable::setChannels(const QList<ChannelDBInfo> &channels)
{
    m_list->setChannels(channels);
}

QList<int> SlaveSetChannelTable::channelKeys() const
{
    QList<int> keys;
    for (int row = 0; row < m_list->rowCount(); ++row)
        keys.append(m_list->keyAt(row));
    return keys;
}

void SlaveSetChannelTable::onSlotRemoveChannel()
{
    // Collected before the rows go, since the keys can be read only from them. The signal takes a
    // non-const reference, hence the named list.
    QList<int> keys = channelKeys();
    emit signalResetChannel(keys);
    m_list->setRowCount(0);
}

void SlaveSetChannelTable::onRemoveSelected()
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection need not come in row order, and the deletion below relies on ascending
    // numbers.
    std::sort(rows.begin(), rows.end());
    QList<int> keys;
    for (int row : qAsConst(rows))
        keys.append(m_list->keyAt(row));
    emit signalResetChannel(keys);
    // Deletes from the bottom up so that the row numbers still to come stay valid. With rows 1 and
    // 3 selected, 3 goes first; deleting 1 first would turn row 3 into row 2.
    for (int i = rows.size() - 1; i >= 0; --i)
        m_list->removeRow(rows[i]);
}

void SlaveSetChannelTable::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(200, 201, 204));
    // A one-pixel outline reaches one pixel past the rectangle's size, so without the -1 the right
    // and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
