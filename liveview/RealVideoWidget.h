#pragma once

#include "CDevManager.h"
#include "PLAYDATA.h"
#include "TreeNodeData.h"

#include <QFont>
#include <QMap>
#include <QWidget>

class CSearchTree;
class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;
class SearchButton;
class ViewWidget;

// The "Video" tab beside a live page's grid: the channel groups ("point") or
// the saved plan views ("view", with a search line). It holds no video: a
// double click asks the grid to play a channel, a click selects the window
// that shows it, and the context menu switches that window's stream, opens the
// device's own configuration or the PTZ-link dialog.
class RealVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RealVideoWidget(QWidget *parent = nullptr);
    ~RealVideoWidget() override;

    // The device tree stays empty until the page gives its number.
    void setPageIndex(int page);

    int viewMode() const { return m_viewMode; }
    CSearchTree *deviceTree() const { return m_tree; }
    ViewWidget *viewList() const { return m_viewList; }
    QLineEdit *searchLine() const { return m_searchLine; }
    SearchButton *searchButton() const { return m_searchButton; }
    QRadioButton *viewButton() const { return m_viewButton; }
    QRadioButton *pointButton() const { return m_pointButton; }
    QMenu *contextMenu() const { return m_menu; }
    QAction *streamAction() const { return m_streamAction; }
    QAction *configAction() const { return m_configAction; }
    // Null unless "system/enablePtzLink" was 1 when the panel was made.
    QAction *ptzLinkAction() const { return m_ptzLinkAction; }

signals:
    void play(PLAYDATA data);
    void planviewDoubleClicked(QString text);
    void currentSelectPlanviewId(int id);
    // streamOut, when given, receives the stream type of the window that
    // shows the channel, or stays -1 when none does.
    void selectChannel(int groupId, int devId, int wayNum, int *streamOut);
    void rightKeyPlay(PLAYDATA data);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

public slots:
    // The grid reports a press on a playing window: its channel becomes the
    // tree's current item.
    void slotWasWndPlay(PLAYDATA data);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private slots:
    void showView();
    void showDeviceTree();
    void viewSearchSlot(bool search);
    void slotTreeItemSeleted(TreeNodeData stData);
    void slotTreeContextMenu(TreeNodeData stData);
    void slotTreeItemDBClicked(TreeNodeData stData);

private:
    PLAYDATA requestFor(const TreeNodeData &node, int streamType) const;
    // partner: the PTZ-link partner's 0-based way, as asked for the menu.
    void runChoice(QAction *chosen, const TreeNodeData &node, int askedStream, int partner);

    QVBoxLayout *m_layout;
    QHBoxLayout *m_choiceRow;
    QRadioButton *m_viewButton;
    QRadioButton *m_pointButton;
    QLineEdit *m_searchLine;
    SearchButton *m_searchButton;
    CSearchTree *m_tree;
    ViewWidget *m_viewList;
    QFont m_font;
    int m_viewMode = 0;
    QMenu *m_menu;
    QAction *m_streamAction;
    QAction *m_configAction;
    QAction *m_ptzLinkAction = nullptr;
};
