/*
 * Checks the connection form of a sub-station and tries a login with it. A press of the sign-in
 * button reads the form into a record, puts that into the draft and starts the login. The answer
 * comes later as a device notice and is matched against the draft's ID, so the draft has to be set
 * before the login goes out. It ends as a green or red text beside the button, and a successful
 * login also emits signalLogin.
 */
#include "SlaveInfo.h"

#include "AddressEdit.h"
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "IAddRefAble.h"
#include "LogicMdlCode.h"
#include "SlaveDraft.h"
#include "SlaveLoginRound.h"
#include "SlaveManage.h"
#include "SlaveStyle.h"
#include "StoreText.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One byte of each text field stays free, the room a closing zero needs.
constexpr int kMaxTextBytes = SlaveDBInfo::kTextSize - 1;
constexpr int kStatusSubStation = 22;

// Counts UTF-8 bytes, not characters, because the limit is one of bytes: an "é" takes two of them.
bool fitsText(const QString &text, bool mayBeEmpty)
{
    const int bytes = text.toUtf8().size();
    return bytes <= kMaxTextBytes && (mayBeEmpty || bytes > 0);
}

// Four decimal parts of 0 to 255.
bool isAddress(const QString &text)
{
    // split keeps empty parts, so "10.0.0." yields four and fails on the last, which is no number,
    // while "10.0.0" already fails on the count.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

} // namespace

SlaveInfo::SlaveInfo(SlaveDraft *draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_name(new QLineEdit(this))
    , m_ip(new AddressEdit(this))
    , m_port(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_remark(new QLineEdit(this))
    , m_result(new QLabel(this))
    , m_signin(new QPushButton(tr("Signin device"), this))
{
    setFixedHeight(300);
    m_password->setEchoMode(QLineEdit::Password);
    // Labels and buttons keep their height and grow to their texts. The
    // result has the room of its longest text from the start, so that no
    // result moves the form when it appears.
    m_result->setFixedHeight(22);
    m_result->setStyleSheet(QStringLiteral("color: #c00000"));
    m_result->setTextFormat(Qt::PlainText);
    m_result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int resultWidth = m_result->fontMetrics().horizontalAdvance(tr("login successful!"));
    // These codes bring up each text of loginFailureText once, 0 standing for the default. A new
    // text there needs its code here too, or it may not fit the fixed width.
    for (const int failure : {-9998, -9997, -9996, -9995, -9994, 0})
        resultWidth = qMax(resultWidth, m_result->fontMetrics().horizontalAdvance(loginFailureText(failure)));
    m_result->setFixedWidth(qMax(65, resultWidth + 2));
    m_signin->setFixedHeight(24);
    m_signin->setStyleSheet(QString::fromLatin1(SlaveStyle::kButton));
    TextWidth::leastWidth(m_signin, 72);

    // The form stands in the middle; labels longer than the design's take
    // from the blank on both sides.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 25, 5, 25);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    grid->setVerticalSpacing(15);
    const QList<QPair<QString, QLineEdit *>> rows{
        {tr("Sub-station Name:"), m_name}, {tr("IP:"), m_ip},           {tr("Port:"), m_port},
        {tr("UserName:"), m_user},         {tr("PassWord:"), m_password}, {tr("Remark:"), m_remark},
    };
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new QLabel(rows[row].first, this);
        label->setFixedHeight(22);
        label->setMinimumWidth(65);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 1);
        rows[row].second->setFixedSize(150, 22);
        grid->addWidget(rows[row].second, row, 2);
        // The star marks the first four rows, name, address, port and user name, which readForm
        // refuses when empty.
        if (row < 4)
            grid->addWidget(new QLabel(QStringLiteral("*"), this), row, 3);
    }
    // Under the labels and the fields, ending with the fields.
    auto *signinRow = new QHBoxLayout;
    signinRow->setSpacing(10);
    signinRow->addStretch();
    signinRow->addWidget(m_result);
    signinRow->addWidget(m_signin);
    grid->addLayout(signinRow, rows.size(), 1, 1, 2);

    if (m_draft->isModifying()) {
        const SlaveDBInfo &slave = m_draft->slave();
        m_name->setText(storeText(slave.Name));
        m_ip->setText(storeText(slave.IP));
        m_port->setText(QString::number(slave.Port));
        m_user->setText(storeText(slave.UserName));
        // The stored password is never shown: left empty, it is kept.
        m_remark->setText(storeText(slave.Remark));
    }

    connect(m_signin, &QPushButton::clicked, this, &SlaveInfo::onSigninClicked);
    if (CCommon *common = CCommon::existing())
        connect(common, &CCommon::signalDeviceNotice, this, &SlaveInfo::onDeviceNotice);
}

