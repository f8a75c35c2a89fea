#pragma once

#include "GridItemDBInfo.h"
#include "TvWallDBInfo.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>

class QGridLayout;
class QMenu;
class QVBoxLayout;
class TvWallCombineCtrlBar;
class TvWallPoorCtrBar;
class TvWallSmallScreen;
struct DecodingDBInfo;

// The TV-wall layout editor of the wizard: the wall as a grid of rows x cols
// screen cells. Operate mode 0 binds decoder outputs to cells (split bar,
// drops, context menu); mode 1 joins cells into virtual screens (combine
// bar, rubber band). The bindings and virtual screens live in the TV-wall
// store's edit state.
class TvWallRichScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;

    explicit TvWallRichScreen(QWidget *parent = nullptr);
    ~TvWallRichScreen() override;

    // Loads the wall, its stored grid and virtual screens; the cells follow
    // with the next split.
    void setTvWall(const TvWallDBInfo &wall);
    void setSplit(int rows, int cols);
    void setScreenDecoding(int n, const DecodingDBInfo &decoding);
    void setScreenText(int n, const QString &text);
    void setOperateMode(int mode);
    int operateMode() const { return m_operateMode; }
    void showSplitBar(bool show);
    // The cell count; rows and columns into the pointers.
    int getSplit(int *rows, int *cols) const;
    // A joint, an unjoint or a split the operator chose happened.
    bool isChanged() const { return m_changed; }
    // Turns the grid into grid items, virtual screens and updated bindings
    // of the edit state; the wall's save writes them.
    void saveLayout();

    const QList<TvWallSmallScreen *> &screens() const { return m_screens; }
    TvWallPoorCtrBar *splitBar() const { return m_splitBar; }
    TvWallCombineCtrlBar *combineBar() const { return m_combineBar; }
    QMenu *contextMenu() const { return m_contextMenu; }
    int selectedScreen() const { return m_selectedScreen; }
    QRect selectRect() const { return m_selectRect; }
    const QList<GridItemDBInfo> &gridItems() const { return m_gridItems; }
    int master() const { return m_master; }

public slots:
    void splitScreens(int rows, int cols);
    void relayoutScreens();
    void resetAllBindings();
    void clearJoints();
    void onSlotDevChange(int deviceid, int change);
    void onSlotBindMasterFunc(int deviceId);
    void onSlotReceiveNoticeFunc(void *notice);
    void onSlotSelectScreen(int deviceid, const QString &decodeid);
    void onSlotClearCurBindFunc();
    void onSlotClearAllBindFunc();
    void onSlotJointScreenFunc();
    void onSlotUnjointScreenFunc();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TvWallSmallScreen *newScreen(int number);
    void setScreenCount(int count);
    void takeAllFromGrid();
    void updateSelectRect(int screen);
    // Mode 1: the band from the press to the mouse, snapped to whole cells.
    void updateBandSelection();
    QString combinedText(const TvWallSmallScreen *cell, const GridItemDBInfo &item) const;
    GridItemDBInfo layoutItem(int index) const;

    QVBoxLayout *m_mainLayout;
    QGridLayout *m_gridLayout;
    QList<TvWallSmallScreen *> m_screens;
    int m_cellCount = 1;
    int m_rows = 1;
    int m_cols = 1;
    TvWallDBInfo m_wall;
    int m_master = 0;
    QList<GridItemDBInfo> m_gridItems;
    TvWallPoorCtrBar *m_splitBar;
    TvWallCombineCtrlBar *m_combineBar;
    QRect m_selectRect;
    int m_selectedScreen = 1;
    bool m_changed = false;
    QPointF m_dragStart;
    QPointF m_dragCurrent;
    bool m_dragging = false;
    int m_operateMode = 0;
    QMenu *m_contextMenu;
    QAction *m_clearCurrent;
    QAction *m_clearAll;
};
