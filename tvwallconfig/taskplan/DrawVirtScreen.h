#pragma once

#include "VirtualScreenDBInfo.h"

#include <QLabel>

// One virtual screen on the task page's wall map: a tile at its place on the
// wall with its task count; a click chooses it.
class DrawVirtScreen : public QLabel
{
    Q_OBJECT
public:
    DrawVirtScreen(const VirtualScreenDBInfo &screen, QWidget *parent = nullptr);

    const VirtualScreenDBInfo &screen() const { return m_screen; }
    QString screenId() const;
    bool isCurrent() const { return m_current; }
    int taskCount() const { return m_taskCount; }
    void setCurrent(const QString &id);
    void setTaskCount(const QString &id, int count);

signals:
    void signalCurrentScreen(QString vscreenId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_current = false;
    int m_taskCount = 0;
    VirtualScreenDBInfo m_screen;
};
