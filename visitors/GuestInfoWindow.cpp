/*
 * Joins the organisation tree, the guest table and the page turner into one tab. A press in the
 * tree is turned into an organisation id through OrgCode and handed to the table, which reads the
 * guests itself. The page turner's signals go straight to the table and don't pass through this
 * class. A deleted organisation and a guest stored by the editor both end in onSlotOrgDeleted,
 * which makes the table read its current organisation again.
 */
#include "GuestInfoWindow.h"

#include "GuestEditWindow.h"
#include "GuestTable.h"
#include "Label.h"
#include "OrgCode.h"
#include "OrgTree.h"
#include "UserRights.h"
#include "ZTurnPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

GuestInfoWindow::GuestInfoWindow(QWidget *parent)
    : QWidget(parent)
    , m_tree(new OrgTree(this))
    , m_table(new GuestTable(this))
    , m_turnPage(new ZTurnPage(this))
    , m_nameEdit(new QLineEdit(this))
    , m_genderEdit(new QLineEdit(this))
    , m_idEdit(new QLineEdit(this))
    , m_search(new QPushButton(this))
    , m_add(new QPushButton(tr("Add"), this))
{
    auto *left = new QVBoxLayout;
    left->addWidget(new Label(tr("Organization"), this), 0, Qt::AlignLeft);
    left->addWidget(m_tree);

    // The picture's own size inside the button's one-pixel border.
    m_search->setFixedSize(32, 24);
    m_search->setStyleSheet(QStringLiteral("image: url(:/deviceTree/search);"));
    m_add->setFixedSize(72, 24);
    auto *search = new QHBoxLayout;
    search->setContentsMargins(50, 0, 100, 0);
    search->addWidget(new QLabel(tr("Name:"), this));
    search->addWidget(m_nameEdit);
    search->addWidget(new QLabel(tr("Gender:"), this));
    search->addWidget(m_genderEdit);
    search->addWidget(new QLabel(tr("ID:"), this));
    search->addWidget(m_idEdit);
    search->addWidget(m_search);
    search->addStretch();
    search->addWidget(m_add, 0, Qt::AlignRight);

    auto *right = new QVBoxLayout;
    right->addWidget(new Label(tr("Advanced Search"), this), 0, Qt::AlignLeft);
    right->addLayout(search);
    right->addWidget(m_table);
    right->addWidget(m_turnPage);

    // Built on this window, outer becomes its layout; addLayout then hands it the left and right
    // ones, so Qt deletes them all with the window.
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    outer->addLayout(left);
    outer->addLayout(right);
    setStyleSheet(QStringLiteral(
        "QLineEdit{border: 1px solid rgb(200,201,204);border-radius: 1px;}"
        "QPushButton{border: 1px solid rgb(200,201,204);border-radius: 3px;background-color: rgb(255, 255, 255);}"
        "QPushButton::hover{ background:#C0E7FF; }"));

    connect(m_tree, &OrgTree::itemPressed, this, &GuestInfoWindow::onSlotOrgPressed);
    connect(m_tree, &OrgTree::organizationDeleted, this, &GuestInfoWindow::onSlotOrgDeleted);
    connect(m_turnPage, &ZTurnPage::signalNextPage, m_table, &GuestTable::nextPage);
    connect(m_turnPage, &ZTurnPage::signalPrePage, m_table, &GuestTable::prevPage);
    connect(m_add, &QPushButton::clicked, this, &GuestInfoWindow::onSlotAddGuest);
    UserRights::enableWith(m_add, UserRights::kResources);
}

GuestInfoWindow::~GuestInfoWindow() = default;

void GuestInfoWindow::onSlotOrgPressed(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A code that isn't nine characters long yields 0, and the table is then asked for
    // organisation 0.
    m_table->showOrganization(OrgCode::orgIdOf(OrgTree::codeOf(item)));
}

// The table may show guests who went with the organisation: it reads again.
void GuestInfoWindow::onSlotOrgDeleted()
{
    // Showing the same id again counts the guests afresh and goes back to the first page. Until an
    // organisation has been pressed the id is -1.
    m_table->showOrganization(m_table->organization());
}

void GuestInfoWindow::onSlotAddGuest()
{
    // The slot is public and can be reached without the button, so the right is checked here as
    // well.
    if (!UserRights::check(UserRights::kResources))
        return;
    auto *editor = new GuestEditWindow;
    // A stored guest needs the same as a deleted organisation, a new reading of the table, hence
    // the shared slot.
    connect(editor, &GuestEditWindow::guestSaved, this, &GuestInfoWindow::onSlotOrgDeleted);
    editor->show();
}

void GuestInfoWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
