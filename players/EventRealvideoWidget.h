#pragma once

#include "EventDBInfo.h"

#include <QWidget>

// The live stream of an event's channel ("Monitor" of the handling dialog;
// the video pop-up previews any channel with it). The logic module renders
// into the video area's native window; every command goes through CCommon,
// keyed by that window.
class EventRealvideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventRealvideoWidget(QWidget *parent = nullptr);
    ~EventRealvideoWidget() override;

    // Copies the record; null changes nothing.
    void setEventInfo(const EventDBInfo *info);
    const EventDBInfo &eventInfo() const { return m_event; }
    // Plays that channel (1-based) when it is above 0.
    void openLive(int devId, int channel);
    QWidget *videoArea() const { return m_video; }
    int videoHandle() const;

signals:
    void signalClosePlayingOk();

public slots:
    void onClickedPlay();
    void onClickedStop();
    void onClickedPause();
    void onSlotCloseMe();

private slots:
    void onSlotReceiveMessage(void *p);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    EventDBInfo m_event;
    QWidget *m_video = nullptr;
};
