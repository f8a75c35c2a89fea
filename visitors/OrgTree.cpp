/*
 * Shows the organisation rows of the visitor database as a tree and turns right-click choices into
 * database changes. reload() reads the rows into m_orgs, and addChildren() hangs each level under
 * the one above; an item carries an organisation code, from which later calls recover its id. The
 * menus open a Popwindow whose name comes back by signal and passes through insertGroup(), which
 * stores the row before it makes an item. Deleting rebuilds the whole tree, so an item pointer
 * lasts only until the next reload(), while an id can be looked up again.
 */
#include "OrgTree.h"

#include "GuestRemoval.h"
#include "OrgCode.h"
#include "Popwindow.h"
#include "SqlVisitorDatabase.h"
#include "TreeStyle.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace {

// orgtable keeps names of up to 127 bytes of UTF-8.
constexpr int kMaxNameBytes = 127;

} // namespace

OrgTree::OrgTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setFixedWidth(180);
    setHeaderHidden(true);
    setColumnCount(1);
    setStyleSheet(
        QStringLiteral("QTreeWidget{background-color:#edf1f7;color:#000000;border:1px solid #c7d5e0;}")
        + TreeStyle::branchLines() + TreeStyle::branchMarks()
        + QStringLiteral(
            "QTreeView::item:hover{background-color:rgb(229,229,229);}"
            "QTreeView::item:selected{background-color:rgb(225,255,225);color:#000000;}"
            // The branch and indent area of a selected row as its item.
            "QTreeView{selection-background-color:rgb(225,255,225);selection-color:#000000;}"
            "QScrollBar:vertical{width:10px;background:transparent;margin:10px 0px 10px 0px;}"
            "QScrollBar::handle:vertical{width:8px;background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"
            "QScrollBar::sub-line:vertical{height:10px;subcontrol-origin:margin;border-image:url(:/common/up);}"
            "QScrollBar::add-line:vertical{height:10px;subcontrol-origin:margin;border-image:url(:/common/down);}"));
    reload();
}

OrgTree::~OrgTree() = default;

