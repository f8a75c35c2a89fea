/*
 * Keeps decoder state in hashes keyed by decoder id, often joined with a screen or window, and
 * reads and writes raw blocks whose fields sit at fixed byte offsets. Binds enter by bindWindow or
 * bindPollingPlan and leave by windowBind. Free windows, played sources, scene plans and whole
 * layouts all edit one stored layout per screen, which copyLayout and screenWindows read. Linking
 * a node moves it from the onlineNodes answer to writeNodeStates. Methods that use members hold
 * one non-recursive mutex, so they must not call each other; only layoutWindow expects it already
 * held.
 */
#include "DecoderSim.h"

#include "DecoderScreens.h"
#include "KavoText.h"
#include "NVD_LINK_PARAM.h"

#include <cstring>

namespace {
constexpr int kPollingWindows = 36;
constexpr int kOnlineNodeSize = 400;
constexpr int kNodeStateSize = 332;
constexpr int kMaxNodeStates = 64;
constexpr int kMonitorEntrySize = 1608;
constexpr int kMaxOutputs = 128;
constexpr int kScreenMemberSize = 128;
constexpr int kMaxScreenMembers = 129;
// A screen is a 504-byte head and 129 members of 128 bytes: 504 + 16512 = 17016. With 32 screens
// after a 260-byte head the block is 260 + 544512 = 544772 bytes, the size DecoderMatrixSim keeps.
constexpr int kVirtualScreenSize = 17016;
constexpr int kMaxVirtualScreens = 32;
// A scene plan's layout.
constexpr int kSceneLayoutAt = 24;

// A 16-byte rectangle into a layout window's left, top, right and bottom.
void writeRect(char *window, const char *rect)
{
    // The four ints land at window offsets 12, 16, 20 and 24, ending just before the sources at
    // 28.
    for (int i = 0; i < 4; ++i)
        KavoText::writeInt(window, size_t(12 + 4 * i), KavoText::readInt(rect, size_t(4 * i)));
}

// Left, top, right and bottom as four ints.
void writeArea(char *at, int left, int top, int right, int bottom)
{
    const int values[] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
        KavoText::writeInt(at, size_t(4 * i), values[i]);
}

// Splits and binds use this form, such as "dev/3"; layouts and polling states use the text form
// below, such as "dev/VS-1".
QString key(const QString &decoder, int n)
{
    return decoder + QLatin1Char('/') + QString::number(n);
}

QString key(const QString &decoder, const QByteArray &text)
{
    return decoder + QLatin1Char('/') + QString::fromUtf8(text);
}
}

void DecoderSim::setSplit(const QString &decoder, int screen, int splitCode)
{
    QMutexLocker lock(&m_mutex);
    m_splits.insert(key(decoder, screen), splitCode);
}

int DecoderSim::splitCode(const QString &decoder, int screen) const
{
    QMutexLocker lock(&m_mutex);
    // A screen that was never split reports the default code.
    return m_splits.value(key(decoder, screen), kDefaultSplitCode);
}

// Keeps a bind under its window number plus one. A block numbered 0 is stored as "dev/1" with its
// first int set to 1, and windowBind for index 0 finds it there. A later bind of the same window
// replaces it, and a block that is too short is ignored.
void DecoderSim::bindWindow(const QString &decoder, const QByteArray &bind)
{
    if (bind.size() < kWindowBindSize)
        return;
    QByteArray kept = bind;
    const int number = KavoText::readInt(bind.constData(), 0) + 1;
    KavoText::writeInt(kept.data(), 0, number);
    QMutexLocker lock(&m_mutex);
    m_binds.insert(key(decoder, number), kept);
}

QByteArray DecoderSim::windowBind(const QString &decoder, int index) const
{
    QMutexLocker lock(&m_mutex);
    QByteArray bind = m_binds.value(key(decoder, index + 1));
    // An unbound window answers a zeroed block of full size, so callers can copy a bind without
    // testing for an empty one.
    if (bind.isEmpty())
        bind = QByteArray(kWindowBindSize, '\0');
    // bind is a copy, and data() detaches it, so the stored block keeps its number counted from 1.
    KavoText::writeInt(bind.data(), 0, index);
    return bind;
}

