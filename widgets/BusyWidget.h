#pragma once

#include <QDialog>
#include <QTimer>

// The small circular waiting indicator. Reports connectTimeout after every
// 30 seconds of animation without a stop; the owner stops it.
class BusyWidget : public QDialog
{
    Q_OBJECT
public:
    explicit BusyWidget(QWidget *parent = nullptr);
    ~BusyWidget() override;

    // Animates with one picture every ms milliseconds (200 when ms is not positive).
    void startBusy(int ms);
    void stopBusy();

    int pictureIndex() const { return m_pictureIndex; }
    bool isAnimating() const { return m_timer.isActive(); }

signals:
    void connectTimeout();

public slots:
    void changePicture();

private:
    static constexpr int kTickMs = 200;
    static constexpr int kTimeoutSeconds = 30;

    int m_interval = 1000;
    QTimer m_timer;
    int m_pictureIndex = 1;
    int m_ticks = 0;
};
