#pragma once

#include "VisitDBInfo.h"
#include "VisitorDialogBase.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The manual pass register: why the operator lets a visitor through and, for
// an outside visitor, who it is. Confirming keeps what was entered as the
// visit to record (lastVisit) and emits passSignal.
class AccessRegisterWidget : public VisitorDialogBase
{
    Q_OBJECT
public:
    explicit AccessRegisterWidget(QWidget *parent = nullptr);

    // What was entered before the last confirmation: pass reason 2 (manual
    // recognition) or 3 (outside visitor); no time and no guest.
    const VisitDBInfo &lastVisit() const { return m_lastVisit; }

    QComboBox *reasonBox() const { return m_reason; }
    QComboBox *certificateBox() const { return m_certificate; }
    QTextEdit *memoEdit() const { return m_memo; }
    QLineEdit *visitorEdit() const { return m_visitor; }
    QLineEdit *employeeEdit() const { return m_employee; }
    QLineEdit *numberEdit() const { return m_number; }
    QLineEdit *companyEdit() const { return m_company; }
    QTextEdit *visitReasonEdit() const { return m_visitReason; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void passSignal();

public slots:
    void cancelSlot();
    void okSlot();
    void currentIndexChangedSlot(int index);

private:
    void reset();

    QComboBox *m_reason;
    QWidget *m_memoCaption;
    QTextEdit *m_memo;
    QLineEdit *m_visitor;
    QLineEdit *m_employee;
    QComboBox *m_certificate;
    QLineEdit *m_number;
    QLineEdit *m_company;
    QTextEdit *m_visitReason;
    QList<QWidget *> m_visitorFields;
    QPushButton *m_cancel;
    QPushButton *m_ok;
    VisitDBInfo m_lastVisit;
};
