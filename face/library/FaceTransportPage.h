#pragma once

#include "ShadowPop.h"

class MyPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

// Starts, watches and stops one long transfer between a face library of a
// face-match box and the local disk: import of a ".face" file (mode 0),
// export into one (mode 1), or a batch add of persons from a picture folder
// (mode 2). It takes only the progress reports of its own task: those of its
// device with its task handle.
class FaceTransportPage : public ShadowPop
{
    Q_OBJECT
public:
    enum Mode { Import = 0, Export = 1, BatchAdd = 2 };
    // The module takes paths of at most this many GBK bytes.
    static constexpr int kMaxPathBytes = 259;

    FaceTransportPage(int mode, int deviceId, const QString &libraryName, const QString &libraryId,
                      QWidget *parent = nullptr);
    ~FaceTransportPage() override;

    int taskHandle() const { return m_handle; }
    bool isAccepted() const { return m_accepted; }
    QLineEdit *pathField() const { return m_path; }
    QProgressBar *progressBar() const { return m_progress; }
    MyPushButton *startButton() const { return m_start; }
    QComboBox *namingBox() const { return m_naming; }

public slots:
    void browseBtnClicked();
    void slotOK(bool checked = false);
    void SlotDeviceNotify(void *p);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int progressCode() const;
    int runTask(int handle, int run);
    bool fillPath(char *field, int size);
    void startTask();
    void stopTask();

    int m_mode;
    int m_deviceId;
    QString m_libraryName;
    QString m_libraryId;
    int m_handle = 0;
    bool m_accepted = false;
    // The last progress of the running task, for the message when it is stopped.
    int m_done = 0;
    int m_total = 0;
    QLineEdit *m_target;
    QLineEdit *m_path;
    MyPushButton *m_browse;
    QProgressBar *m_progress;
    MyPushButton *m_start;
    QComboBox *m_naming;
};
