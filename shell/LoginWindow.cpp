/*
 * Logs an operator in by typed password or by remembered token, then records the user in CCommon,
 * writes a log entry and closes the dialog. autoLogin fills the fields from LoginConfig and the
 * user store; both it and the Login button go on to loginRightNow, which waits briefly and hands
 * over to checkCredentials. The m_remembered fields choose the path: while they are set and the
 * name matches, the token is verified and the text in the password field is ignored. Editing
 * either field clears them, so the next attempt uses what was typed.
 */
#include "LoginWindow.h"

#include "CCommon.h"
#include "FramelessDrag.h"
#include "LoginConfig.h"
#include "LoginTokenStore.h"
#include "PasswordHash.h"
#include "ReturnKey.h"
#include "ShellLog.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "Theme.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kLoginWaitMs = 200;

// The built-in skin's sub-title (Theme/tc.ini), listed for the translation.
const char *const kShippedSubTitle = QT_TRANSLATE_NOOP("Theme", "Video Surveillance Operator Client");

// Stands in the password field for a remembered login; it is no password.
const QString &fillerText()
{
    // The field is recognised as showing a remembered login by comparing its text with this
    // string, so every place that sets or tests the filler must take it from here.
    static const QString filler(8, QLatin1Char('*'));
    return filler;
}

// The pictures are smaller than their buttons: drawn once, centred, rather
// than tiled over the button.
QString windowButtonStyle(const QString &picture)
{
    // One arg() call replaces all three %1 markers, so ":/sysButton/close" also needs pictures
    // named ":/sysButton/close_hover" and ":/sysButton/close_pressed".
    return QStringLiteral("QPushButton{border-style:hidden;background-repeat:no-repeat;background-position:center;"
                          "background-image:url(%1)}"
                          "QPushButton:hover{background-image:url(%1_hover)}"
                          "QPushButton:pressed{background-image:url(%1_pressed)}")
        .arg(picture);
}

// A key or an input-method commit that changes a line edit's text.
bool editsText(const QEvent *event)
{
    // A composition still in progress has an empty commit string and does not count as an edit
    // yet.
    if (event->type() == QEvent::InputMethod)
        return !static_cast<const QInputMethodEvent *>(event)->commitString().isEmpty();
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // These keys are tested by name because they carry no printable text and the last test would
    // miss them. Arrow keys and Tab fall through to false, so moving around keeps the remembered
    // login.
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->key() == Qt::Key_Backspace
        || key->key() == Qt::Key_Delete)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Builds the two characters that autoLogin reads back. Auto Login wins over the other box: (false,
// true) still gives "11", (true, false) gives "10" and (false, false) gives "09".
QString flagsFor(bool keepPassword, bool autoLogin)
{
    if (autoLogin)
        return QStringLiteral("11");
    return keepPassword ? QStringLiteral("10") : QStringLiteral("09");
}

} // namespace

