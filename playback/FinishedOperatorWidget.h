#pragma once

#include "DownloadDBInfo.h"

#include <QWidget>

class PushButton;

// The buttons of one downloaded row: Play, Open and Cancel (delete). It keeps
// a copy of its row's store record.
class FinishedOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    FinishedOperatorWidget(const DownloadDBInfo &record, QWidget *parent = nullptr);

    const DownloadDBInfo &record() const { return m_record; }
    PushButton *playButton() const { return m_play; }
    PushButton *openButton() const { return m_open; }
    PushButton *clearButton() const { return m_clear; }

signals:
    void onClickedPlayButton();
    void onClickedClearButton();
    void onClickedOpenDirButton();

private:
    PushButton *button(const QString &picture, const QString &tip);

    DownloadDBInfo m_record;
    PushButton *m_play;
    PushButton *m_open;
    PushButton *m_clear;
};
