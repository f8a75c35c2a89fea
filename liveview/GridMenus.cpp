/*
 * Builds the two context menus of a grid and fits their entries to the state of its windows. A
 * menu is made once, on first use, with its actions wired straight to slots of the grid; after
 * that prepareNormalMenu and prepareBindMenu just change texts, icons and enabled states. They
 * have to run before a menu is shown, because normalMenu and bindMenu return it as it was last
 * left. The window passed as bar decides the entries for a single window, the list of windows
 * those that stop or unbind across the grid.
 */
#include "GridMenus.h"

#include "CCommon.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"

#include <QAction>
#include <QMenu>

namespace {

const char kMenuSheet[] = "QMenu{background-color:white;border-style:hidden;}"
                          "QMenu::item:selected{background:rgba(100, 100, 100, 150);}"
                          "QMenu::icon:checked{border-style:hidden;background:#d5e0ea;}";

QMenu *newMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setFixedWidth(220);
    menu->setStyleSheet(QString::fromLatin1(kMenuSheet));
    return menu;
}

// A null icon name gives an entry with text only, as the bind menu uses.
QAction *addEntry(QMenu *menu, const QString &text, const char *icon, const QFont &font)
{
    QAction *action = icon ? menu->addAction(GridMenus::icon(icon), text) : menu->addAction(text);
    action->setFont(font);
    return action;
}

// Serves the entries that toggle: on is the present state, and the text then offers the way back,
// such as "Close Record" while recording is on.
void showEntry(QAction *action, bool on, const QString &onText, const char *onIcon, const QString &offText,
               const char *offIcon)
{
    action->setText(on ? onText : offText);
    action->setIcon(GridMenus::icon(on ? onIcon : offIcon));
}

} // namespace

QIcon GridMenus::icon(const char *name)
{
    return QIcon(QStringLiteral(":/contextMenu/") + QLatin1String(name));
}

GridMenus::GridMenus(RealTimeScreen *grid)
    : m_grid(grid)
{
    m_menuFont.setFamily(QStringLiteral("Arial"));
    m_menuFont.setPixelSize(12);
}

QMenu *GridMenus::normalMenu()
{
    buildNormalMenu();
    return m_menu;
}

QMenu *GridMenus::bindMenu()
{
    buildBindMenu();
    return m_bindMenu;
}

void GridMenus::buildNormalMenu()
{
    // A second pass would make another menu with its own connected actions, while the action
    // pointers have to stay those of the menu already handed out.
    if (m_menu)
        return;
    RealTimeScreen *grid = m_grid;
    m_menu = newMenu(grid);
    const QFont &font = m_menuFont;
    m_stopAllAction = addEntry(m_menu, tr("Stop All Play"), "stopall", font);
    m_stopCurAction = addEntry(m_menu, tr("Stop Current Play"), "stopcur", font);
    m_switchAction = addEntry(m_menu, tr("Switch to Main Stream"), "switch", font);
    m_menu->addSeparator();
    m_captureAction = addEntry(m_menu, tr("Capture"), "capture", font);
    m_recordAction = addEntry(m_menu, tr("Record"), "record", font);
    m_replayAction = addEntry(m_menu, tr("Instant replay"), "playback", font);
    m_platformAction = addEntry(m_menu, tr("Open Platform "), "cloud", font);
    m_zoomAction = addEntry(m_menu, tr("Open Electronic Amplification "), "electronic", font);
    m_talkAction = addEntry(m_menu, tr("Open Talkback"), "talkback", font);
    m_menu->addSeparator();
    m_fullScreenAction = addEntry(m_menu, tr("Full Screen"), "fullscreen", font);
    QObject::connect(m_stopAllAction, &QAction::triggered, grid, &RealTimeScreen::closeAllVideoSlot);
    QObject::connect(m_stopCurAction, &QAction::triggered, grid, &RealTimeScreen::stopCurVideoSlot);
    QObject::connect(m_switchAction, &QAction::triggered, grid, &RealTimeScreen::switchStreamSlot);
    QObject::connect(m_captureAction, &QAction::triggered, grid, &RealTimeScreen::captureSlot);
    // QOverload<>::of picks the version without arguments, so the checked flag of triggered is
    // dropped.
    QObject::connect(m_recordAction, &QAction::triggered, grid, QOverload<>::of(&RealTimeScreen::recordSlot));
    QObject::connect(m_replayAction, &QAction::triggered, grid, QOverload<>::of(&RealTimeScreen::playbackSlot));
    QObject::connect(m_platformAction, &QAction::triggered, grid, &RealTimeScreen::cloudSlot);
    QObject::connect(m_zoomAction, &QAction::triggered, grid, &RealTimeScreen::ditigalSlot);
    QObject::connect(m_talkAction, &QAction::triggered, grid, &RealTimeScreen::talkbackSlot);
    QObject::connect(m_fullScreenAction, &QAction::triggered, grid, &RealTimeScreen::fullScreenSlot);
}