LoginWindow::LoginWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_userNameLabel(new QLabel(tr("UserName: "), this))
    , m_passwordLabel(new QLabel(tr("PassWord: "), this))
    , m_closeButton(new QPushButton(this))
    , m_minButton(new QPushButton(this))
    , m_userNameEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_keepPasswordBox(new QCheckBox(tr("Keep Password"), this))
    , m_autoLoginBox(new QCheckBox(tr("Auto Login"), this))
    , m_loginButton(new QPushButton(tr("Login"), this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    Theme *theme = Theme::instance();
    setFixedSize(630, 355);
    setModal(true);
    // The dialog destroys itself, so it has to live on the heap, and code that runs an event loop
    // in between must check that it still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFont(theme->subTitleFont());

    m_closeButton->setFixedSize(40, 30);
    m_closeButton->move(590, 0);
    m_closeButton->setStyleSheet(windowButtonStyle(QStringLiteral(":/sysButton/close")));
    m_minButton->setFixedSize(40, 30);
    m_minButton->move(550, 0);
    m_minButton->setStyleSheet(windowButtonStyle(QStringLiteral(":/sysButton/min")));

    // Grey, but dark enough to read at 4.5:1 on the window's light ground.
    const QColor grey(0x59, 0x59, 0x59);
    QFont captionFont = theme->subTitleFont();
    captionFont.setPixelSize(16);
    const QRect captionRects[] = {QRect(110, 108, 100, 50), QRect(110, 167, 100, 50)};
    QLabel *captions[] = {m_userNameLabel, m_passwordLabel};
    for (int i = 0; i < 2; ++i) {
        captions[i]->setGeometry(captionRects[i]);
        captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captions[i]->setStyleSheet(QStringLiteral("color:%1;").arg(grey.name()));
        captions[i]->setFont(captionFont);
    }

    // Kept as a member because usernameTextChanged applies it again. All three colour groups are
    // set so that the text stays grey when the window is inactive or a field is disabled.
    m_textPalette = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        m_textPalette.setColor(group, QPalette::Text, grey);

    m_userNameEdit->setFixedSize(240, 45);
    m_userNameEdit->move(230, 113);
    m_userNameEdit->setPlaceholderText(tr("ACCOUNT"));
    m_passwordEdit->setFixedSize(240, 45);
    m_passwordEdit->move(230, 172);
    m_passwordEdit->setPlaceholderText(tr("PASSWORD"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    for (QLineEdit *edit : {m_userNameEdit, m_passwordEdit}) {
        edit->setStyleSheet(QStringLiteral("QLineEdit:hover{border: 1px solid blue;}"));
        edit->setPalette(m_textPalette);
    }

    const QString boxStyle = QStringLiteral(
        "QCheckBox{color:%1;}QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
        "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}").arg(grey.name());
    for (QCheckBox *box : {m_keepPasswordBox, m_autoLoginBox}) {
        QFont font = box->font();
        font.setPixelSize(12);
        box->setFont(font);
        box->setStyleSheet(boxStyle);
        // The box has to be sized after its font and style are set, since the position of the
        // second box is worked out from the width of the first.
        box->adjustSize();
    }
    m_autoLoginBox->setPalette(m_textPalette);
    m_keepPasswordBox->move(230, 232);
    // right() is the last pixel inside the box, so 1 is added before the gap of 30. A first box
    // 100 wide at x 230 ends at 329, which puts the second at 360; a longer translation pushes it
    // further right.
    m_autoLoginBox->move(m_keepPasswordBox->geometry().right() + 1 + 30, 232);

    const QColor color = theme->themeColor();
    m_loginButton->setFixedSize(270, 50);
    m_loginButton->move(210, 275);
    QFont buttonFont = m_loginButton->font();
    buttonFont.setPixelSize(12);
    m_loginButton->setFont(buttonFont);
    m_loginButton->setStyleSheet(
        QStringLiteral("background-color:rgb(%1,%2,%3);color:white;font:bold 18px;border-radius:8")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue()));
    // Return logs in (ReturnKey); no button may take it as the default.
    for (QPushButton *button : {m_closeButton, m_minButton, m_loginButton})
        button->setAutoDefault(false);

    connect(m_userNameEdit, &QLineEdit::textChanged, this, &LoginWindow::usernameTextChanged, Qt::QueuedConnection);
    connect(m_userNameEdit, &QLineEdit::cursorPositionChanged, this, &LoginWindow::posChanged, Qt::QueuedConnection);
    connect(m_passwordEdit, &QLineEdit::cursorPositionChanged, this, &LoginWindow::posChanged);
    connect(m_closeButton, &QPushButton::clicked, this, &LoginWindow::closeWindow, Qt::QueuedConnection);
    connect(m_minButton, &QPushButton::clicked, this, &LoginWindow::minWindow, Qt::QueuedConnection);
    // Queued, so the button finishes handling its click before loginRightNow starts a nested event
    // loop and possibly closes the dialog.
    connect(m_loginButton, &QPushButton::clicked, this, &LoginWindow::loginRightNow, Qt::QueuedConnection);
    connect(m_autoLoginBox, &QCheckBox::stateChanged, this, &LoginWindow::stateChangedSlot, Qt::QueuedConnection);
    connect(m_keepPasswordBox, &QCheckBox::stateChanged, this, &LoginWindow::rememberChangedSlot,
            Qt::QueuedConnection);
    // Typing over a remembered login means the operator logs in by password.
    connect(m_userNameEdit, &QLineEdit::textEdited, this, &LoginWindow::dropRememberedLogin);
    // textEdited is raised by the user's edits and not by setText. That is why autoLogin can fill
    // in the remembered login without dropping it, and why the setText in onPasswordEdited does
    // not call that slot again.
    connect(m_passwordEdit, &QLineEdit::textEdited, this, &LoginWindow::onPasswordEdited);

    for (QObject *watched : {static_cast<QObject *>(m_closeButton), static_cast<QObject *>(m_userNameLabel),
                             static_cast<QObject *>(m_passwordLabel), static_cast<QObject *>(this)})
        watched->installEventFilter(this);
    m_passwordEdit->installEventFilter(this);
    new ReturnKey(this, [this] { loginRightNow(); });

    m_userNameEdit->setObjectName(QStringLiteral("userNameEdit"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_keepPasswordBox->setObjectName(QStringLiteral("keepPasswordBox"));
    m_autoLoginBox->setObjectName(QStringLiteral("autoLoginBox"));
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_minButton->setObjectName(QStringLiteral("minButton"));
    m_userNameEdit->setFocus();
}

LoginWindow::~LoginWindow() = default;

bool LoginWindow::runStartupLogin()
{
    QPointer<LoginWindow> window = new LoginWindow;
    window->hide();
    // A successful automatic login has already closed the dialog, so the window is not touched
    // again on this path.
    if (window->autoLogin() >= 1)
        return true;
    // The QPointer turns null if the dialog was destroyed while autoLogin ran its event loop;
    // exec() must not be called then.
    if (!window)
        return false;
    // Deletes itself when closed.
    return window->exec() == QDialog::Accepted;
}

// Needs freshly built fields: flags other than the three known pairs leave the boxes as they are,
// which is unticked after construction. Returns 0 both when no automatic login was tried and when
// one failed, and the caller then shows the dialog.
int LoginWindow::autoLogin()
{
    const QString line = LoginConfig::readLine();
    // The line "11name" splits into the flags "11" and the name "name"; an empty line gives two
    // empty strings.
    const QString flags = line.left(2);
    const QString name = line.mid(2);
    if (flags == QLatin1String("09")) {
        m_keepPasswordBox->setChecked(false);
        m_autoLoginBox->setChecked(false);
    } else if (flags == QLatin1String("10")) {
        m_keepPasswordBox->setChecked(true);
        m_autoLoginBox->setChecked(false);
    } else if (flags == QLatin1String("11")) {
        m_keepPasswordBox->setChecked(true);
        m_autoLoginBox->setChecked(true);
    }

    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo filter;
    UserDBInfo *users = nullptr;
    int count = 0;
    store->selectUsers(filter, users, count);
    if (m_keepPasswordBox->isChecked()) {
        const QByteArray token = LoginConfig::readToken();
        // The loop goes on after a match, so with several users of the same name each one is tried
        // against the token, and the id of the one that verifies is kept. A name that is not in
        // the store leaves the name field empty, which also rules out the automatic login below.
        for (int i = 0; i < count; ++i) {
            if (storeText(users[i].name) != name)
                continue;
            m_userNameEdit->setText(name);
            const QString stored = storeText(users[i].password);
            if (!token.isEmpty() && LoginTokenStore::instance()->verify(users[i].id, stored, token)) {
                m_rememberedUserId = users[i].id;
                m_rememberedName = name;
                m_rememberedToken = token;
                m_passwordEdit->setText(fillerText());
            }
        }
    } else {
        m_userNameEdit->setText(name);
    }
    store->releaseUsers(users, count);

    // Auto Login needs a valid token: a hand-written "11" logs nobody in.
    if (m_autoLoginBox->isChecked() && !m_userNameEdit->text().isEmpty() && hasRememberedLogin()) {
        m_loginButton->setText(tr("Auto Login"));
        return loginRightNow();
    }
    return 0;
}

// Returns 1 only for a login that succeeded; 0 covers a wrong password as well as a call that was
// ignored or dropped. The second flag in the first test turns away calls that arrive after a
// success while the dialog is still going away.
int LoginWindow::loginRightNow()
{
    if (m_loginRunning || m_nLogined)
        return 0;
    if (m_userNameEdit->text().isEmpty()) {
        ZMessageBox::showMessage(tr("User name can not be empty!"), ZMessageBox::Ok);
        return 0;
    }

    qCDebug(lcShell) << "login asked";
    m_loginRunning = true;
    m_loginButton->setText(tr("LOGGING"));
    m_loginButton->setEnabled(false);
    QPointer<LoginWindow> self(this);
    {
        // The nested loop keeps events flowing for the wait, so the changed button is painted and
        // a click on the close button is handled. It also means that anything about this dialog
        // may have changed when exec() returns.
        QEventLoop wait;
        QTimer::singleShot(kLoginWaitMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // No member may be read before this test, because the dialog can be destroyed during the wait.
    if (!self)
        return 0;
    if (m_closing) {
        m_loginRunning = false;
        return 0;
    }
    const int result = checkCredentials();
    // Cleared only after the check has returned. checkCredentials enables the button again before
    // it shows a message, and until then this flag alone keeps a second login from starting.
    m_loginRunning = false;
    return result;
}

// Finds the user, verifies the token or the password, and then either resets the form or completes
// the login. The user pointer refers into the array from selectUsers, so both outcomes copy what
// they need before releaseUsers.
int LoginWindow::checkCredentials()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo filter;
    UserDBInfo *users = nullptr;
    int count = 0;
    store->selectUsers(filter, users, count);

    const QString name = m_userNameEdit->text();
    const UserDBInfo *user = nullptr;
    bool passed = false;
    const bool byToken = hasRememberedLogin() && name == m_rememberedName;
    if (byToken) {
        for (int i = 0; i < count && !user; ++i) {
            // Id and name must both match, so another account that now carries the same name is
            // not accepted for the token.
            if (users[i].id == m_rememberedUserId && storeText(users[i].name) == name)
                user = &users[i];
        }
        passed = user
                 && LoginTokenStore::instance()->verify(user->id, storeText(user->password), m_rememberedToken);
    } else {
        // Only the first user of that name counts.
        for (int i = 0; i < count && !user; ++i) {
            if (storeText(users[i].name) == name)
                user = &users[i];
        }
        passed = user && SqlLogDatabase::verifyPassword(storeText(user->password), m_passwordEdit->text());
    }

    if (!passed) {
        // Noted before the release, because the choice of message below still depends on whether
        // the name was found.
        const bool known = user != nullptr;
        store->releaseUsers(users, count);
        m_loginButton->setText(tr("Login"));
        m_loginButton->setEnabled(true);
        // A failed token is forgotten here, so the next attempt is checked against the typed
        // password.
        dropRememberedLogin();
        m_passwordEdit->clear();
        if (known) {
            ZMessageBox::showMessage(tr("PassWord is invalid!"), ZMessageBox::Ok);
        } else {
            m_userNameEdit->clear();
            ZMessageBox::showMessage(tr("UserName is invalid!"), ZMessageBox::Ok);
        }
        return 0;
    }

    // These copies outlive the array, which is released before the token is issued and the log
    // entry is written.
    const int userId = user->id;
    const int rights = user->right;
    const QString storedName = storeText(user->name);
    QString storedPassword = storeText(user->password);
    // An older stored form (plain, or a single salted digest) gives way to the
    // current one while the typed password is at hand.
    if (!byToken && !PasswordHash::isCurrentForm(storedPassword)) {
        // Works on a copy of the record. After a successful update storedPassword is read back
        // from that copy, because the token is issued for this text and a later login verifies it
        // against the text in the store. If the update fails, the old form stays in use.
        UserDBInfo upgraded = *user;
        setStoreText(upgraded.password, m_passwordEdit->text());
        if (store->updateUser(upgraded))
            storedPassword = storeText(upgraded.password);
        // The copy was given the typed password, so its buffer is overwritten before it goes out
        // of scope.
        std::fill(std::begin(upgraded.password), std::end(upgraded.password), '\0');
    }
    store->releaseUsers(users, count);

    const bool keep = m_keepPasswordBox->isChecked();
    // The name is written even when nothing is to be remembered, so it is offered next time:
    // "09name" with both boxes clear, "10name" with only Keep Password ticked.
    LoginConfig::write(flagsFor(keep, m_autoLoginBox->isChecked()), storedName);
    // The earlier token is revoked in either case, so a token works once per login.
    LoginConfig::forgetToken();
    // Must follow forgetToken, which revokes whatever token the file holds and removes the file;
    // in the other order the new token would be lost at once.
    if (keep)
        rememberLogin(userId, storedPassword);
    else
        LoginTokenStore::instance()->revokeUser(userId);

    m_nLogined = 1;
    CCommon::instance()->SetLoginUser(name, userId, rights);

    // The entry is written only for a successful login.
    LogDBInfo log;
    log.type = SqlLogDatabase::LogLogin;
    setStoreText(log.alarmtime, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    setStoreText(log.user, name);
    setStoreText(log.log, tr("user %1 succeed to login system!").arg(name));
    store->insertLog(log);

    m_passwordEdit->clear();
    dropRememberedLogin();
    // accept() comes first because closing a dialog that is still visible rejects it. By the time
    // close() runs, the dialog is hidden and its result is Accepted.
    accept();
    close();
    return 1;
}

// All or nothing: if the token cannot be issued or written to its file, the user's tokens are
// revoked and the file is removed. The flags may still say "11" then, but autoLogin finds no token
// that verifies and leaves the operator to type the password.
void LoginWindow::rememberLogin(int userId, const QString &storedPassword)
{
    const QByteArray token = LoginTokenStore::instance()->issue(userId, storedPassword);
    if (token.isEmpty() || !LoginConfig::writeToken(token)) {
        LoginTokenStore::instance()->revokeUser(userId);
        LoginConfig::forgetToken();
    }
}

// Returns the form to login by password. Calling it again does nothing, since the id is 0 after
// the first call.
void LoginWindow::dropRememberedLogin()
{
    if (!hasRememberedLogin())
        return;
    m_rememberedUserId = 0;
    m_rememberedName.clear();
    m_rememberedToken.clear();
    // The field is emptied only while it shows exactly the filler; text that the operator has put
    // in stays.
    if (m_passwordEdit->text() == fillerText())
        m_passwordEdit->clear();
}

// Keys reach the filter first, which empties the field; what arrives here
// came another way (a paste from the context menu, a drop): keep what was put
// in, without the filler.
void LoginWindow::onPasswordEdited()
{
    if (!hasRememberedLogin())
        return;
    const QString text = m_passwordEdit->text();
    // With the eight-character filler, "********abc" and "abc********" both give "abc", and a
    // shortened "*****" gives an empty text. A paste that replaced the whole filler matches none
    // of the cases and is kept as it is.
    QString typed = text;
    if (text.startsWith(fillerText()))
        typed = text.mid(fillerText().size());
    else if (text.endsWith(fillerText()))
        typed = text.left(text.size() - fillerText().size());
    else if (fillerText().startsWith(text))
        typed.clear();
    // The remembered login goes before the new text is set, so later edits return at the top of
    // this slot.
    dropRememberedLogin();
    m_passwordEdit->setText(typed);
}

void LoginWindow::usernameTextChanged(const QString &)
{
    m_userNameEdit->setPalette(m_textPalette);
}

void LoginWindow::passwdTextChanged(const QString &)
{
}

void LoginWindow::posChanged(int, int)
{
    // Serves both edits and checks both whichever one moved. While a field's text equals one of
    // these captions, the cursor is held at the front. Setting the position raises the signal
    // again, but the repeat finds the cursor already at 0 and ends there.
    const QString name = m_userNameEdit->text();
    if (name == tr("ACCOUNT") || name == tr("Username"))
        m_userNameEdit->setCursorPosition(0);
    const QString password = m_passwordEdit->text();
    if (password == tr("PASSWORD") || password == tr("Password"))
        m_passwordEdit->setCursorPosition(0);
}

void LoginWindow::closeWindow()
{
    // Set before the dialog closes, so that a login still waiting in loginRightNow sees it and
    // stops without checking anything.
    m_closing = true;
    reject();
    close();
}

void LoginWindow::minWindow()
{
    showMinimized();
    emit minimizedWnd();
}

void LoginWindow::closeLoginWnd()
{
    hide();
    // loginRightNow leaves the button disabled until a check fails, so it is enabled here for the
    // next time the dialog is shown.
    m_loginButton->setEnabled(true);
}

void LoginWindow::stateChangedSlot(int state)
{
    // Auto Login cannot do without a token, and a token is kept only with Keep Password. This slot
    // and rememberChangedSlot hold the boxes to that rule from either side.
    if (state == Qt::Checked)
        m_keepPasswordBox->setChecked(true);
}

void LoginWindow::rememberChangedSlot(int state)
{
    if (state != Qt::Unchecked)
        return;
    // Unticking this box calls stateChangedSlot with Unchecked, which does nothing, so the two
    // slots do not keep triggering each other.
    if (m_autoLoginBox->checkState() == Qt::Checked)
        m_autoLoginBox->setChecked(false);
    // Nothing stays remembered once the operator unticks the box.
    LoginConfig::forgetToken();
    dropRememberedLogin();
}

bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The first edit over a remembered login empties the field before the
    // key lands, wherever the cursor was and whatever was selected.
    if (watched == m_passwordEdit) {
        // The filter runs before the line edit sees the event. The field is emptied here and the
        // key is then passed on, so typing "a" in the middle of the filler leaves "a" and not
        // "****a****". The first edit also clears the id, after which keys go through untouched.
        if (hasRememberedLogin() && editsText(event))
            dropRememberedLogin();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true stops the key here; QDialog would otherwise take Escape as a rejection
        // and close the login.
        if (key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LoginWindow::paintEvent(QPaintEvent *)
{
    Theme *theme = Theme::instance();
    QPainter painter(this);
    painter.setPen(QPen(theme->themeColor(), 1, Qt::SolidLine));
    painter.setBrush(theme->themeColor());
    // The outline adds one pixel to the height, so the coloured band covers rows 0 to 80.
    painter.drawRect(0, 0, width(), 80);

    QFont titleFont = theme->mainTitleFont();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    painter.setFont(titleFont);
    painter.setPen(theme->mainTitleColor());
    painter.drawText(theme->mainTitlePos(), theme->mainTitle());

    painter.setFont(theme->subTitleFont());
    painter.setPen(theme->subTitleColor());
    // The skin file's text, in the interface's language when the translation
    // has it (the built-in skin's has).
    const QByteArray subTitle = theme->subTitle().toUtf8();
    // translate() returns its source text when there is no entry for it, so a sub-title without a
    // translation appears as written. The UTF-8 bytes are held in a variable because constData()
    // points into them during the call.
    painter.drawText(theme->subTitlePos(), QCoreApplication::translate("Theme", subTitle.constData()));

    const QString logoPath = theme->loginLogoPath();
    if (!logoPath.isEmpty()) {
        const QPixmap logo(logoPath);
        // A path that does not load as a picture leaves the band without a logo.
        if (!logo.isNull()) {
            const QRect rect = theme->loginLogoRect();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The logo is stretched to the exact size of the rectangle: a 100 by 50 picture in a
            // 40 by 40 rectangle is drawn 40 by 40.
            painter.drawPixmap(rect.topLeft(),
                               logo.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
}
