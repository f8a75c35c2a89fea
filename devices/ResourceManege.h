#pragma once

#include <QWidget>

// The resource window. It runs docked in the main window's page stack or
// as a window of its own; isDragout() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class ResourceManege : public QWidget
{
    Q_OBJECT
public:
    explicit ResourceManege(QWidget *parent = nullptr);

    bool isDragout() const { return m_detached; }
    void setDetached();
    void setDocked();
    void selectAllOnlineDevices(bool checked);
    void resetPages();
    bool allOnlineSelected() const { return m_allSelected; }
    int resetCount() const { return m_resetCount; }

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
    bool m_allSelected = false;
    int m_resetCount = 0;
};
