#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QList>

class QAction;
class QMenu;
class RealTimeScreen;
class SingleScreen;

// The video grid's two context menus (the normal one and the one of plan-view
// binding) with their texts, icons and enabling. The actions call the grid's
// slots; the menus are children of the grid, each built when first asked for.
class GridMenus
{
    Q_DECLARE_TR_FUNCTIONS(RealTimeScreen)
public:
    explicit GridMenus(RealTimeScreen *grid);

    QMenu *normalMenu();
    QMenu *bindMenu();

    // Enabling of the bind menu for the windows in use and the bar window
    // (null without one).
    QMenu *prepareBindMenu(const QList<SingleScreen *> &windows, const SingleScreen *bar);
    // Texts, icons and enabling of the normal menu. barState is the channel
    // state of what the bar window shows (live, playback, recording, talk);
    // streamKind gets the stream the module shows there, when it reports one.
    QMenu *prepareNormalMenu(const QList<SingleScreen *> &windows, const SingleScreen *bar, const int barState[4],
                             bool fullScreen, int *streamKind);
    // The PTZ entry shows whether PTZ of the bar window is on.
    void setPtzShown(bool on);
    // The face page's menu has no "Stop All Play" and no full screen.
    void removeFaceActions();

    static QIcon icon(const char *name);

private:
    void buildNormalMenu();
    void buildBindMenu();
    void showWindowEntries(const SingleScreen *bar, const int barState[4], int *streamKind);

    RealTimeScreen *m_grid;
    QFont m_menuFont;
    QMenu *m_menu = nullptr;
    QAction *m_stopAllAction = nullptr;
    QAction *m_stopCurAction = nullptr;
    QAction *m_switchAction = nullptr;
    QAction *m_captureAction = nullptr;
    QAction *m_recordAction = nullptr;
    QAction *m_replayAction = nullptr;
    QAction *m_platformAction = nullptr;
    QAction *m_zoomAction = nullptr;
    QAction *m_talkAction = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QMenu *m_bindMenu = nullptr;
    QAction *m_bindStopCurAction = nullptr;
    QAction *m_bindStopAllAction = nullptr;
    QAction *m_cancelBindAction = nullptr;
    QAction *m_cancelAllBindAction = nullptr;
    QAction *m_changeStreamAction = nullptr;
};
