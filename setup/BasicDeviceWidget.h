#pragma once

#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The "Basic Config" tab: log keep time, display aspect, play profile,
// formats, language, event store disk with its space limit and the alarm
// picture keep period, kept in "config.ini". Saving restarts the program.
class BasicDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    // Fills the language list; the shell registers its language manager.
    using LanguageFiller = std::function<void(QComboBox *)>;
    // The store roots offered, in order; the working folder comes first.
    using DriveSource = std::function<QStringList()>;

    explicit BasicDeviceWidget(QWidget *parent = nullptr);
    ~BasicDeviceWidget() override;

    static void setLanguageFiller(LanguageFiller filler);
    static void setDriveSource(DriveSource source);
    static QStringList defaultDrives();

    void loadSettings();

signals:
    void signalCancel();

public slots:
    void translateLanguage();
    void onClickedReback();
    void onClickedSave(bool reboot);
    void onClickedSave();
    void onClickedCancel();

private slots:
    void updateTimeNow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initControls();

    QList<QLabel *> m_labels;
    QComboBox *m_logKeepBox;
    QComboBox *m_aspectBox;
    QComboBox *m_netBox;
    QRadioButton *m_qualityOption;
    QRadioButton *m_fluentOption;
    QButtonGroup *m_playGroup;
    QComboBox *m_captureBox;
    QComboBox *m_timeFormatBox;
    QLineEdit *m_clockEdit;
    QPushButton *m_syncButton;
    QComboBox *m_languageBox;
    QComboBox *m_diskBox;
    QLabel *m_spaceLabel;
    QLineEdit *m_spaceEdit;
    QLabel *m_unitLabel;
    QLineEdit *m_pictureDaysEdit;
    QPushButton *m_resetButton;
    QPushButton *m_saveButton;
    QTimer *m_clock;
};