SlaveInfo::~SlaveInfo() = default;

// All checks come before the first write, so a refused form leaves the record untouched. In modify
// mode the caller passes a record that already holds the stored values, because the ID and a
// password left empty are not written here.
bool SlaveInfo::readForm(SlaveDBInfo &slave)
{
    auto refuse = [](const QString &message) {
        ZMessageBox::showMessage(message, ZMessageBox::Ok);
        return false;
    };
    const QString name = m_name->text();
    if (!fitsText(name, false))
        return refuse(tr("Invalid name!"));
    if (!isAddress(m_ip->text()))
        return refuse(tr("Invalid IP!"));
    // Text that is no number, "80a" or nothing at all, converts to 0 and is caught by the range
    // check.
    const int port = m_port->text().toInt();
    if (port < 1 || port > 65535)
        return refuse(tr("Invalid Port!"));
    if (!fitsText(m_user->text(), false))
        return refuse(tr("Invalid user name!"));
    if (!fitsText(m_password->text(), true))
        return refuse(tr("Invalid password!"));
    const bool modify = m_draft->isModifying();
    if (modify && m_password->text().isEmpty()) {
        // The kept password goes only to the peer and account it was given for.
        const SlaveDBInfo &stored = m_draft->slave();
        // With port 9000 in the draft, entering 9001 and no password ends in "Invalid password!".
        // The comparison is with the draft, which each accepted sign-in updates, so the form
        // accepted last is what counts.
        if (m_ip->text() != storeText(stored.IP) || port != stored.Port || m_user->text() != storeText(stored.UserName))
            return refuse(tr("Invalid password!"));
    }
    if (!fitsText(m_remark->text(), true))
        return refuse(tr("Remark is too long!"));

    setStoreText(slave.Name, name);
    setStoreText(slave.IP, m_ip->text());
    slave.Port = port;
    setStoreText(slave.UserName, m_user->text());
    // When adding, an empty password is written as well, so the record cannot keep an older one.
    if (!m_password->text().isEmpty() || !modify)
        setStoreText(slave.PassWd, m_password->text());
    setStoreText(slave.Remark, m_remark->text());
    // The next ID after the highest in the manager's list, 10001 when that is empty. Trying a
    // login stores nothing there, so repeated tries get the same ID while the list stays as it is.
    if (!modify)
        slave.ID = SlaveManage::instance()->maxSlaveId() + 1;
    return true;
}

void SlaveInfo::onSigninClicked()
{
    SlaveDBInfo slave;
    // Starts from the draft's record so that its ID and, with the field left empty, its password
    // carry over.
    if (m_draft->isModifying())
        slave = m_draft->slave();
    if (!readForm(slave))
        return;
    m_draft->setSlave(slave);
    SlaveLoginRound::loginSlave(slave);
}

// Codes without a case of their own, 0 and 1 among them, read "Offline".
QString SlaveInfo::loginFailureText(int result)
{
    switch (result) {
    case -9998: return tr("Wrong passwd");
    case -9997:
    case -9930: return tr("Timeout");
    case -9996: return tr("Device is locked");
    case -9995: return tr("Join the blacklist");
    case -9994: return tr("System busy");
    default: return tr("Offline");
    }
}

void SlaveInfo::onDeviceNotice(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    const SlaveDBInfo &slave = m_draft->slave();
    bool ok = false;
    // The conversion stands on the left so that ok is set before it is tested. Text that is no
    // number gives 0 and could otherwise match a record whose ID is 0.
    if (notice->strDevId.toInt(&ok) != slave.ID || !ok)
        return;
    const bool login = notice->nKind == LM_DEVICE_LOGIN;
    if (!login && !(notice->nKind == LM_ALARM_STATUS && notice->nSubKind == kStatusSubStation))
        return;
    // Only a login answer of 1 is a success. A connection report of 1 means the connection
    // dropped; it goes on to the failure text and reads "Offline".
    if (login && notice->nResult == 1) {
        m_result->setStyleSheet(QStringLiteral("color: #3d7a17"));
        m_result->setText(tr("login successful!"));
        emit signalLogin();
        return;
    }
    m_result->setStyleSheet(QStringLiteral("color: #c00000"));
    m_result->setText(loginFailureText(notice->nResult));
}
