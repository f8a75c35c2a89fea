#pragma once

#include <QList>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QWidget>

class QGridLayout;
class TvwallSingleWnd;
struct DecoderScreenLayout;
struct DecoderWndBindInfo;

// The grid of decoder windows of one virtual screen: 1 to 64 tiles that
// mirror the split windows of the decoder, each with its source list, and
// the screen's layout block. Tile indices are 1-based.
class TvwallWndManager : public QWidget
{
    Q_OBJECT
public:
    struct Placement
    {
        int row, column, rowSpan, columnSpan;
        bool operator==(const Placement &o) const
        {
            return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
        }
    };

    explicit TvwallWndManager(QWidget *parent = nullptr);
    ~TvwallWndManager() override;

    // The split a requested count rounds to, and where each tile goes.
    static int roundedWindowCount(int n);
    static QList<Placement> placements(int windowCount, int *rows, int *columns);
    // Windows of a layout below the first free-window id.
    static int countGridWindows(const DecoderScreenLayout &layout);

    int windowCount() const { return m_windowCount; }
    int tileCount() const { return m_tiles.size(); }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    DecoderScreenLayout *screenLayout() const;
    int selectedIndex() const { return m_selected; }
    bool isSelectionVisible() const { return m_selectionShown; }
    QRect selectionFrame() const { return m_selectionFrame; }
    TvwallSingleWnd *tile(int index) const;
    TvwallSingleWnd *fullScreenTile() const { return m_fullScreenTile; }
    int windowIndexAt(const QPoint &point) const;
    DecoderWndBindInfo *windowBind(int index) const;
    void selectWindow(int index);
    void setSelectionVisible(bool shown);
    void setSelectedAlarmWindow(bool shown);
    void setDecoderId(int decoderId) { m_decoderId = decoderId; }
    int decoderId() const { return m_decoderId; }
    void setDecoderScreen(const QString &screenId, int left, int top, int right, int bottom);
    QString screenId() const { return m_screenId; }

    void setWindowCount(int n);
    void setGrid(int rows, int columns);
    bool addWindowSource(const DecoderWndBindInfo &one);
    void clearWindowSources(int index);
    void setScreenLayout(const DecoderScreenLayout &layout);
    void fillScreenLayout(DecoderScreenLayout *buffer) const;
    void updateLayoutSources(const DecoderWndBindInfo &bind);
    // Stores the tiles as a plan view of that TV wall and screen; the new
    // plan view's id, 0 when there was nothing to store, -1 when the store
    // refused it (then nothing of it is stored or cached).
    static constexpr int kMinPlayTime = 5;
    static constexpr int kMaxPlayTime = 99;
    int saveAsPlanView(int tvSN, int screenValue, const QString &name);

signals:
    void addNewViewSuccessSignal(int planviewId);
    void signalResetSelFreeWindow();
    void signalSelectedChanged();

public slots:
    void onSlotSetFullScreenFunc(TvwallSingleWnd *tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TvwallSingleWnd *newTile();
    void regrid(int rows, int columns, const QList<Placement> &places);
    void placeTiles();
    void refreshWindowsFromLayout();
    void copyLayout(const DecoderScreenLayout &layout);
    // Windows the layout holds; 0 before it is made.
    int layoutCount() const;

    QGridLayout *m_grid;
    TvwallSingleWnd *m_fullScreenTile = nullptr;
    QList<TvwallSingleWnd *> m_tiles;
    QList<Placement> m_places;
    int m_rows = 1;
    int m_columns = 1;
    int m_windowCount = 0;
    int m_selected = 1;
    QRect m_selectionFrame{0, 0, -1, -1};
    bool m_selectionShown = false;
    int m_decoderId = 0;
    QString m_screenId;
    QRect m_decoderRect{0, 0, -1, -1};
    // Made by screenLayout() when first needed.
    mutable DecoderScreenLayout *m_layout = nullptr;
    QMutex m_layoutMutex;
};
