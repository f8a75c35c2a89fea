#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The "File Config" tab: the WAV file of each alarm kind, each one can be
// tried, and the folders of captures, recordings, downloads and exports,
// kept in "config.ini". Saving restarts the program.
class FileConfigWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSoundRows = 8;
    static constexpr int kPathRows = 4;

    explicit FileConfigWidget(QWidget *parent = nullptr);
    ~FileConfigWidget() override;

    void loadSettings();

signals:
    void signalCancle();

public slots:
    void onClickedFileDialog();
    void onClickedPlaySound();
    void onClickedReback();
    void onClickedSave(bool reboot);
    void onClickedSave();
    void onClickedCancel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Row
    {
        QLabel *label = nullptr;
        QLineEdit *field = nullptr;
        QPushButton *browse = nullptr;
        QPushButton *play = nullptr;
    };

    Row m_sounds[kSoundRows];
    Row m_paths[kPathRows];
    QLabel *m_soundHeader;
    QLabel *m_pathHeader;
    QPushButton *m_resetButton;
    QPushButton *m_saveButton;
};
