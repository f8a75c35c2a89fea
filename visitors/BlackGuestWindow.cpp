/*
 * Fills a person table with the black list a while after construction, and again whenever an
 * editor opened by the Add button reports a saved person.
 */
#include "BlackGuestWindow.h"

#include "GuestEditWindow.h"
#include "UserRights.h"
#include "GuestTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

BlackGuestWindow::BlackGuestWindow(QWidget *parent)
    : QWidget(parent)
    , m_table(new GuestTable(this))
    , m_add(new QPushButton(tr("Add"), this))
{
    m_add->setFixedWidth(50);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_add);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_table);
    setStyleSheet(QStringLiteral(
        "QPushButton{border: 1px solid rgb(200,201,204);}QPushButton::hover{ background:#C0E7FF; }"));
    connect(m_add, &QPushButton::clicked, this, &BlackGuestWindow::onSlotAddBlackGuest);
    UserRights::enableWith(m_add, UserRights::kResources);
    // Runs from the event loop, and not at all if the window is destroyed first, because the
    // window is the timer's receiver.
    QTimer::singleShot(kFirstLoadMs, this, &BlackGuestWindow::initblack);
}

BlackGuestWindow::~BlackGuestWindow() = default;

void BlackGuestWindow::initblack()
{
    m_table->loadBlackList();
}

void BlackGuestWindow::onSlotAddBlackGuest()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    // Neither parented nor deleted here: the editor sets WA_DeleteOnClose. One editor can emit
    // guestSaved several times through "Save and Continue", and the table reloads each time.
    auto *editor = new GuestEditWindow;
    connect(editor, &GuestEditWindow::guestSaved, m_table, &GuestTable::loadBlackList);
    editor->setBlackPerson(true);
    editor->show();
}
