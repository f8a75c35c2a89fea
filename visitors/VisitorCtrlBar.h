/*
 * Declares a two-tab bar that keeps no record of the chosen tab; the choice shows only in the
 * button styles and in the signals.
 */
#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The two tabs of the visitor window: "Access registration" and "Access record".
class VisitorCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit VisitorCtrlBar(QWidget *parent = nullptr);

    QPushButton *registerButton() const { return m_register; }
    QPushButton *recordButton() const { return m_record; }

signals:
    void showRegisterInOutPageSignal();
    void showRecordInOutPageSignal();

public slots:
    // Calling these slots from code has the effect of a click, including the signal.
    void showRegisterInOutPage();
    void showRecordInOutPage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void select(QPushButton *chosen);

    QPushButton *m_register;
    QPushButton *m_record;
    QHBoxLayout *m_layout;
};
