/*
 * Declares a two-button panel that owns its dialogs and hands out pointers to them, so that a
 * listener of passSignal can read the register's entries.
 */
#pragma once

#include <QWidget>

class AccessRegisterWidget;
class QHBoxLayout;
class QPushButton;
class RefuseAccessWidget;

// Under the registration page: "Manual release" and "Refuse to pass", each
// opening its dialog.
class AccessOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AccessOperatorWidget(QWidget *parent = nullptr);
    ~AccessOperatorWidget() override;

    AccessRegisterWidget *registerDialog() const { return m_register; }
    RefuseAccessWidget *refuseDialog() const { return m_refuse; }
    QPushButton *releaseButton() const { return m_release; }
    QPushButton *rejectButton() const { return m_reject; }

signals:
    void passSignal();
    void refuseSignal();

public slots:
    void accessManualSlot();
    void accessRejectSlot();

private:
    QHBoxLayout *m_layout;
    // Created without a parent and deleted in the destructor, so a pointer from registerDialog
    // must not outlive this widget.
    AccessRegisterWidget *m_register;
    RefuseAccessWidget *m_refuse;
    QPushButton *m_release;
    QPushButton *m_reject;
};
