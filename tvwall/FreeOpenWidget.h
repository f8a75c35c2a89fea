#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class BusyWidget;
class QPushButton;
struct DecoderScreenLayout;
struct DecoderWndBindInfo;

// A free (roaming) decoder window on a virtual screen: dragged inside the
// screen, switched to full screen and back, closed and given channels by
// drop. Geometry changes are only signalled; the screen sends the commands.
class FreeOpenWidget : public QWidget
{
    Q_OBJECT
public:
    // The pointer stays this far inside the screen while dragging.
    static constexpr int kDragMargin = 20;
    // Hovering this close to the top shows the buttons.
    static constexpr int kButtonBand = 20;
    // The busy indicator's pace while the window waits for its id.
    static constexpr int kBusyTickMs = 200;

    explicit FreeOpenWidget(QWidget *parent = nullptr);
    ~FreeOpenWidget() override;

    int getWindowId() const { return m_windowId; }
    void setWindowId(int id) { m_windowId = id; }
    // Waiting for the decoder to open it: the busy indicator turns, the
    // window cannot be closed, and signalOpenTimedOut comes when the
    // indicator gives up.
    void setPending(bool pending);
    bool isPending() const;
    int sequence() const { return m_sequence; }
    void setSequence(int sequence) { m_sequence = sequence; }
    void setDecoderTarget(int masterId, int tvSN, const QString &screenId);
    int masterId() const { return m_masterId; }
    QString screenId() const { return m_screenId; }
    void saveGeometry(const QRect &geometry) { m_keptGeometry = geometry; }
    QRect savedGeometry() const { return m_keptGeometry; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isFullScreenMode() const { return m_fullScreen; }
    bool isDragging() const { return m_dragging; }
    bool buttonsShown() const;
    QPushButton *fullScreenButton() const { return m_fullButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    BusyWidget *busyIndicator() const { return m_busy; }

    bool addSource(const DecoderWndBindInfo &one);
    void loadSources(const DecoderScreenLayout &layout);
    void clearSources();
    void refreshText();
    QString text() const { return m_text; }
    DecoderWndBindInfo *bind() const { return m_bind; }

signals:
    void signalSelected();
    void signalFullScreen();
    void signalNormalScreen();
    void signalDeleteWind();
    void signalMoveWindow();
    void signalSyncScene();
    void signalUpdateScene();
    void signalOpenTimedOut();

public slots:
    void onSlotFullScreenFunc();
    void onSlotCloseFunc();
    void onSlotReceiveNoticeFunc(void *notice);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void dropGroup(int groupId);
    void dropChannel(int deviceId, int wayNum);
    void sendSources(bool keepStream);

    int m_windowId = 0;
    int m_sequence = 0;
    int m_masterId = 0;
    int m_tvSN = 0;
    QString m_screenId;
    DecoderWndBindInfo *m_bind;
    QString m_text;
    BusyWidget *m_busy;
    QPushButton *m_fullButton;
    QPushButton *m_closeButton;
    QRect m_keptGeometry{0, 0, -1, -1};
    bool m_fullScreen = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_cursorOffset;
    QPoint m_pressGlobal;
    bool m_selected = false;
};
