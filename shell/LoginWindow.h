#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPalette>
#include <QPoint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal login dialog of start-up. Passwords are checked only against the
// user store's stored form; "Keep Password" and "Auto Login" remember a random
// token instead of the password (see LoginConfig).
class LoginWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LoginWindow(QWidget *parent = nullptr);
    ~LoginWindow() override;

    // Start-up's login: builds the dialog, tries the remembered automatic
    // login and otherwise runs the dialog modally. True once someone logged in.
    static bool runStartupLogin();

    // Reads the remembered login into the dialog and logs in at once when
    // Auto Login is remembered with a valid token. 1 when that login succeeded.
    int autoLogin();

    bool isLoggedIn() const { return m_nLogined != 0; }
    // True while the fields show a remembered login that Login would use.
    bool hasRememberedLogin() const { return m_rememberedUserId > 0; }

signals:
    void loginSuccess();
    void closeWnd();
    void minimizedWnd();

public slots:
    void usernameTextChanged(const QString &text);
    void passwdTextChanged(const QString &text);
    void posChanged(int oldPos, int newPos);
    void closeWindow();
    void minWindow();
    int loginRightNow();
    void closeLoginWnd();
    void stateChangedSlot(int state);
    void rememberChangedSlot(int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int checkCredentials();
    void rememberLogin(int userId, const QString &storedPassword);
    void dropRememberedLogin();
    void onPasswordEdited();

    int m_nLogined = 0;
    QLabel *m_userNameLabel;
    QLabel *m_passwordLabel;
    QPushButton *m_closeButton;
    QPushButton *m_minButton;
    QLineEdit *m_userNameEdit;
    QLineEdit *m_passwordEdit;
    QCheckBox *m_keepPasswordBox;
    QCheckBox *m_autoLoginBox;
    QPushButton *m_loginButton;
    QPalette m_textPalette;

    // A Return pressed during the short wait of a login must not start a second one.
    bool m_loginRunning = false;
    // Closed by its button while a login waited: that login is dropped.
    bool m_closing = false;
    // The remembered login shown in the fields: its user and its token. The
    // password field then holds filler text, never a password.
    int m_rememberedUserId = 0;
    QString m_rememberedName;
    QByteArray m_rememberedToken;
};
