/*
 * Joins a search line to a device tree. The button in the line says whether to search or to
 * return, and searchSlot() then filters the tree or restores it. The line's text, the button's
 * icon and state and the tree's hidden rows together describe one search, and endSearch() puts all
 * of them back. The other operations go straight to the tree.
 */
#include "CSearchTree.h"

#include "DeviceTree.h"
#include "SearchButton.h"
#include "ZMessageBox.h"

#include <QLineEdit>
#include <QVBoxLayout>

CSearchTree::CSearchTree(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new SearchButton(m_edit))
    , m_tree(new DeviceTree(this))
{
    m_edit->setFixedHeight(24);
    m_edit->setPlaceholderText(tr("Search"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    layout->addWidget(m_tree);

    connect(m_tree, &DeviceTree::signalItemSeleted, this, &CSearchTree::signalItemSeleted);
    connect(m_tree, &DeviceTree::signalItemChecked, this, &CSearchTree::signalItemChecked);
    connect(m_tree, &DeviceTree::signalContextMenuReq, this, &CSearchTree::signalContextMenuReq);
    connect(m_tree, &DeviceTree::signalLeftDoubleClick, this, &CSearchTree::signalLeftDoubleClick);
    // The receiver fills the map before the tree goes on, so this stays direct.
    connect(m_tree, &DeviceTree::signalGetPlayState, this, &CSearchTree::signalGetPlayState,
            Qt::DirectConnection);
    connect(m_button, &SearchButton::searchButtonClicked, this, &CSearchTree::searchSlot);
}

CSearchTree::~CSearchTree() = default;

void CSearchTree::endSearch()
{
    m_edit->clear();
    m_button->showSearchIcon();
    m_button->setSearchState(false);
    m_tree->showAllItems();
}

void CSearchTree::setShowType(DeviceTreeShow showType)
{
    // The search ends even when showType is the one already shown, where the tree itself would
    // return at once and keep its rows hidden.
    endSearch();
    m_tree->setShowType(showType);
}

void CSearchTree::setBuildWhenShown(bool deferred)
{
    m_tree->setBuildWhenShown(deferred);
}

void CSearchTree::setCheckable(bool checkable, bool syncDuplicates)
{
    m_tree->setCheckable(checkable, syncDuplicates);
}

void CSearchTree::setDragEnabled(bool enabled)
{
    m_tree->setDragEnabled(enabled);
}

void CSearchTree::getCheckedChannels(QList<ChannelDBInfo> &out, bool unique)
{
    // Channels hidden by a search are still collected, because filtering hides rows without
    // changing their ticks.
    m_tree->getCheckedChannels(out, unique);
}

void CSearchTree::setChannelChecked(int devId, int wayNum, int nodeType, bool checked)
{
    m_tree->setChannelChecked(devId, wayNum, nodeType, checked);
}

void CSearchTree::setCurrentChannel(int groupId, int devId, int wayNum, int nodeType)
{
    m_tree->setCurrentChannel(groupId, devId, wayNum, nodeType);
}

void CSearchTree::searchSlot(bool flag)
{
    // False is the request to return from a search, true the request to start one.
    if (!flag) {
        endSearch();
        return;
    }
    const QString key = m_edit->text();
    // Every name contains an empty key, so such a search would filter nothing. It is refused with
    // a message, and the button is set back to not searching.
    if (key.isEmpty()) {
        m_button->setSearchState(false);
        ZMessageBox::showMessage(tr("The key can't be NULL!"), ZMessageBox::Ok);
        return;
    }
    m_button->showReturnIcon();
    m_tree->filterItems(key);
}