void DecoderSim::bindPollingPlan(const QString &decoder, const char *plan, int size)
{
    // The plan must have room for all 36 binds whatever its count says: 4 + 36 * 35208 = 1267492
    // bytes.
    if (size < 4 + kPollingWindows * kWindowBindSize)
        return;
    // The count comes from the client's block, so it is clamped to keep the loop inside the plan.
    // Windows the plan does not name keep their earlier bind.
    const int count = qBound(0, KavoText::readInt(plan, 0), kPollingWindows);
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < count; ++i) {
        QByteArray bind(plan + 4 + i * kWindowBindSize, kWindowBindSize);
        const int number = KavoText::readInt(bind.constData(), 0) + 1;
        KavoText::writeInt(bind.data(), 0, number);
        m_binds.insert(key(decoder, number), bind);
    }
}

// window is compared with the stored number, which is one above the block's: 1 drops the bind that
// windowBind returns for index 0. A negative window drops all binds of the decoder.
void DecoderSim::unbindWindow(const QString &decoder, int window)
{
    QMutexLocker lock(&m_mutex);
    if (window >= 0) {
        m_binds.remove(key(decoder, window));
        return;
    }
    // The slash belongs to the prefix; without it, "dev1" would also clear the binds of "dev10".
    const QString prefix = decoder + QLatin1Char('/');
    for (auto it = m_binds.begin(); it != m_binds.end();) {
        // erase returns the next entry, so the iterator advances only when nothing was removed.
        if (it.key().startsWith(prefix))
            it = m_binds.erase(it);
        else
            ++it;
    }
}

// Links a node only if the device lists one with the same address and port, and refuses one that
// is already linked with -9991. *nodeId is set on success only.
int DecoderSim::linkNode(const QString &master, const SimDevice &device, const char *linkParam,
                         QByteArray *nodeId)
{
    NVD_LINK_PARAM link;
    // Copying into a local struct works at any alignment of the block, which must hold at least
    // sizeof link bytes.
    std::memcpy(&link, linkParam, sizeof link);
    const QString address = QString::fromLocal8Bit(KavoText::read(link.szIp));
    const int port = link.nPort;
    const SimDevice::Node *found = nullptr;
    for (const SimDevice::Node &n : device.nodes) {
        if (n.address == address && n.port == port)
            found = &n;
    }
    if (!found)
        return -9996;   // the master reaches no node there
    QMutexLocker lock(&m_mutex);
    QList<LinkedNode> &linked = m_nodes[master];
    for (const LinkedNode &l : linked) {
        if (l.address == address && l.port == port)
            return -9991;
    }
    LinkedNode l;
    // The counter only goes up, so an id is not given out again after its node is unlinked.
    l.nodeId = "NODE-" + QByteArray::number(m_nextNode++);
    l.address = address;
    l.port = port;
    l.webPort = found->webPort;
    linked.append(l);
    *nodeId = l.nodeId;
    return 0;
}

// Forgets a linked node, after which onlineNodes can list it again; an unknown id gives -4.
int DecoderSim::unlinkNode(const QString &master, const QByteArray &nodeId)
{
    QMutexLocker lock(&m_mutex);
    QList<LinkedNode> &linked = m_nodes[master];
    for (int i = 0; i < linked.size(); ++i) {
        if (linked[i].nodeId == nodeId) {
            linked.removeAt(i);
            return 0;
        }
    }
    return -4;
}

// Pairs are matched by address and port, as in linkNode. *count is the number of records returned,
// not of all nodes found: with capacity 2 and three unlinked nodes it is 2, and the result has 800
// bytes.
QByteArray DecoderSim::onlineNodes(const QString &master, const SimDevice &device, int capacity,
                                   int *count) const
{
    QMutexLocker lock(&m_mutex);
    const QList<LinkedNode> linked = m_nodes.value(master);
    QByteArray out;
    *count = 0;
    for (const SimDevice::Node &n : device.nodes) {
        bool isLinked = false;
        for (const LinkedNode &l : linked)
            isLinked = isLinked || (l.address == n.address && l.port == n.port);
        if (isLinked || *count >= capacity)
            continue;
        QByteArray rec(kOnlineNodeSize, '\0');
        KavoText::write(rec.data(), 40, n.mac.toLocal8Bit());
        KavoText::write(rec.data() + 40, 256, n.address.toLocal8Bit());
        KavoText::writeInt(rec.data(), 296, n.port);
        KavoText::writeInt(rec.data(), 300, n.webPort);
        KavoText::write(rec.data() + 304, 32, n.model.toLocal8Bit());
        out += rec;
        ++*count;
    }
    return out;
}

