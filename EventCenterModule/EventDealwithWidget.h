#pragma once

#include "EventDBInfo.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The "Handle" tab of the handling dialog: the event's channel, device, time,
// type, picture and details, and the operator's disposal, person, contact and
// opinion, stored in the alarm store.
class EventDealwithWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventDealwithWidget(QWidget *parent = nullptr);

    // Copies the record and fills the form; null changes nothing. With
    // keepInput, what the operator typed and chose for the same event stays.
    void setEventInfo(const EventDBInfo *info, bool keepInput = false);
    const EventDBInfo &eventInfo() const { return m_event; }
    bool hasEvent() const { return m_hasEvent; }

    // The disposal codes of the radio buttons, in their order.
    static int resultOfButton(int index);

    QLabel *channelLabel() const { return m_channel; }
    QLabel *deviceLabel() const { return m_device; }
    QLabel *timeLabel() const { return m_time; }
    QLabel *typeLabel() const { return m_type; }
    QLabel *detailsLabel() const { return m_details; }
    QLabel *pictureLabel() const { return m_picture; }
    QLineEdit *personEdit() const { return m_person; }
    QLineEdit *contactEdit() const { return m_contact; }
    QTextEdit *opinionEdit() const { return m_opinion; }
    QRadioButton *resultButton(int index) const;
    QPushButton *updateButton() const { return m_update; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void closeMe();

public slots:
    void onClickedUpdate();
    void onClickedDealwith();
    void onClickedCancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyRight();
    void setElided(QLabel *label, const QString &text);

    EventDBInfo m_event;
    bool m_hasEvent = false;
    QLabel *m_channel;
    QLabel *m_device;
    QLabel *m_time;
    QLabel *m_type;
    QLabel *m_picture;
    QLabel *m_details;
    QLineEdit *m_person;
    QLineEdit *m_contact;
    QTextEdit *m_opinion;
    QButtonGroup *m_results;
    QPushButton *m_update;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
