#pragma once

#include "EventDBInfo.h"

#include <QWidget>

class EventPlayWidget;
class QLabel;
class QPushButton;
class QTextEdit;

// The detail of the event selected on the live cards: its type, time and
// source, its icon, its picture and recording, a description, and the card
// actions plus the favourite star. It follows the alarm store: a change of
// the shown event updates it, disposal or ignoring clears it.
class EventDetailWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDescriptionChars = 512;
    static constexpr int kChannelChars = 20;

    explicit EventDetailWidget(QWidget *parent = nullptr);
    ~EventDetailWidget() override;

    void setEventInfo(const EventDBInfo &info);
    void updateEventInfo(const EventDBInfo &info);
    void removeDeviceEvent(int deviceId, bool deleted);

    const EventDBInfo &eventInfo() const { return m_event; }
    EventPlayWidget *player() const { return m_player; }
    QLabel *typeValue() const { return m_typeValue; }
    QLabel *timeValue() const { return m_timeValue; }
    QLabel *channelValue() const { return m_channelValue; }
    QLabel *iconLabel() const { return m_iconLabel; }
    QTextEdit *description() const { return m_description; }
    QPushButton *favoriteButton() const { return m_favoriteButton; }
    QPushButton *updateButton() const { return m_updateButton; }
    QPushButton *handleButton() const { return m_handleButton; }
    QPushButton *markButton() const { return m_markButton; }
    QPushButton *ignoreButton() const { return m_ignoreButton; }
    QString iconName() const { return m_iconName; }
    QString favoriteIconName() const { return m_favoriteIcon; }

signals:
    void signalTurntoHandlePage(EventDBInfo &info, bool bShowPop);
    void signalTurntoHandlePage(EventDBInfo &info);

public slots:
    void onClickedFavoriteEvent(bool checked);
    void resetFieldInformation();
    void onSlotCheckTextLength();
    void onSlotEventUpdate();
    void onSlotEventHandle();
    void onSlotEventMark();
    void onSlotEventIgnore();
    // The action buttons follow the user's event-handling right.
    void refreshRights();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool hasEvent() const;
    // A write needs a stored event and the event-handling right.
    bool mayWrite() const;
    void showFavorite(bool on);
    void setIcon(const QString &name);

    EventDBInfo m_event;
    QString m_iconName;
    QString m_favoriteIcon;
    QLabel *m_title;
    QPushButton *m_favoriteButton;
    QLabel *m_typeValue;
    QLabel *m_timeValue;
    QLabel *m_channelValue;
    QLabel *m_iconLabel;
    EventPlayWidget *m_player;
    QTextEdit *m_description;
    QPushButton *m_updateButton;
    QPushButton *m_handleButton;
    QPushButton *m_markButton;
    QPushButton *m_ignoreButton;
};
