#pragma once

#include <QDialog>

#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class ReturnKey;
class ShadowMargin;

// Base of the small dialogs: a 30-pixel title label, a close button at the
// top right and a painted frame (a soft shadow or a plain gray line). Return
// in a field presses the main button a dialog names, or nothing.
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
    void setMainButton(QAbstractButton *button);
    void setMainAction(std::function<void()> action);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_shadow;
    ShadowMargin *m_margin = nullptr;
    QPushButton *m_closeButton;
    QLabel *m_titleLabel;
    ReturnKey *m_returnKey;
};