void GridMenus::buildBindMenu()
{
    if (m_bindMenu)
        return;
    RealTimeScreen *grid = m_grid;
    m_bindMenu = newMenu(grid);
    const QFont &font = m_menuFont;
    m_bindStopCurAction = addEntry(m_bindMenu, tr("Stop Current Play"), nullptr, font);
    m_bindStopAllAction = addEntry(m_bindMenu, tr("Stop All Play"), nullptr, font);
    m_bindMenu->addSeparator();
    m_cancelBindAction = addEntry(m_bindMenu, tr("Cancel Bind"), nullptr, font);
    m_cancelAllBindAction = addEntry(m_bindMenu, tr("Cancel All Bind"), nullptr, font);
    m_changeStreamAction = addEntry(m_bindMenu, tr("Change Stream"), nullptr, font);
    // The stop and stream entries go to the same grid slots as their counterparts in the normal
    // menu; the two cancel entries exist just here.
    QObject::connect(m_bindStopCurAction, &QAction::triggered, grid, &RealTimeScreen::stopCurVideoSlot);
    QObject::connect(m_bindStopAllAction, &QAction::triggered, grid, &RealTimeScreen::closeAllVideoSlot);
    QObject::connect(m_cancelBindAction, &QAction::triggered, grid, &RealTimeScreen::cancelCurWndBind);
    QObject::connect(m_cancelAllBindAction, &QAction::triggered, grid, &RealTimeScreen::cancelAllWndBin);
    QObject::connect(m_changeStreamAction, &QAction::triggered, grid, &RealTimeScreen::switchStreamSlot);
}

QMenu *GridMenus::prepareBindMenu(const QList<SingleScreen *> &windows, const SingleScreen *bar)
{
    buildBindMenu();
    bool anyPlays = false;
    bool anyBinds = false;
    for (const SingleScreen *w : windows) {
        anyPlays = anyPlays || w->isPlaying();
        anyBinds = anyBinds || w->hasBinds();
    }
    // Without a bar window the entries that act on one window are disabled, while the two "All"
    // entries depend on the windows in the list.
    const bool barPlays = bar && bar->isPlaying();
    m_bindStopAllAction->setEnabled(anyPlays);
    m_cancelAllBindAction->setEnabled(anyBinds);
    m_cancelBindAction->setEnabled(bar && bar->hasBinds());
    m_bindStopCurAction->setEnabled(barPlays);
    m_changeStreamAction->setEnabled(barPlays);
    // The text names the stream to change to, so 0 offers the sub stream and 1 the main stream. A
    // different value, such as the -1 for no bar window, leaves the text from the last time.
    const int stream = bar ? bar->getPlayData().nStreamType : -1;
    if (stream == 0)
        m_changeStreamAction->setText(tr("Change to Sub Stream"));
    else if (stream == 1)
        m_changeStreamAction->setText(tr("Change to Main Stream"));
    return m_bindMenu;
}

