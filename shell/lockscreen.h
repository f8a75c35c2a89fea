#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ShadowMargin;

// Locks the running program without logging out: an application-modal lock
// picture that a click unfolds into a form, closing only for the password of
// the logged-in user.
class lockscreen : public QWidget
{
    Q_OBJECT
public:
    explicit lockscreen(QWidget *parent = nullptr);
    ~lockscreen() override;

    bool isUnfolded() const { return m_unfolded; }

    // Milliseconds of a monotonic clock for telling a click from a drag;
    // tests replace it, an empty function restores the real one.
    static void setClock(std::function<qint64()> clock);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool credentialsMatch() const;
    void unfold();
    void fold();
    QList<QWidget *> formWidgets() const;

    QLabel *m_userNameLabel;
    QLabel *m_passwordLabel;
    QLineEdit *m_userNameEdit;
    QLineEdit *m_passwordEdit;
    QLabel *m_hintLabel;
    QPushButton *m_unlockButton;
    QGridLayout *m_layout;
    bool m_unfolded = false;
    bool m_dragging = false;
    int m_dragOffsetX = 0;
    int m_dragOffsetY = 0;
    ShadowMargin *m_margin = nullptr;
    QPixmap m_lock;
    qint64 m_pressedAtMs = -1; // -1 until the first left press
};
