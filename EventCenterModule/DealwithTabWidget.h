#pragma once

#include "EventDBInfo.h"

#include <QWidget>

class EventDealwithWidget;
class EventRealvideoWidget;
class EventRecordvideoWidget;
class QLabel;
class QPushButton;
class QTabWidget;

// The handling dialog of one stored event: the disposal form ("Handle"), the
// channel's live video ("Monitor") and the recording around the alarm
// ("Record"). Modal and frameless; the event list creates it once and reuses
// it for every event.
class DealwithTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DealwithTabWidget(QWidget *parent = nullptr);

    // Copies the record and gives it to the form; null changes nothing.
    void setEventInfo(const EventDBInfo *info);
    const EventDBInfo &eventInfo() const { return m_event; }

    EventDealwithWidget *dealwithWidget() const { return m_form; }
    QTabWidget *tabWidget() const { return m_tabs; }
    EventRealvideoWidget *realVideoPage() const { return m_realPage; }
    EventRecordvideoWidget *recordVideoPage() const { return m_recordPage; }
    QPushButton *fullScreenButton() const { return m_fullScreen; }
    QPushButton *exitButton() const { return m_exit; }
    QLabel *titleLabel() const { return m_title; }

public slots:
    void onSlotChangedTabIndex(int index);
    void onExitDealwith();
    void onSlotMaxMinScreenFunc();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Escape closes the dialog as its exit button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onEventChanged(const EventDBInfo &info);
    void setFullScreenPicture(bool fullScreen);

    EventDBInfo m_event;
    QPushButton *m_fullScreen;
    QPushButton *m_exit;
    QLabel *m_title;
    QTabWidget *m_tabs;
    EventDealwithWidget *m_form;
    EventRealvideoWidget *m_realPage;
    EventRecordvideoWidget *m_recordPage;
};