QString OrgTree::codeOf(const QTreeWidgetItem *item)
{
    // A null item gives an empty code instead of being dereferenced.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QTreeWidgetItem *OrgTree::itemOf(int orgId) const
{
    // The iterator wants a non-const tree, hence the cast; it walks nested and collapsed items
    // too, and the first match ends the search.
    for (QTreeWidgetItemIterator it(const_cast<OrgTree *>(this)); *it; ++it) {
        if (OrgCode::orgIdOf(codeOf(*it)) == orgId)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *OrgTree::makeItem(const OrgDBInfo &org)
{
    auto *item = new QTreeWidgetItem(QStringList(org.name));
    item->setData(0, Qt::UserRole, OrgCode::make(org.parentId, org.orgId));
    return item;
}

void OrgTree::reload()
{
    // clear() deletes the items, so pointers taken before this call dangle. Without a database the
    // tree then stays empty.
    clear();
    m_orgs.clear();
    if (SqlVisitorDatabase *store = SqlVisitorDatabase::instance())
        store->selectOrgs(m_orgs);
    for (const OrgDBInfo &org : qAsConst(m_orgs)) {
        // Parent 0 marks a top-level organisation. A row whose id does not fit a code is left out,
        // and its children are not reached through it.
        if (org.parentId != 0 || !OrgCode::fits(org.orgId))
            continue;
        QTreeWidgetItem *item = makeItem(org);
        addTopLevelItem(item);
        QList<int> path{org.orgId};
        addChildren(item, org.orgId, path);
    }
}

// path: the organisations above; a stored circle of parents ends there.
void OrgTree::addChildren(QTreeWidgetItem *item, int orgId, QList<int> &path)
{
    for (const OrgDBInfo &org : qAsConst(m_orgs)) {
        // With the rows 1 under 0, 2 under 1 and 1 under 2, the path is {1, 2} when the last row
        // comes up; it already contains 1, so the recursion stops instead of running forever.
        if (org.parentId != orgId || path.contains(org.orgId) || !OrgCode::fits(org.orgId))
            continue;
        QTreeWidgetItem *child = makeItem(org);
        item->addChild(child);
        path.append(org.orgId);
        addChildren(child, org.orgId, path);
        // Taken off again, so that the next sibling is compared with its ancestors only.
        path.removeLast();
    }
}

// The checks come before the write, so a refused name or id leaves the database and m_orgs as they
// were. The returned item belongs to no tree yet: the caller has to add it.
QTreeWidgetItem *OrgTree::insertGroup(const QString &name, int parentId)
{
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    if (!store || !UserRights::check(UserRights::kResources))
        return nullptr;
    // The limit counts bytes, not characters: 42 Chinese characters of three bytes each make 126
    // and pass, 43 make 129 and are refused.
    if (name.toUtf8().size() > kMaxNameBytes) {
        ZMessageBox::showMessage(this, tr("Name is too long!"), ZMessageBox::Ok);
        return nullptr;
    }
    const int orgId = store->nextOrgId();
    // The organisation code holds four digits per id.
    if (!OrgCode::fits(orgId)) {
        ZMessageBox::showMessage(this, tr("No more organizations can be added!"), ZMessageBox::Ok);
        return nullptr;
    }
    if (store->insertOrg(name, orgId, parentId) != 0) {
        ZMessageBox::showMessage(this, tr("Add failed!"), ZMessageBox::Ok);
        return nullptr;
    }
    OrgDBInfo org{orgId, parentId, name};
    m_orgs.append(org);
    return makeItem(org);
}

void OrgTree::addGroup(const QString &name)
{
    if (QTreeWidgetItem *item = insertGroup(name, 0))
        addTopLevelItem(item);
}

void OrgTree::addChildGroup(QTreeWidgetItem *item, const QString &name)
{
    if (!item)
        return;
    if (QTreeWidgetItem *child = insertGroup(name, OrgCode::orgIdOf(codeOf(item)))) {
        item->addChild(child);
        item->setExpanded(true);
    }
}

void OrgTree::deleteGroup(QTreeWidgetItem *item)
{
    if (!item)
        return;
    if (!UserRights::check(UserRights::kResources))
        return;
    // The id is read first because reload() below deletes the item, and the signal still needs it.
    const int orgId = OrgCode::orgIdOf(codeOf(item));
    if (ZMessageBox::showMessage(this, tr("Delete?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    // Guests of a deleted organisation would stay in the module, matching at
    // the gate, while no page shows them any more: they go with it.
    GuestRemoval::removeOrganization(orgId);
    // The tree is rebuilt before the signal, so a directly connected slot already finds it up to
    // date.
    reload();
    emit organizationDeleted(orgId);
}

void OrgTree::popupAddGroup(const QPoint &globalPos)
{
    // It has no parent and deletes itself on closing. Being a top-level window, it is moved in
    // screen coordinates.
    auto *popup = new Popwindow;
    popup->setWindowTitle(tr("Add Group"));
    connect(popup, &Popwindow::signalName, this, &OrgTree::addGroup);
    popup->move(globalPos);
    popup->show();
}

void OrgTree::popupAddChildGroup(QTreeWidgetItem *item, const QPoint &globalPos)
{
    auto *popup = new Popwindow;
    popup->setWindowTitle(tr("Add Child Group"));
    // The item may be gone by the time the name comes (a reload meanwhile).
    const int orgId = OrgCode::orgIdOf(codeOf(item));
    // Only the id is captured and looked up again when the name arrives; if the organisation is
    // gone, itemOf() returns null and addChildGroup() drops the name.
    connect(popup, &Popwindow::signalName, this, [this, orgId](const QString &name) {
        addChildGroup(itemOf(orgId), name);
    });
    popup->move(globalPos);
    popup->show();
}

void OrgTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        QTreeWidgetItem *item = itemAt(event->pos());
        QMenu menu(this);
        // Organisations are changed only with resource management.
        const bool mayChange = UserRights::granted(UserRights::kResources);
        // An item that is no organisation matches neither branch and gets no menu.
        if (item && OrgCode::isOrganization(codeOf(item))) {
            QAction *addChild = menu.addAction(tr("Add Child Group"));
            QAction *del = menu.addAction(tr("Del Group"));
            // This only greys the entries; insertGroup() and deleteGroup() check the right again
            // themselves.
            addChild->setEnabled(mayChange);
            del->setEnabled(mayChange);
            QAction *chosen = menu.exec(event->globalPos());
            if (chosen == addChild)
                popupAddChildGroup(item, event->globalPos());
            else if (chosen == del) {
                // The pressed item is gone: the press names no organisation.
                deleteGroup(item);
                event->accept();
                return;
            }
        } else if (!item) {
            QAction *add = menu.addAction(tr("Add Group"));
            add->setEnabled(mayChange);
            // exec() blocks until the menu closes and returns null when it is dismissed, which
            // equals no action.
            if (menu.exec(event->globalPos()) == add)
                popupAddGroup(event->globalPos());
        }
    }
    QTreeWidget::mousePressEvent(event);
}
