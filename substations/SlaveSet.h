#pragma once

#include "ShadowPop.h"
#include "SlaveDraft.h"

#include <QPixmap>

class QPushButton;
class QStackedWidget;
class SlaveChannel;
class SlaveInfo;
class SlaveSetUser;

// The three-step wizard that adds or modifies a sub-station: its device
// data with a test login, its linked channels, its users. It edits its own
// draft; nothing is stored before Done.
class SlaveSet : public ShadowPop
{
    Q_OBJECT
public:
    explicit SlaveSet(const SlaveDraft &draft = SlaveDraft(), QWidget *parent = nullptr);
    ~SlaveSet() override;

    int step() const { return m_step; }
    SlaveDraft &draft() { return m_draft; }
    QStackedWidget *stack() const { return m_stack; }
    SlaveInfo *devicePage() const { return m_devicePage; }
    SlaveChannel *channelPage() const { return m_channelPage; }
    SlaveSetUser *userPage() const { return m_userPage; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }

signals:
    void signalDone();

public slots:
    void onNextClicked();
    void onPreviousClicked();
    void onCancelClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool checkDeviceStep();
    bool checkChannelStep();
    void showStep(int step);

    // The pages edit it: made before them.
    SlaveDraft m_draft;
    int m_step = 0;
    QPixmap m_stepPictures[3];
    QStackedWidget *m_stack;
    SlaveInfo *m_devicePage;
    SlaveChannel *m_channelPage;
    SlaveSetUser *m_userPage;
    QPushButton *m_cancel;
    QPushButton *m_previous;
    QPushButton *m_next;
};