void DecoderSim::writeNodeStates(const QString &master, char *block) const
{
    QMutexLocker lock(&m_mutex);
    const QList<LinkedNode> linked = m_nodes.value(master);
    // At most 64 states fit: 4 + 64 * 332 = 21252 bytes. Entries beyond the count are left as they
    // were in the block.
    const int count = qMin(linked.size(), kMaxNodeStates);
    KavoText::writeInt(block, 0, count);
    for (int i = 0; i < count; ++i) {
        char *e = block + 4 + i * kNodeStateSize;
        std::memset(e, 0, kNodeStateSize);
        KavoText::write(e, 48, linked[i].nodeId);
        KavoText::writeInt(e, 48, 0);
        KavoText::write(e + 52, 256, linked[i].address.toLocal8Bit());
        KavoText::writeInt(e, 308, linked[i].port);
        KavoText::writeInt(e, 312, linked[i].webPort);
    }
}

int DecoderSim::openFreeWindow(const QString &decoder, const QByteArray &screenId,
                               const char *rect)
{
    QMutexLocker lock(&m_mutex);
    // Ids start at 1024, above the 128 windows a layout holds, so they do not clash with window
    // indexes in the same id field.
    const int id = m_nextWindow++;
    m_freeWindows[decoder].append(id);
    QByteArray &layout = m_layouts[key(decoder, screenId)];
    if (layout.isEmpty())
        layout = QByteArray(kLayoutSize, '\0');
    const int count = KavoText::readInt(layout.constData(), 4);
    // The window goes into the first unused slot; with one window present that is at 8 + 14912 =
    // 14920. When the layout is full the window is still open and its id returned, but the layout
    // does not show it.
    if (count >= 0 && count < kLayoutWindows) {
        char *w = layout.data() + kLayoutWindowsAt + count * kLayoutWindowSize;
        KavoText::writeInt(w, 0, id);
        KavoText::writeInt(w, 8, 1);
        if (rect)
            writeRect(w, rect);
        KavoText::writeInt(layout.data(), 4, count + 1);
    }
    return id;
}

// Succeeds when the window was open for the decoder, even if the screen has no layout. screenId
// must be the screen it was opened on, or its slot stays in that layout.
bool DecoderSim::closeFreeWindow(const QString &decoder, int windowId, const QByteArray &screenId)
{
    QMutexLocker lock(&m_mutex);
    if (m_freeWindows[decoder].removeAll(windowId) == 0)
        return false;
    auto it = m_layouts.find(key(decoder, screenId));
    if (it == m_layouts.end())
        return true;
    char *layout = it->data();
    const int count = qBound(0, KavoText::readInt(layout, 4), kLayoutWindows);
    for (int i = 0; i < count; ++i) {
        char *w = layout + kLayoutWindowsAt + i * kLayoutWindowSize;
        if (KavoText::readInt(w, 0) != windowId)
            continue;
        // The windows behind the closed one move down so that the used slots stay contiguous.
        // Closing slot 1 of 3 moves one window from slot 2 to 1, clears slot 2 and sets the count
        // to 2. The clearing matters because openFreeWindow relies on a zeroed slot.
        std::memmove(w, w + kLayoutWindowSize, size_t(count - i - 1) * kLayoutWindowSize);
        std::memset(layout + kLayoutWindowsAt + (count - 1) * kLayoutWindowSize, 0, kLayoutWindowSize);
        KavoText::writeInt(layout, 4, count - 1);
        break;
    }
    return true;
}

