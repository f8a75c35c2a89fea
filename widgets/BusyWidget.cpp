#include "BusyWidget.h"

BusyWidget::BusyWidget(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(66, 66);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // Named for the indicator alone: a bare list of properties reached every
    // widget in it, and a message box it owned drew its dots and corners.
    setStyleSheet(QStringLiteral("BusyWidget{background-repeat:no-repeat;border-style:solid;border-radius:33px;"
                                 "background-image:url(:/busyWidget/dot1)}"));

    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &BusyWidget::changePicture);
}

BusyWidget::~BusyWidget() = default;

void BusyWidget::startBusy(int ms)
{
    // A zero interval would spin without ever reaching the time-out.
    m_interval = ms > 0 ? ms : kTickMs;
    m_timer.start(m_interval);
    m_pictureIndex = 1;
    m_ticks = 0;
    show();
    raise();
}

void BusyWidget::stopBusy()
{
    m_timer.stop();
    m_pictureIndex = 1;
    m_ticks = 0;
    hide();
}

void BusyWidget::changePicture()
{
    setStyleSheet(QStringLiteral("BusyWidget{background-repeat:no-repeat;border-style:solid;border-radius:24px;"
                                 "background-image:url(:/busyWidget/dot%1)}")
                      .arg(m_pictureIndex));
    if (++m_pictureIndex == 13)
        m_pictureIndex = 1;
    ++m_ticks;
    if (qint64(m_interval) * m_ticks / 1000 >= kTimeoutSeconds) {
        m_ticks = 0;
        m_pictureIndex = 1;
        emit connectTimeout();
    }
}
