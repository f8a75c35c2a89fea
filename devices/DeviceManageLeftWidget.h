/*
 * Offers four kind buttons whose slots mark the button and then send its signal, so an owner only
 * has to connect to the signals.
 */
#pragma once

#include <QWidget>

class QPushButton;

// The menu of device kinds beside the device pages.
class DeviceManageLeftWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceManageLeftWidget(QWidget *parent = nullptr);

    QPushButton *encoderButton() const { return m_encoder; }
    QPushButton *decoderButton() const { return m_decoder; }
    QPushButton *faceBoxButton() const { return m_faceBox; }
    QPushButton *gateGuardButton() const { return m_gateGuard; }

signals:
    void encoderClicked();
    void decoderClicked();
    void verifyServerClicked();
    void gateGuardClicked();

public slots:
    // Being public, these slots let code make a choice with the same effect as a click.
    void encoderslot();
    void decoderslot();
    void verifyServerslot();
    void gateGuardSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Restyles only; sending the signal is left to the slots.
    void select(QPushButton *chosen);

    QPushButton *m_encoder;
    QPushButton *m_decoder;
    QPushButton *m_faceBox;
    QPushButton *m_gateGuard;
};
