#pragma once

#include <QWidget>

class PushButton;

// The three buttons of a row of saved files: Play, Open (show the folder)
// and Cancel (delete), side by side. Subclasses keep the row's record.
class RowOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    PushButton *playButton() const { return m_play; }
    PushButton *openButton() const { return m_open; }
    PushButton *clearButton() const { return m_clear; }

signals:
    void onClickedPlayButton();
    void onClickedClearButton();
    void onClickedOpenDirButton();

protected:
    // The buttons reach the signals through connections of that type.
    explicit RowOperatorWidget(Qt::ConnectionType type, QWidget *parent = nullptr);

private:
    PushButton *button(const QString &picture, const QString &tip);

    PushButton *m_play;
    PushButton *m_open;
    PushButton *m_clear;
};
