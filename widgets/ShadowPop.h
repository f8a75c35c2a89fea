#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// Base of the small dialogs: a 30-pixel title label, a close button at the
// top right and a painted frame (a soft shadow or a plain gray line).
class ShadowPop : public QDialog
{
    Q_OBJECT
public:
    explicit ShadowPop(QWidget *parent = nullptr, bool shadow = true);
    ~ShadowPop() override;

    void setTitle(const QString &title);

signals:
    // Emitted by the close button before the dialog closes.
    void signalClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_shadow;
    QPixmap m_border;
    QPushButton *m_closeButton;
    QLabel *m_titleLabel;
};
