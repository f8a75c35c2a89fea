#pragma once

#include "DropShadowWidget.h"
#include "ILivePage.h"
#include "RealTimeMonitor.h"

#include <QPoint>
#include <QString>

class MonitorWidget;
class PushButton;
class QLabel;
class QVBoxLayout;

// One of the four live pages. It sits in the main window's page stack or,
// detached, is a window of its own with a title bar (icon, title, return,
// maximise and close), moved by dragging. It holds the page body and, under
// it, the alarm status bar that the main window gives it.
class RealMonitorWidget : public DropShadowWidget, public ILivePage
{
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 40;

    explicit RealMonitorWidget(QWidget *parent = nullptr);
    ~RealMonitorWidget() override;

    RealTimeMonitor *getRealTimeMonitor() const override;
    MonitorWidget *monitorWidget() const { return m_container; }

    // The main window's alarm status bar for this page, placed under the
    // page body; the frame takes it over.
    void setAlarmStatusBar(QWidget *bar);
    QWidget *alarmStatusBar() const { return m_statusBar; }

    bool isClosed() const override { return m_bClosed; }
    void setClosed(bool closed) { m_bClosed = closed; }

    // Page number 1..4; the grid registers its windows under it.
    void setMonitorId(int id);
    int monitorId() const { return m_pageId; }
    void setPageIndex(int index);
    void setTitleText(const QString &text);
    QString titleText() const;
    void setScreenNum(int count);
    int getScreenNum() const;
    // Grows the split first when the grid has fewer windows.
    void setSelectedWnd(int window);
    int selectedWnd() const;
    void showTitleBar();
    void hideTitleBar();
    bool isTitleBarShown() const { return m_bDetached; }
    bool isMaximised() const { return m_bMaximised; }

    bool isPolling() const;
    void setPolling(bool polling);
    // 0 when none.
    int getPollingPlanViewId() const;
    void setPollingPlanViewId(int id);
    // Below 1: nothing selected in the page's plan-view list.
    int getCurrentSelectPlanviewId() const;
    // What the control bar's polling button shows: running or stopped.
    void setPollingStatus(bool running);
    bool pollingStatus() const;

    // Stops every window of the grid and selects window 1.
    void closeAllVideo();
    // The grid treats text as dropped on the window under the screen point.
    void dropTextAtPos(const QString &text, const QPoint &globalPos);
    // Applies the stored custom split customSplitId of the plan view to the
    // grid; a split of zeros when the store has none.
    void applyCustomSplit(int planviewId, int customSplitId);
    // The grid shows the page's picture scale again.
    void applyAspectMode();

    PushButton *closeButton() const { return m_closeButton; }
    PushButton *maxButton() const { return m_maxButton; }
    PushButton *returnButton() const { return m_returnButton; }
    QLabel *titleLabel() const { return m_titleLabel; }

signals:
    void closeWindow();
    // Declared for the main window; nothing emits it.
    void minReal();
    void returnToWidget();
    void planviewDoubleClicked(QString text);
    void pollingSignal(bool on);

public slots:
    void setWindowSize();
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool isDefault);
    void onSlotDoubleClickedRunPlanviewFunc(int planviewId);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTitleBar();

    QVBoxLayout *m_mainLayout;
    QVBoxLayout *m_contentLayout;
    QWidget *m_content;
    MonitorWidget *m_container;
    QWidget *m_statusBar = nullptr;
    PushButton *m_closeButton;
    PushButton *m_maxButton;
    PushButton *m_returnButton;
    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    bool m_bDetached = false;
    bool m_bMaximised = false;
    bool m_bClosed = true;
    int m_pageId = 0;
};
