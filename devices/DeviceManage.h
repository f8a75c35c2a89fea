#pragma once

#include <QWidget>

class DeviceManageLeftWidget;
class Encoder;
class HasManageDeviceWidget;

// The device tab of the resource window: the menu of device kinds beside the
// page of the chosen kind.
class DeviceManage : public QWidget
{
    Q_OBJECT
public:
    enum Page { EncoderPage = 0, DecoderPage = 1, FaceBoxPage = 2, GatePage = 3 };

    explicit DeviceManage(QWidget *parent = nullptr);
    ~DeviceManage() override;

    int currentPage() const { return m_current; }
    // The three pages with a network search run it again on their next show.
    void resetPages();

    DeviceManageLeftWidget *menu() const { return m_menu; }
    Encoder *encoderPage() const { return m_encoders; }
    Encoder *decoderPage() const { return m_decoders; }
    Encoder *faceBoxPage() const { return m_faceBoxes; }
    HasManageDeviceWidget *gatePage() const { return m_gates; }

private slots:
    void showEncoder();
    void showDecoder();
    void showVerifyServer();
    void showgateGuard();

private:
    void showPage(int page);

    DeviceManageLeftWidget *m_menu;
    Encoder *m_encoders;
    Encoder *m_decoders;
    Encoder *m_faceBoxes;
    HasManageDeviceWidget *m_gates;
    int m_current = EncoderPage;
};
