#include "SlaveSetUser.h"

#include "SlaveManage.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetUserTable.h"
#include "SlaveStyle.h"
#include "StoreText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

SlaveSetUser::SlaveSetUser(QWidget *parent)
    : QWidget(parent)
    , m_table(new SlaveSetUserTable(this))
    , m_add(new QPushButton(tr("Add User"), this))
{
    m_table->setFixedHeight(265);
    // Grows to its text.
    m_add->setFixedHeight(24);
    m_add->setMinimumWidth(72);
    m_add->setStyleSheet(QString::fromLatin1(SlaveStyle::kButton));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(91, 1, 91, 1);
    layout->setSpacing(2);
    layout->addWidget(m_table);
    auto *row = new QHBoxLayout;
    row->addStretch(25);
    row->addWidget(m_add);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch();

    connect(m_add, &QPushButton::clicked, this, &SlaveSetUser::onAddUserClicked);

    SlaveManage *manager = SlaveManage::instance();
    if (manager->editMode() == SlaveManage::ModifyingSlave) {
        QList<SlaveUserDBInfo> users;
        manager->editUsers(users);
        for (const SlaveUserDBInfo &user : qAsConst(users)) {
            m_table->addUserRow(storeText(user.Name), storeText(user.Remark), user.ID);
            m_table->markStored(user.ID);
        }
    }
}

SlaveSetUser::~SlaveSetUser() = default;

void SlaveSetUser::onAddUserClicked()
{
    m_buffer.reset();
    auto *dialog = new SlaveSetAddUserWidget(this);
    dialog->setUser(m_buffer);
    connect(dialog, &SlaveSetAddUserWidget::signalSave, this, &SlaveSetUser::onUserSaved);
    dialog->show();
}

void SlaveSetUser::onUserSaved()
{
    SlaveManage *manager = SlaveManage::instance();
    m_buffer.ID = manager->maxEditUserId() + 1;
    m_table->addUserRow(storeText(m_buffer.Name), storeText(m_buffer.Remark), m_buffer.ID);
    manager->addEditUser(m_buffer);
}

void SlaveSetUser::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(200, 201, 204));
    p.drawRect(90, 0, 508 - 90, 298);
}