// The returned pointer goes into the stored bytes, so it is valid only while the lock is held and
// the layout is not replaced. Null means there is no layout or no such window.
char *DecoderSim::layoutWindow(const QString &decoder, const QByteArray &screenId, int window)
{
    auto it = m_layouts.find(key(decoder, screenId));
    if (it == m_layouts.end())
        return nullptr;
    char *layout = it->data();
    const int count = qBound(0, KavoText::readInt(layout, 4), kLayoutWindows);
    for (int i = 0; i < count; ++i) {
        char *w = layout + kLayoutWindowsAt + i * kLayoutWindowSize;
        if (KavoText::readInt(w, 0) == window)
            return w;
    }
    return nullptr;
}

bool DecoderSim::moveFreeWindow(const QString &decoder, const QByteArray &screenId, int windowId,
                                const char *rect)
{
    QMutexLocker lock(&m_mutex);
    if (!m_freeWindows.value(decoder).contains(windowId))
        return false;
    // The list of open windows decides the result; a window that is missing from this layout moves
    // nothing and still gives true.
    if (char *w = layoutWindow(decoder, screenId, windowId)) {
        if (rect)
            writeRect(w, rect);
    }
    return true;
}

void DecoderSim::playWindow(const QString &decoder, const QByteArray &screenId, int window,
                            const char *sources)
{
    QMutexLocker lock(&m_mutex);
    QByteArray &layout = m_layouts[key(decoder, screenId)];
    if (layout.isEmpty())
        layout = QByteArray(kLayoutSize, '\0');
    // A window not in the layout yet is appended with its id, so sources can be played before any
    // layout was set. When all 128 slots are used they are dropped.
    char *w = layoutWindow(decoder, screenId, window);
    if (!w) {
        const int count = KavoText::readInt(layout.constData(), 4);
        if (count < 0 || count >= kLayoutWindows)
            return;
        w = layout.data() + kLayoutWindowsAt + count * kLayoutWindowSize;
        KavoText::writeInt(w, 0, window);
        KavoText::writeInt(layout.data(), 4, count + 1);
    }
    std::memcpy(w + kLayoutSourcesAt, sources, kWindowSourcesSize);
}

// Fills the count and the first fields of each output's entry, leaving the other bytes as they
// are. The ids "OUT-1" onwards are the ones the built-in virtual screen refers to.
void DecoderSim::writeMonitorInfo(const SimDevice &device, char *block)
{
    const int count = qBound(0, device.videoOut, kMaxOutputs);
    KavoText::writeInt(block, 0, count);
    for (int i = 0; i < count; ++i) {
        char *e = block + 4 + i * kMonitorEntrySize;
        KavoText::writeInt(e, 0, 1);
        KavoText::write(e + 4, 48, "OUT-" + QByteArray::number(i + 1));
        KavoText::write(e + 52, 64, "Output " + QByteArray::number(i + 1));
    }
}

void DecoderSim::writeVirtualInfo(const QString &decoder, const SimDevice &device, char *block)
{
    QList<LogicMdlTest::DecoderScreen> screens;
    if (!DecoderScreens::instance().get(decoder, &screens)) {
        const int outputs = qBound(0, device.videoOut, kMaxScreenMembers);
        if (outputs > 0) {
            LogicMdlTest::DecoderScreen whole;
            whole.id = "VS-1";
            whole.right = 8191;
            whole.bottom = 8191;
            // The outputs side by side in one row.
            const int width = 8192 / outputs;
            for (int i = 0; i < outputs; ++i)
                whole.outputs.append({"OUT-" + QByteArray::number(i + 1), i * width, 0, (i + 1) * width - 1, 8191});
            screens.append(whole);
        }
    }
    // Screens and members beyond the block's limits are cut off. With no test screens and no
    // outputs the count is 0.
    const int count = qMin(screens.size(), kMaxVirtualScreens);
    KavoText::writeInt(block, 256, count);
    for (int s = 0; s < count; ++s) {
        const LogicMdlTest::DecoderScreen &screen = screens.at(s);
        char *e = block + 260 + s * kVirtualScreenSize;
        KavoText::write(e, 176, screen.id);
        writeArea(e + 176, screen.left, screen.top, screen.right, screen.bottom);
        const int members = qMin(screen.outputs.size(), kMaxScreenMembers);
        KavoText::writeInt(e, 500, members);
        for (int i = 0; i < members; ++i) {
            const LogicMdlTest::DecoderScreen::Output &out = screen.outputs.at(i);
            char *m = e + 504 + i * kScreenMemberSize;
            KavoText::write(m, 48, out.id);
            writeArea(m + 48, out.left, out.top, out.right, out.bottom);
        }
    }
}

