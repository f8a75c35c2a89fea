#pragma once

#include "ShadowPop.h"

class EventPlayWidget;
class QTextEdit;
struct EventDBInfo;

// "Associated Video": plays the recording of a face match's channel around
// the moment of detection, with the matched person's line below.
class AlarmVideoPage : public ShadowPop
{
    Q_OBJECT
public:
    explicit AlarmVideoPage(QWidget *parent = nullptr);
    ~AlarmVideoPage() override;

    // Plays once the dialog shows; the event's face result names the person.
    void setEvent(const EventDBInfo *event);

    EventPlayWidget *player() const { return m_player; }
    QString personText() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    EventPlayWidget *m_player;
    QTextEdit *m_text;
};
