#pragma once

#include "TaskDownInfo.h"

#include <QWidget>

class PushButton;
class QStackedWidget;

// The buttons of one downloading row: Start or Pause, Cancel and Open. It
// keeps its row's task; the page reads the task back from here.
class DownOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    DownOperatorWidget(const TaskDownInfo &task, QWidget *parent = nullptr);

    TaskDownInfo task() const { return m_task; }
    void setTask(const TaskDownInfo &task) { m_task = task; }
    // Pause shown (true) or Start.
    void showPause(bool pause);
    bool showsPause() const;

    PushButton *startButton() const { return m_start; }
    PushButton *pauseButton() const { return m_pause; }
    PushButton *cancelButton() const { return m_cancel; }
    PushButton *openButton() const { return m_open; }

signals:
    void onClickedContinueButton();
    void onClickedPauseButton();
    void onClickedCancelButton();
    void onClickedOpenDirButton();

private slots:
    void onClickedTaskButton();

private:
    PushButton *button(const QString &picture, const QString &tip);

    TaskDownInfo m_task;
    QStackedWidget *m_startPause;
    PushButton *m_start;
    PushButton *m_pause;
    PushButton *m_cancel;
    PushButton *m_open;
};
