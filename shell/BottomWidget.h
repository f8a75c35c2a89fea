#pragma once

#include "MessageDispatcher.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class MessageCenter;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The alarm status bar along the bottom of a page: counts the alarms the hub
// hands it by plan level, and carries the hub's two switches, Pop Link and
// the alarm sound, which every bar shows alike. Each page builds its own.
class BottomWidget : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    // The level of the event plan matching an alarm; -1 when none matches.
    using PlanLevelLookup = std::function<int(int alarmType, int deviceId, int channel)>;

    explicit BottomWidget(QWidget *parent = nullptr);
    ~BottomWidget() override;

    // notice is a DEVICENOTICE*, handed over by the hub; not kept.
    void dispatch(void *notice) override;

    void setPaused(bool paused);
    void setPopLinkHidden(bool hidden);

    int totalCount() const { return m_total; }
    int alarmCount() const { return m_alarm; }
    int importantCount() const { return m_important; }
    int normalCount() const { return m_normal; }
    int noticeCount() const { return m_notice; }
    // What the bar says while alarms cannot be stored; empty and hidden otherwise.
    QLabel *storeNoticeLabel() const { return m_storeNotice; }
    QPushButton *pauseButton() const { return m_pauseButton; }

    // Tests only: replaces the event-plan engine's level look-up; an empty
    // function restores it.
    static void setPlanLevelLookup(PlanLevelLookup lookup);

signals:
    void onClickedTotal();
    void onClickedAlarm();
    void onClickedImportant();
    void onClickedNormal();
    void onClickedNotice();
    void onClickedShutSound();
    void onClickedShutPopup();
    void onClickedPauseRefresh();

public slots:
    void translateLanguage();
    void onSlotClickedButton();
    void onSlotPopcheckState(int state);
    void onSlotSynchSoundStatus();
    void onSlotLevelStatisticUpdate(int level, int changed);
    void onSlotOpenLinkStatus();
    void onSlotStoreNotice(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showCount(QPushButton *button, const QString &word, int count);
    // A burst of alarms is shown once, after the turn that counted it: each
    // count's text is measured to fit its button.
    void showCountsLater();
    void showCounts();

    QPixmap m_background;
    QPushButton *m_totalButton;
    QPushButton *m_alarmButton;
    QPushButton *m_importantButton;
    QPushButton *m_normalButton;
    QPushButton *m_noticeButton;
    QPushButton *m_userButton;
    QPushButton *m_soundButton;
    QCheckBox *m_popLinkBox;
    QWidget *m_popLinkHolder;
    QHBoxLayout *m_layout;
    QPushButton *m_pauseButton;
    QLabel *m_storeNotice;
    QString m_totalWord;
    QString m_alarmWord;
    QString m_importantWord;
    QString m_normalWord;
    QString m_noticeWord;
    QString m_userWord;
    int m_total = 0;
    int m_alarm = 0;
    int m_important = 0;
    int m_normal = 0;
    int m_notice = 0;
    bool m_countsQueued = false;
    // The hub this bar registered with; it may be released before the bar.
    QPointer<MessageCenter> m_hub;
};