void DecoderSim::scenePlan(const QString &decoder, const QByteArray &screenId, int subKind, char *block,
                           int size, int *state)
{
    QMutexLocker lock(&m_mutex);
    const QString screen = key(decoder, screenId);
    switch (subKind) {
    case 1:
        // A scene plan holds a layout when its int at 20 is 1.
        if (block && size >= kSceneLayoutAt + kLayoutSize && KavoText::readInt(block, 20) == 1)
            m_layouts.insert(screen, QByteArray(block + kSceneLayoutAt, kLayoutSize));
        break;
    case 2:
        if (block && size >= kSceneLayoutAt + kLayoutSize) {
            const QByteArray layout = m_layouts.value(screen);
            // The flag is written either way, so a screen without a layout clears a 1 left in the
            // block.
            KavoText::writeInt(block, 20, layout.isEmpty() ? 0 : 1);
            if (!layout.isEmpty())
                std::memcpy(block + kSceneLayoutAt, layout.constData(), size_t(layout.size()));
        }
        break;
    case 3:
        m_layouts.remove(screen);
        m_polling.remove(screen);
        break;
    case 4:
        m_polling.insert(screen, false);
        break;
    case 5:
        m_polling.insert(screen, true);
        break;
    default:
        break;
    }
    // Read after the switch, so it reflects this call: 0 after sub-kind 5, and 1 after 3 or 4. A
    // screen with no entry counts as not running.
    if (state)
        *state = m_polling.value(screen, false) ? 0 : 1;
}

bool DecoderSim::pollingRuns(const QString &decoder, const QByteArray &screenId) const
{
    QMutexLocker lock(&m_mutex);
    return m_polling.value(key(decoder, screenId), false);
}

QList<QPair<int, int>> DecoderSim::screenWindows(const QString &decoder, const QByteArray &screenId) const
{
    QMutexLocker lock(&m_mutex);
    QList<QPair<int, int>> windows;
    const QByteArray layout = m_layouts.value(key(decoder, screenId));
    // A layout stored shorter than full size gives an empty list, because its windows could lie
    // outside the bytes.
    if (layout.size() < kLayoutSize)
        return windows;
    const int count = qBound(0, KavoText::readInt(layout.constData(), 4), kLayoutWindows);
    for (int i = 0; i < count; ++i) {
        const char *w = layout.constData() + kLayoutWindowsAt + i * kLayoutWindowSize;
        windows.append({KavoText::readInt(w, 0), KavoText::readInt(w, kLayoutSourcesAt)});
    }
    return windows;
}

void DecoderSim::setLayout(const QString &decoder, const QByteArray &screenId, const char *layout,
                           int size)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the whole layout, including the slots that free windows had in it, and keeps
    // exactly size bytes.
    m_layouts.insert(key(decoder, screenId), QByteArray(layout, size));
}

bool DecoderSim::copyLayout(const QString &decoder, const QByteArray &screenId, char *layout,
                            int size) const
{
    QMutexLocker lock(&m_mutex);
    const QByteArray stored = m_layouts.value(key(decoder, screenId));
    if (stored.isEmpty())
        return false;
    // Copies the smaller of both sizes; if the stored layout is shorter, the rest of the block
    // stays untouched.
    std::memcpy(layout, stored.constData(), size_t(qMin(size, stored.size())));
    return true;
}

// Drops the state but not the id counters, so new nodes and windows do not reuse ids handed out
// before.
void DecoderSim::clear()
{
    QMutexLocker lock(&m_mutex);
    m_splits.clear();
    m_binds.clear();
    m_nodes.clear();
    m_freeWindows.clear();
    m_layouts.clear();
    m_polling.clear();
}
