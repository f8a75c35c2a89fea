#pragma once

#include <QWidget>

// A live page. The main window hides a closed page and marks it closed.
//
// This is the least the core's live-stream registry needs; the live view
// replaces it.
class RealMonitorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RealMonitorWidget(QWidget *parent = nullptr);

    bool isClosed() const { return m_bClosed; }
    void setClosed(bool closed) { m_bClosed = closed; }

private:
    bool m_bClosed = false;
};
