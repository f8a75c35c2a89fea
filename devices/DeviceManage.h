#pragma once

#include <QWidget>

class DeviceManageLeftWidget;
class Encoder;
class HasManageDeviceWidget;
class QVBoxLayout;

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
    // The other kinds' pages are made when first shown or asked for.
    Encoder *decoderPage();
    Encoder *faceBoxPage();
    HasManageDeviceWidget *gatePage();

private slots:
    void showEncoder();
    void showDecoder();
    void showVerifyServer();
    void showgateGuard();

private:
    void showPage(int page);
    // The page of that kind, made hidden beside the others when it is missing.
    QWidget *page(int which);
    Encoder *kindPage(Encoder *&page, int kind);
    void addHidden(QWidget *page);

    DeviceManageLeftWidget *m_menu;
    QVBoxLayout *m_pages;
    Encoder *m_encoders;
    Encoder *m_decoders = nullptr;
    Encoder *m_faceBoxes = nullptr;
    HasManageDeviceWidget *m_gates = nullptr;
    int m_current = EncoderPage;
};
