#include "OnlineDeviceWidget.h"

#include "GlobalDataCenter.h"
#include "Label.h"
#include "MyPushButton.h"
#include "OnlineDeviceTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kBoxWidth = 80;
constexpr int kBoxHeight = 22;
// Around the text: the boxes' 1-pixel border and 3-pixel padding, the line
// edit's own 2-pixel margins, and the cursor.
constexpr int kBoxChrome = 13;
// Longer passwords scroll in the box.
constexpr int kMostPasswordWidth = 240;
} // namespace

OnlineDeviceWidget::OnlineDeviceWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_addSelected(new MyPushButton(tr("Add Selected"), this))
    , m_refresh(new MyPushButton(tr("Refresh"), this))
    , m_table(new OnlineDeviceTable(this))
{
    resize(750, 210);
    // Named: a bare list reached every window under the page, the busy
    // indicator and the message boxes over it among them.
    setStyleSheet(QStringLiteral("OnlineDeviceWidget,OnlineDeviceTable{background-color:white}"));
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    auto *title = new Label(tr("Online device"), this);
    title->setFixedSize(120, 22);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(font);
    auto *account = new QLabel(tr("Default Account"), this);
    for (QLineEdit *edit : {m_user, m_password}) {
        edit->setFixedSize(kBoxWidth, kBoxHeight);
        // A rule for the hovered box alone leaves the others without a frame
        // or room, and the first character is cut at the edge.
        edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #c9c8cd;border-radius:2px;padding:0 3px;}"
                                           "QLineEdit:hover{border:1px solid rgb(17,130,237);}"));
    }
    m_user->setObjectName(QStringLiteral("defaultUser"));
    m_password->setObjectName(QStringLiteral("defaultPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // Grows to its text.
    m_addSelected->setFixedHeight(22);
    m_addSelected->setMinimumWidth(80);
    m_addSelected->setObjectName(QStringLiteral("addSelected"));
    m_refresh->setFixedSize(80, 22);
    m_refresh->setObjectName(QStringLiteral("refresh"));

    QString user;
    QString password;
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->getDefaultAccount(user, password);
    m_user->setText(user);
    m_password->setText(password);
    connect(m_password, &QLineEdit::textChanged, this, &OnlineDeviceWidget::fitPasswordBox);

    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(account);
    top->addWidget(m_user);
    top->addWidget(m_password);
    top->addWidget(m_addSelected);
    top->addWidget(m_refresh);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(11);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_refresh, &QPushButton::clicked, this, &OnlineDeviceWidget::slotBnClickedRefresh);
    connect(m_addSelected, &QPushButton::clicked, this, &OnlineDeviceWidget::slotBnClickedAddSel);
    connect(m_table, &OnlineDeviceTable::signalRefreshSuccessful, this, &OnlineDeviceWidget::refreshSuccessfulSlot);
}

void OnlineDeviceWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The style sheet's font is the box's from here on.
    fitPasswordBox();
}

void OnlineDeviceWidget::fitPasswordBox()
{
    const int dots = m_password->fontMetrics().horizontalAdvance(m_password->displayText());
    m_password->setFixedWidth(qBound(kBoxWidth, dots + kBoxChrome, kMostPasswordWidth));
}

void OnlineDeviceWidget::setDeviceType(int kind)
{
    m_kind = kind;
    m_table->setDeviceType(kind);
}

void OnlineDeviceWidget::slotBnClickedRefresh()
{
    m_addSelected->setEnabled(false);
    m_refresh->setEnabled(false);
    m_table->setEnabled(false);
    m_table->startSearch();
}

void OnlineDeviceWidget::slotBnClickedAddSel()
{
    const QString user = m_user->text();
    const QString password = m_password->text();
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->setDefaultAccount(user, password);
    m_table->addSelectedDevices(user, password);
}

void OnlineDeviceWidget::refreshSuccessfulSlot()
{
    m_addSelected->setEnabled(true);
    m_refresh->setEnabled(true);
}
