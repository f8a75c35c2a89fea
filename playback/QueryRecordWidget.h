#pragma once

#include <QWidget>

// The playback window. It runs docked in the main window's page stack or
// as a window of its own; isDetached() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class QueryRecordWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QueryRecordWidget(QWidget *parent = nullptr);

    bool isDetached() const { return m_detached; }
    void setDetached();
    void setDocked();
    void resetPlayback(bool stopFirst);
    int resetCount() const { return m_resetCount; }
    int controlBarResets() const { return m_controlBarResets; }

public slots:
    void resetRealControlBar();

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
    int m_resetCount = 0;
    int m_controlBarResets = 0;
};
