#pragma once

#include "NvdNodeBlocks.h"
#include "NvdNodeDBInfo.h"

#include <QWidget>

class QPushButton;

// The Operator cell of a node row: modify, link and unlink buttons (each row
// shows the ones it offers), the node as the master found it, its node id
// and, for a managed node, its stored record.
class NVDOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NVDOperatorWidget(QWidget *parent = nullptr);
    ~NVDOperatorWidget() override;

    QPushButton *modifyButton() const { return m_modify; }
    QPushButton *linkButton() const { return m_link; }
    QPushButton *unlinkButton() const { return m_unlink; }

    NVD_ONLINE_NODE &onlineNode() { return m_onlineNode; }
    const NVD_ONLINE_NODE &onlineNode() const { return m_onlineNode; }
    QString getNodeId() const { return m_nodeId; }
    void setNodeId(const QString &id) { m_nodeId = id; }
    bool hasNodeRecord() const { return m_hasRecord; }
    const NvdNodeDBInfo &nodeRecord() const { return m_record; }
    void setNodeRecord(const NvdNodeDBInfo &record);

signals:
    void signalModify();
    void signalLink();
    void signalUnlink();

private:
    QPushButton *m_modify;
    QPushButton *m_link;
    QPushButton *m_unlink;
    NVD_ONLINE_NODE m_onlineNode;
    QString m_nodeId;
    NvdNodeDBInfo m_record;
    bool m_hasRecord = false;
};
