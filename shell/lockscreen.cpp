/*
 * Shows a frameless, application-modal window that is either a bare lock picture or a login form
 * around the same centre. The mouse handlers tell a click, which unfolds the form, from a drag,
 * which moves the window; the pointer leaving folds it again. The unlock button and the ReturnKey
 * callback both just call close(), so closeEvent is the one place where the credentials decide. An
 * accepted close also deletes the window.
 */
#include "lockscreen.h"

#include "CCommon.h"
#include "DrawnMask.h"
#include "ReturnKey.h"
#include "ShadowMargin.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "Theme.h"
#include "ZMessageBox.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// A release within this time of the left press is a click, which unfolds.
constexpr qint64 kClickMs = 199;
constexpr int kUnfoldedWidth = 310;
constexpr int kUnfoldedHeight = 150;

// Built on first use and returned by reference, so setClock writes the same function that nowMs
// reads.
std::function<qint64()> &clockOverride()
{
    static std::function<qint64()> clock;
    return clock;
}

// Only differences between two readings mean anything: the real timer starts at the first call, so
// 0 is a valid reading and "no press yet" has to be negative.
qint64 nowMs()
{
    if (clockOverride())
        return clockOverride()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

lockscreen::lockscreen(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_userNameLabel(new QLabel(tr("UserName:"), this))
    , m_passwordLabel(new QLabel(tr("PassWord:"), this))
    , m_userNameEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_hintLabel(new QLabel(tr("The screen is locked, \n Enter the current user name and password to unlock."), this))
    , m_unlockButton(new QPushButton(tr("UNLOCK"), this))
    , m_layout(new QGridLayout(this))
    , m_lock(QStringLiteral(":/lock/lock_2"))
{
    setWindowModality(Qt::ApplicationModal);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    new DrawnMask(this);
    // Each lock builds a window of its own; it goes when it unlocks.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);

    m_userNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_passwordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString editStyle = QStringLiteral("QLineEdit:hover{border: 1px solid rgb(17,130,237);border-radius:2}");
    m_userNameEdit->setStyleSheet(editStyle);
    m_passwordEdit->setStyleSheet(editStyle);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_hintLabel->setAlignment(Qt::AlignHCenter);
    m_hintLabel->setFont(QFont(QStringLiteral("微软雅黑"), 9));
    const QColor color = Theme::instance()->themeColor();
    m_unlockButton->setFixedSize(90, 30);
    m_unlockButton->setAutoDefault(false);
    m_unlockButton->setStyleSheet(
        QStringLiteral("background-color:rgb(%1,%2,%3);color:white;width:90;height:30;font:bold 15px;border-radius:3")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue()));

    // Clear of the border and of the small lock picture in the top-left
    // corner, with white room to the right of the texts and fields.
    m_layout->setContentsMargins(40, 8, 25, 12);
    m_layout->addWidget(m_hintLabel, 0, 1);
    m_layout->addWidget(m_userNameLabel, 1, 0);
    m_layout->addWidget(m_userNameEdit, 1, 1);
    m_layout->addWidget(m_passwordLabel, 2, 0);
    m_layout->addWidget(m_passwordEdit, 2, 1);
    m_layout->addWidget(m_unlockButton, 3, 0, 1, 2, Qt::AlignHCenter);

    m_userNameEdit->setObjectName(QStringLiteral("userNameEdit"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_unlockButton->setObjectName(QStringLiteral("unlockButton"));
    // The window starts folded. Hidden widgets take no room in the layout, so the form does not
    // hold the window larger than the picture.
    for (QWidget *widget : formWidgets())
        widget->hide();
    resize(m_lock.size());

    connect(m_unlockButton, &QPushButton::clicked, this, &QWidget::close);
    new ReturnKey(this, [this] { close(); });
}

lockscreen::~lockscreen() = default;

void lockscreen::setClock(std::function<qint64()> clock)
{
    clockOverride() = std::move(clock);
}

// The one list that the constructor, unfold and fold go through; a form widget left out of it
// would stay visible over the folded picture.
QList<QWidget *> lockscreen::formWidgets() const
{
    return {m_userNameLabel, m_passwordLabel, m_userNameEdit, m_passwordEdit, m_hintLabel, m_unlockButton};
}

// Checks the typed name against the logged-in user first, so another user's valid login does not
// unlock and an empty logged-in name matches nothing. Only then is the stored row read and its
// password verified.
bool lockscreen::credentialsMatch() const
{
    CCommon *common = CCommon::instance();
    const QString name = common->GetUserName();
    if (name.isEmpty() || m_userNameEdit->text() != name)
        return false;

    // A user id of 1 or more selects the row by id; otherwise the name is the filter.
    UserDBInfo filter;
    if (common->GetUserId() >= 1)
        filter.id = common->GetUserId();
    else
        setStoreText(filter.name, name);
    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo *users = nullptr;
    int count = 0;
    store->selectUsers(filter, users, count);
    bool match = false;
    // A row found by id can carry another name than the logged-in one; it is then refused without
    // looking at the password. No row at all leaves match false.
    if (count > 0 && storeText(users[0].name) == name)
        match = SqlLogDatabase::verifyPassword(storeText(users[0].password), m_passwordEdit->text());
    // The rows go back to the store only after their last use; match is a plain value and outlives
    // them.
    store->releaseUsers(users, count);
    return match;
}

// Ignoring the event keeps the lock up, with both fields as typed, so the user can correct them.
// Accepting it lets WA_DeleteOnClose destroy the window.
void lockscreen::closeEvent(QCloseEvent *event)
{
    if (credentialsMatch()) {
        m_passwordEdit->clear();
        event->accept();
        return;
    }
    ZMessageBox::showMessage(tr("user name and/or password are invalid. Please try again."), ZMessageBox::Ok);
    event->ignore();
}

// The form opens around the lock, which is shown centred over the window it
// locks, and folds back to it; it is as large as its texts need.
void lockscreen::unfold()
{
    m_unfolded = true;
    const QPoint centre = geometry().center();
    // Shown before the size is worked out, because a layout leaves hidden widgets out of its size
    // hint.
    for (QWidget *widget : formWidgets())
        widget->show();
    // Each dimension is the larger of the fixed size and the layout's hint: a hint of 340 by 140
    // gives a form of 340 by 150.
    QRect form(QPoint(0, 0), QSize(kUnfoldedWidth, kUnfoldedHeight).expandedTo(m_layout->sizeHint()));
    form.moveCenter(centre);
    setGeometry(form);
    // The keys go to a field at once: the name while it is empty, else the password.
    activateWindow();
    (m_userNameEdit->text().isEmpty() ? m_userNameEdit : m_passwordEdit)->setFocus(Qt::OtherFocusReason);
}

void lockscreen::fold()
{
    // Taken before the geometry changes, so the picture lands in the middle of where the form was,
    // also after a drag.
    const QPoint centre = geometry().center();
    for (QWidget *widget : formWidgets())
        widget->hide();
    m_unfolded = false;
    // The form's least size goes with it.
    m_layout->activate();
    QRect lock(QPoint(0, 0), m_lock.size());
    lock.moveCenter(centre);
    setGeometry(lock);
    // Asks for a repaint even if the geometry set above equals the current one.
    update();
}

void lockscreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressedAtMs = nowMs();
    }
    // The grab point relative to the window's corner, which mouseMoveEvent subtracts again.
    // Pressed at (500, 300) with the window at (450, 280), the offset is (50, 20); a move to (520,
    // 310) then puts the window at (470, 290).
    m_dragOffsetX = event->globalPos().x() - pos().x();
    m_dragOffsetY = event->globalPos().y() - pos().y();
    QWidget::mousePressEvent(event);
}

void lockscreen::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    // Time alone decides, not the distance moved: a release after 199 ms unfolds, one after 200 ms
    // does not.
    if (m_pressedAtMs >= 0 && nowMs() - m_pressedAtMs <= kClickMs)
        unfold();
    QWidget::mouseReleaseEvent(event);
}

void lockscreen::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves without a button held too; only those after a left press move
    // the window.
    if (m_dragging)
        move(event->globalPos().x() - m_dragOffsetX, event->globalPos().y() - m_dragOffsetY);
    QWidget::mouseMoveEvent(event);
}

void lockscreen::leaveEvent(QEvent *event)
{
    fold();
    QWidget::leaveEvent(event);
}

void lockscreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_unfolded) {
        painter.drawPixmap(0, 0, m_lock.width(), m_lock.height(), m_lock);
        return;
    }
    const int w = width();
    const int h = height();
    // Painted from back to front: the shadow, the white panel over it, then the small lock.
    m_margin->paint(painter);

    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    // Leaves a rim for the shadow, 5 at the left and right, 3 at the top and 7 at the bottom: a
    // form of 310 by 150 gets a panel of 300 by 140.
    painter.drawRoundedRect(QRect(5, 3, w - 10, h - 10), 2, 2);
    painter.drawPixmap(QRect(5, 3, 32, 32), m_lock);
}
