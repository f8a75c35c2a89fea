#pragma once

#include <QWidget>

// The event centre. It runs docked in the main window's page stack or
// as a window of its own; isWindowMode() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class EventCenterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventCenterWidget(QWidget *parent = nullptr);

    bool isWindowMode() const { return m_detached; }
    void setWindowMode();
    void setEmbeddedMode();
    void selectLevelTab(int level);
    // 1 alarm, 2 important, 3 normal, 4 notice, 0 total.
    int levelTab() const { return m_level; }

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
    int m_level = 0;
};