// streamKind is written only when the bar window plays, is not in playback and its stream comes
// out as 0 or 1; otherwise the caller's value stays.
QMenu *GridMenus::prepareNormalMenu(const QList<SingleScreen *> &windows, const SingleScreen *bar,
                                    const int barState[4], bool fullScreen, int *streamKind)
{
    buildNormalMenu();
    bool anyPlays = false;
    for (const SingleScreen *w : windows)
        anyPlays = anyPlays || w->isPlaying();
    m_stopAllAction->setEnabled(anyPlays);

    if (bar && bar->isPlaying()) {
        showWindowEntries(bar, barState, streamKind);
    } else {
        for (QAction *a : {m_stopCurAction, m_switchAction, m_captureAction, m_recordAction, m_replayAction,
                           m_platformAction, m_zoomAction, m_talkAction})
            a->setEnabled(false);
        // The icons go back to their plain form, since the window shown last may have left a
        // selected one.
        m_stopCurAction->setIcon(icon("stopcur"));
        m_switchAction->setIcon(icon("switch"));
        m_captureAction->setIcon(icon("capture"));
        m_recordAction->setIcon(icon("record"));
        m_replayAction->setIcon(icon("playback"));
        m_platformAction->setIcon(icon("cloud"));
        m_zoomAction->setIcon(icon("electronic"));
        m_talkAction->setIcon(icon("talkback"));
    }
    showEntry(m_fullScreenAction, fullScreen, tr("Quit Fullscreen"), "quitfullscreen", tr("Fullscreen"),
              "fullscreen");
    return m_menu;
}

void GridMenus::showWindowEntries(const SingleScreen *w, const int state[4], int *streamKind)
{
    // Has to precede the playback branch, which disables talkback again.
    m_talkAction->setEnabled(true);
    showEntry(m_talkAction, state[3] == 1, tr("Close Talkback"), "talkback_select", tr("Open Talkback"),
              "talkback");
    if (w->isPlaybackPlaying()) {
        m_replayAction->setText(tr("Close Playback"));
        m_replayAction->setIcon(icon("playback_select"));
        // During playback just capture, zoom and the replay entry that ends it stay usable.
        for (QAction *a : {m_stopCurAction, m_switchAction, m_recordAction, m_platformAction, m_talkAction})
            a->setEnabled(false);
        for (QAction *a : {m_captureAction, m_replayAction, m_zoomAction})
            a->setEnabled(true);
    } else {
        for (QAction *a : {m_stopCurAction, m_switchAction, m_captureAction, m_recordAction, m_replayAction,
                           m_platformAction, m_zoomAction, m_talkAction})
            a->setEnabled(true);
        m_replayAction->setText(tr("Instant replay"));
        m_replayAction->setIcon(icon("playback"));
        showEntry(m_recordAction, state[2] == 1, tr("Close Record"), "record_select", tr("Open Record"), "record");
        showEntry(m_platformAction, w->isPtzOn(), tr("Close Platform"), "cloud_select", tr("Open Platform"),
                  "cloud");
        // The stream the module shows in the window, as it reports it.
        int shown = 0;
        // state[0] has precedence: if it is 1 the query is made with 0, otherwise with 1. With
        // neither set no query is made and shown stays 0, which offers the sub stream.
        if (state[0] == 1 || state[1] == 1) {
            int out[6] = {0, 0, 0, 0, 0, 0};
            CCommon::instance()->GetWindowPlayState(state[0] == 1 ? 0 : 1, w->getWinId(), &out[0], &out[1],
                                                    &out[2], &out[3], &out[4], &out[5]);
            shown = out[5];
        }
        // With state {0, 1, 0, 0} the query is made with 1; an answer of 1 in out[5] sets
        // *streamKind to 1 and the text to "Switch to Main Stream". A value other than 0 or 1
        // leaves both untouched.
        if (shown == 0 || shown == 1) {
            *streamKind = shown;
            m_switchAction->setText(shown == 0 ? tr("Switch to Sub Stream") : tr("Switch to Main Stream"));
        }
    }
    showEntry(m_zoomAction, w->isElectronicZoom(), tr("Close Electronic Amplification"), "electronic_select",
              tr("Open Electronic Amplification"), "electronic");
}

// Builds the menu if needed, so that the action exists. Just the icon changes at once; the text
// waits until prepareNormalMenu next handles a playing window outside playback, where it follows
// isPtzOn().
void GridMenus::setPtzShown(bool on)
{
    buildNormalMenu();
    m_platformAction->setIcon(icon(on ? "cloud_select" : "cloud"));
}

void GridMenus::removeFaceActions()
{
    buildNormalMenu();
    // removeAction takes the actions out of the menu without deleting them, so prepareNormalMenu
    // can go on setting their texts and states. As the menu is built just once, they don't come
    // back.
    m_menu->removeAction(m_stopAllAction);
    m_menu->removeAction(m_fullScreenAction);
}
