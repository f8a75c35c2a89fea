#pragma once

#include "KeyboardKeeper.h"
#include "NvdNodeBlocks.h"
#include "NvdNodeDBInfo.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QTimer>

class BusyWidget;
class NVDEditWidget;
class NVDOperatorWidget;
class QLabel;
class QPushButton;
class QTableWidget;
class ShadowMargin;
struct NVD_LINK_PARAM;

// The node dialog of a decoder master: the nodes it finds that no master
// manages yet (online), and the nodes linked to it (managed, kept in the
// device store). Linking, unlinking and editing a node tell the master
// through command 1005; its node-state list keeps the managed table in step.
class NVDConfigWidget : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kOnlineCapacity = 200;
    static constexpr int kReconcileDelayMs = 200;
    static constexpr int kRelinkDelayMs = 2000;

    enum ManagedColumn { ColId, ColIp, ColPort, ColUser, ColPass, ColStatus, ColOperator };

    explicit NVDConfigWidget(QWidget *parent = nullptr);
    ~NVDConfigWidget() override;

    void setMasterDevice(int deviceId);
    int masterDevice() const { return m_masterId; }

    // The status text of a node state (1006) and of a failed link (1005).
    static QString stateText(int state);
    static QString linkResultText(int result);

    QTableWidget *onlineTable() const { return m_onlineTable; }
    QTableWidget *managedTable() const { return m_managedTable; }
    QPushButton *refreshButton() const { return m_refreshButton; }
    QPushButton *accountButton() const { return m_accountButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    BusyWidget *busyWidget() const { return m_busyWidget; }
    NVDOperatorWidget *operatorCell(QTableWidget *table, int row) const;
    NVDEditWidget *editCell(int row, int column) const;
    // The relinks of saved rows wait here for the unlink to settle.
    QTimer *relinkTimer() { return &m_relinkTimer; }
    // Runs the reconciliation a moment after a node-state answer.
    QTimer *reconcileTimer() { return &m_reconcileTimer; }

public slots:
    void onSlotRelinkFunc();

private slots:
    void onSlotRefreshOnlineFunc();
    void onSlotNodeAccountFunc();
    void onSlotCloseConfigFunc();
    void onSlotRefreshNodeStatusFunc();
    void onSlotBusyTimeOutFunc();
    void onSlotClickedModifyFunc();
    void onSlotClickedLinkFunc();
    void onSlotClickedUnlinkFunc();
    void onSlotRowChangedFunc(const QModelIndex &index);
    void onSlotReceiveNoticeFunc(void *pMsg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reload();
    void clearTable(QTableWidget *table);
    void removeRow(QTableWidget *table, int row);
    static void renumber(QTableWidget *table);
    void addManagedRow(const NvdNodeDBInfo &rec);
    void addOnlineRow(NVD_ONLINE_NODE node);
    void fillOnlineTable(const NVD_ONLINE_NODE *nodes, int count);
    void storeNodeStates(const NVD_NODE_STATE_LIST &answer);
    void linkAnswer(const NVD_LINK_PARAM &link, int result, const QString &nodeId);
    void recountMasterOutputs();
    void saveManagedRow(int row);
    void setRowEditing(int row, bool editing);
    int rowOfSender(QTableWidget *table) const;
    void sendLink(const NvdNodeDBInfo &record);
    bool nodeAccount(QString *user, QString *password);

    QLabel *m_titleLabel;
    QPushButton *m_closeButton;
    QLabel *m_onlineLabel;
    QPushButton *m_refreshButton;
    QTableWidget *m_onlineTable;
    QLabel *m_managedLabel;
    QTableWidget *m_managedTable;
    QPushButton *m_accountButton;
    BusyWidget *m_busyWidget;
    bool m_busy = false;
    int m_masterId = 0;
    NVD_NODE_STATE_LIST *m_nodeStates;
    ShadowMargin *m_margin = nullptr;
    bool m_nodesChanged = false;
    int m_editingRow = -1;
    QTimer m_relinkTimer;
    QTimer m_reconcileTimer;
    QList<NvdNodeDBInfo> m_pendingLinks;
    KeyboardKeeper m_keyboard{this};
};
