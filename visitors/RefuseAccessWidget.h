/*
 * Declares a reusable refusal dialog that hides instead of closing.
 */
#pragma once

#include "VisitorDialogBase.h"

class QPushButton;
class QTextEdit;

// The refusal dialog: a reason, then OK or Cancel.
class RefuseAccessWidget : public VisitorDialogBase
{
    Q_OBJECT
public:
    explicit RefuseAccessWidget(QWidget *parent = nullptr);

    QTextEdit *reasonEdit() const { return m_reason; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // Emitted on OK while the reason is still in the editor; a directly connected slot can read it
    // through reasonEdit().
    void refuseSignal();

public slots:
    void cancelSlot();
    void okSlot();

private:
    QTextEdit *m_reason;
    QPushButton *m_cancel;
    QPushButton *m_ok;
};
