#pragma once

#include <QWidget>

// The real-time face match window. It runs docked in the main window's page stack or
// as a window of its own; isDragout() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class RealtimeFacematch : public QWidget
{
    Q_OBJECT
public:
    explicit RealtimeFacematch(QWidget *parent = nullptr);

    bool isDragout() const { return m_detached; }
    void setDragout(bool dragout);
    void closeAllVideo();
    int closeAllCount() const { return m_closeAllCount; }

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
    int m_closeAllCount = 0;
};
