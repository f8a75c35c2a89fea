#pragma once

#include <QWidget>

// The visitor system window. It runs docked in the main window's page stack or
// as a window of its own; isDragout() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class VisitorSystemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VisitorSystemWidget(QWidget *parent = nullptr);

    bool isDragout() const { return m_detached; }
    void enterDragoutMode();
    void leaveDragoutMode();

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
};
