#pragma once

#include <QWidget>

// The system setup window. It runs docked in the main window's page stack or
// as a window of its own; isDragout() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class SystemSetupTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SystemSetupTabWidget(QWidget *parent = nullptr);

    bool isDragout() const { return m_detached; }
    void enterDragoutMode();
    void leaveDragoutMode();
    void updateTitle();

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
};
