#pragma once

#include <QWidget>

// The face-match history window. It runs docked in the main window's page stack or
// as a window of its own; isDragout() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class VerifySystemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VerifySystemWidget(QWidget *parent = nullptr);

    bool isDragout() const { return m_detached; }
    void setDragout(bool dragout);

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
};
