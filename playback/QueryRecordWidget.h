#pragma once

#include "DropShadowWidget.h"

class PlaybackWidget;
class PushButton;
class QLabel;
class QVBoxLayout;

// The playback page window. It runs docked in the main window's page stack,
// without title bar and alarm bar, or as a window of its own with both;
// isDetached() tells which.
class QueryRecordWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit QueryRecordWidget(QWidget *parent = nullptr);

    bool isDetached() const { return m_detached; }
    void setDetached();
    void setDocked();
    // Called when the page is closed or its window taken back: with stopAll
    // every window's playback stops and the results go; the grid, the time
    // line, the panels and cut mode always return to their start.
    void resetPlayback(bool stopAll);
    // The alarm status bar shown while the page is a window of its own.
    void setBottomWidget(QWidget *bar);

    PlaybackWidget *playbackWidget() const { return m_playback; }
    PushButton *returnButton() const { return m_return; }
    PushButton *maxButton() const { return m_max; }
    PushButton *closeButton() const { return m_close; }
    QWidget *bottomWidget() const { return m_bottom; }
    bool isMaximised() const { return m_maximised; }

signals:
    void closeWindow();
    void minBack();
    void returnToWidget();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool isDefault);
    void resetRealControlBar();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTitleBar();
    void showMaxPicture();

    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    PushButton *m_return = nullptr;
    PushButton *m_max = nullptr;
    PushButton *m_close = nullptr;
    QVBoxLayout *m_layout = nullptr;
    PlaybackWidget *m_playback = nullptr;
    QWidget *m_bottom = nullptr;
    bool m_detached = false;
    bool m_maximised = false;
};
