#pragma once

#include <QSplashScreen>

// The splash window of the start-up: the caller's step messages over the
// theme's picture, with a progress bar drawn from three theme pictures.
class ZSplashscreen : public QSplashScreen
{
    Q_OBJECT
public:
    explicit ZSplashscreen(const QPixmap &pixmap = QPixmap(), Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZSplashscreen() override;

    // 0 to 100; other values are ignored. Repaints at once, so the bar moves
    // while the caller keeps the GUI thread busy.
    void setProgress(int value);
    int progress() const { return m_progress; }

    // The width of the bar's middle piece at a progress.
    static int middleWidth(int progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_progress = 0;
};
