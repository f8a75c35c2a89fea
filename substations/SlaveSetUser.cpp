/*
 * Lists the draft's users and adds new ones through a separate edit window. That window writes
 * into m_buffer, and its signalSave leads to onUserSaved, which numbers the record and passes it
 * to both the table and the draft.
 */
#include "SlaveSetUser.h"

#include "SlaveDraft.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetUserTable.h"
#include "SlaveStyle.h"
#include "StoreText.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

SlaveSetUser::SlaveSetUser(SlaveDraft *draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_table(new SlaveSetUserTable(draft, this))
    , m_add(new QPushButton(tr("Add User"), this))
{
    m_table->setFixedHeight(265);
    // Grows to its text.
    m_add->setFixedHeight(24);
    m_add->setStyleSheet(QString::fromLatin1(SlaveStyle::kButton));
    TextWidth::leastWidth(m_add, 72);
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

    if (m_draft->isModifying()) {
        for (const SlaveUserDBInfo &user : m_draft->users()) {
            m_table->addUserRow(storeText(user.Name), storeText(user.Remark), user.ID);
            m_table->markStored(user.ID);
        }
    }
}

SlaveSetUser::~SlaveSetUser() = default;

void SlaveSetUser::onAddUserClicked()
{
    // The buffer still holds the user added last. It is reset before binding, as the window would
    // otherwise show that user and accept an empty password field.
    m_buffer.reset();
    auto *dialog = new SlaveSetAddUserWidget(this);
    dialog->setUser(m_buffer);
    connect(dialog, &SlaveSetAddUserWidget::signalSave, this, &SlaveSetUser::onUserSaved);
    dialog->show();
}

void SlaveSetUser::onUserSaved()
{
    // The ID is set first because the row and the draft's record must carry the same one: with 4
    // as the highest, the new user gets 5.
    m_buffer.ID = m_draft->maxUserId() + 1;
    m_table->addUserRow(storeText(m_buffer.Name), storeText(m_buffer.Remark), m_buffer.ID);
    m_draft->addUser(m_buffer);
}

void SlaveSetUser::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(200, 201, 204));
    // The left line at x = 90 runs just outside the layout's 91-pixel margin; the width of 418
    // puts the right line at x = 508.
    p.drawRect(90, 0, 508 - 90, 298);
}
