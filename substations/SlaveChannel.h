#pragma once

#include <QList>
#include <QWidget>

class CSearchTree;
class QPushButton;
class SlaveDraft;
class SlaveSetChannelTable;

// The wizard's channel page: the device tree with check boxes, ">" and "<",
// and the list of chosen channels, kept in step with the tree by hand.
class SlaveChannel : public QWidget
{
    Q_OBJECT
public:
    // A modified sub-station's links start ticked.
    explicit SlaveChannel(const SlaveDraft &draft, QWidget *parent = nullptr);
    ~SlaveChannel() override;

    CSearchTree *tree() const { return m_tree; }
    SlaveSetChannelTable *panel() const { return m_panel; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

public slots:
    // ">": the list becomes the channels ticked in the tree.
    void onAddChannels();
    // Unticks these channels everywhere in the tree.
    void onResetChannel(QList<int> &keys);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CSearchTree *m_tree;
    QPushButton *m_add;
    QPushButton *m_remove;
    SlaveSetChannelTable *m_panel;
};
