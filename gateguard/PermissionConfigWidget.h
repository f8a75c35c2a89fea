#pragma once

#include "ShadowPop.h"

#include <QPoint>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTimeEdit;
struct KpxPassTimeInfo;
struct KpxPermissionInfo;

// When a person may pass a gate terminal: the whole day or up to three
// periods, and the date until which the permission holds, each for the
// person or for every person of the terminal. Each save replaces what the
// terminal held; a save the terminal refuses is reported and the dialog
// stays open, so Save can simply be pressed again.
class PermissionConfigWidget : public ShadowPop
{
    Q_OBJECT
public:
    static constexpr int kPeriods = 3;

    explicit PermissionConfigWidget(QWidget *parent = nullptr);
    ~PermissionConfigWidget() override;

    void setPerson(int deviceId, const QString &personId);

    QCheckBox *wholeDayBox() const { return m_wholeDay; }
    QTimeEdit *periodStart(int i) const { return m_start[i]; }
    QTimeEdit *periodEnd(int i) const { return m_end[i]; }
    QCheckBox *passTimeForAll() const { return m_passTimeAll; }
    QDateEdit *indateDate() const { return m_date; }
    QTimeEdit *indateTime() const { return m_time; }
    QCheckBox *indateForAll() const { return m_indateAll; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void slotSave(bool checked = false);
    void slotCancel(bool checked = false);
    void slotWholedayStateChanged();

private:
    bool fillPeriods(KpxPassTimeInfo *passTime);
    // The ids the record goes to: the dialog's person, or every person of
    // the terminal; false when the terminal cannot be read.
    bool targets(bool everyone, QList<QByteArray> *ids) const;

    int m_deviceId = 0;
    QString m_personId;
    QCheckBox *m_wholeDay;
    QTimeEdit *m_dayStart;
    QTimeEdit *m_dayEnd;
    QTimeEdit *m_start[kPeriods];
    QTimeEdit *m_end[kPeriods];
    QCheckBox *m_passTimeAll;
    QDateEdit *m_date;
    QTimeEdit *m_time;
    QCheckBox *m_indateAll;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
