#pragma once

#include <QWidget>

class QPushButton;

// A two-state picture switch. A click flips it and reports the new state;
// setting it from code reports nothing.
class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);
    ~SwitchButton() override;

    void setSwitchOn(bool on);
    bool isSwitchOn() const { return m_on; }
    QPushButton *button() const { return m_button; }

signals:
    void clicked();
    void signalturnOn();
    void signalturnOff();

public slots:
    void clickedSlot();

private:
    void showPicture();

    QPushButton *m_button;
    bool m_on = false;
};
