#pragma once

#include "SimDevice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

// State of the simulated decoders, keyed by the client's device id of the
// decoder: screen splits, the sources bound to windows, linked nodes of a
// master, free windows and the layouts of virtual screens. Thread-safe.
class DecoderSim
{
public:
    static constexpr int kWindowBindSize = 35208;
    static constexpr int kDefaultSplitCode = 2;

    void setSplit(const QString &decoder, int screen, int splitCode);
    int splitCode(const QString &decoder, int screen) const;

    // A window-bind block whose first int is the 0-based window number.
    void bindWindow(const QString &decoder, const QByteArray &bind);
    // The bind of 0-based window index, with its number rewritten 0-based.
    QByteArray windowBind(const QString &decoder, int index) const;
    // A polling plan: count, then 36 binds numbered from 0.
    void bindPollingPlan(const QString &decoder, const char *plan, int size);
    // window -1 stops every window.
    void unbindWindow(const QString &decoder, int window);

    // Node linking of a master from an NVD_LINK_PARAM: 0 and the node id, or
    // the link error.
    int linkNode(const QString &master, const SimDevice &device, const char *linkParam,
                 QByteArray *nodeId);
    int unlinkNode(const QString &master, const QByteArray &nodeId);
    // Nodes the master finds that are not linked yet, as 400-byte records.
    QByteArray onlineNodes(const QString &master, const SimDevice &device, int capacity,
                           int *count) const;
    // Writes the count and the node states into a 21252-byte block.
    void writeNodeStates(const QString &master, char *block) const;

    // Free windows also enter (and leave) the stored layout of their screen,
    // so that a later layout query sees them; rect is a 16-byte rectangle.
    int openFreeWindow(const QString &decoder, const QByteArray &screenId,
                       const char *rect = nullptr);
    bool closeFreeWindow(const QString &decoder, int windowId,
                         const QByteArray &screenId = QByteArray());
    // A free window's new rectangle; false (and nothing kept) when the
    // window is not open.
    bool moveFreeWindow(const QString &decoder, const QByteArray &screenId, int windowId,
                        const char *rect);
    // The sources of one window (0-based index or free-window id) of a
    // screen's layout, from a 14820-byte window-sources block.
    void playWindow(const QString &decoder, const QByteArray &screenId, int window,
                    const char *sources);

    // Outputs of a decoder: count, then state, id "OUT-n" and name per output.
    static void writeMonitorInfo(const SimDevice &device, char *block);
    // The screens a test set for the decoder, else one virtual screen "VS-1"
    // over the whole wall made of every output.
    static void writeVirtualInfo(const QString &decoder, const SimDevice &device, char *block);

    // Command 1016 on a screen: 1 keeps the layout of a scene plan that
    // holds one, 2 fills the block with the screen's scene, 3 clears the
    // screen, 4 pauses and 5 resumes view polling; *state gets what 6 asks:
    // 0 while polling runs, 1 otherwise.
    void scenePlan(const QString &decoder, const QByteArray &screenId, int subKind, char *block,
                   int size, int *state);
    bool pollingRuns(const QString &decoder, const QByteArray &screenId) const;
    // (window id, source count) of each window the screen keeps.
    QList<QPair<int, int>> screenWindows(const QString &decoder, const QByteArray &screenId) const;

    void setLayout(const QString &decoder, const QByteArray &screenId, const char *layout, int size);
    // Copies the stored layout into the block; false when there is none.
    bool copyLayout(const QString &decoder, const QByteArray &screenId, char *layout, int size) const;

    void clear();

private:
    static constexpr int kLayoutSize = 1908808;
    static constexpr int kLayoutWindows = 128;
    static constexpr int kLayoutWindowsAt = 8;
    static constexpr int kLayoutWindowSize = 14912;
    static constexpr int kLayoutSourcesAt = 28;
    static constexpr int kWindowSourcesSize = 14820;

    // The window of that id in a stored layout; the mutex is held.
    char *layoutWindow(const QString &decoder, const QByteArray &screenId, int window);

    struct LinkedNode
    {
        QByteArray nodeId;
        QString address;
        int port = 0;
        int webPort = 0;
    };

    mutable QMutex m_mutex;
    QHash<QString, int> m_splits;                       // "decoder/screen"
    QHash<QString, QByteArray> m_binds;                 // "decoder/window"
    QHash<QString, QList<LinkedNode>> m_nodes;          // master
    QHash<QString, QList<int>> m_freeWindows;           // decoder
    QHash<QString, QByteArray> m_layouts;               // "decoder/screenId"
    QHash<QString, bool> m_polling;                     // "decoder/screenId"
    int m_nextNode = 1;
    int m_nextWindow = 1024;
};
