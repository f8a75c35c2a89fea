/*
 * Builds the sub-station page around a SlaveTable and forwards the two tool buttons to it. Add
 * opens the table's wizard on an empty draft. Delete collects the ticked IDs, checks the user's
 * right, asks once, and then has the table delete them one by one. The table does the actual work
 * with the manager, so the page keeps no list of its own.
 */
#include "SlaveUi.h"

#include "SlaveDraft.h"
#include "SlaveTable.h"
#include "Theme.h"
#include "UserRights.h"
#include "ZMessageBox.h"
#include "ZTabTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kToolButtonStyle =
    "QPushButton{ background-color:#ffffff;border:1px solid lightgray; }"
    "QPushButton:hover{ border:1px solid lightgreen; }"
    "QPushButton:pressed{ border:1px solid blue; }";

} // namespace

SlaveUi::SlaveUi(QWidget *parent)
    : DetachablePage(parent)
    , m_tabs(new ZTabTitle(this))
    , m_table(new SlaveTable(this))
    , m_add(new QPushButton(tr("Add"), this))
    , m_delete(new QPushButton(tr("Delete"), this))
    , m_layout(new QVBoxLayout(this))
{
    // Its size comes from the page stack or the window it runs in.
    setMinimumSize(0, 0);
    setTitleIcon(QStringLiteral(":/slave/slave_icon_big"));
    setTitleText(tr("Sub-station Config"));
    titleLabel()->setGeometry(50, 5, 110, 35);
    m_tabs->setTabCount(1);
    m_tabs->setTabText(0, tr("Sub-station"));
    // As wide as its tab, which grows to its text.
    m_tabs->setFixedSize(qMax(75, m_tabs->sizeHint().width()), 40);
    // Both buttons get the same size and style here, so they stay alike in the row built below.
    for (QPushButton *button : {m_add, m_delete}) {
        button->setFixedSize(72, 24);
        button->setStyleSheet(QString::fromLatin1(kToolButtonStyle));
    }

    auto *row = new QHBoxLayout;
    row->addWidget(m_tabs);
    row->addStretch();
    row->addWidget(m_add);
    row->addWidget(m_delete);
    row->addSpacing(5);
    m_layout->addLayout(row);
    m_layout->addWidget(m_table);
    setFrame(m_layout, QMargins(0, 0, 0, 0), QMargins(0, 40, 0, 0));

    connect(m_add, &QPushButton::clicked, this, &SlaveUi::onAddClicked);
    connect(m_delete, &QPushButton::clicked, this, &SlaveUi::onDeleteClicked);
    UserRights::enableWith(m_add, UserRights::kResources);
    UserRights::enableWith(m_delete, UserRights::kResources);
}

SlaveUi::~SlaveUi() = default;

void SlaveUi::onAddClicked()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    // A default-constructed draft means a new sub-station; the table's Modify passes one loaded
    // from a stored ID instead.
    m_table->openWizard(SlaveDraft());
}

void SlaveUi::onDeleteClicked()
{
    // The IDs are taken before the questions, so the deletion covers exactly the rows that were
    // ticked at the click.
    const QList<int> ids = m_table->checkedIds();
    if (ids.isEmpty()) {
        ZMessageBox::showMessage(tr("Please check the sub-stations to delete!"), ZMessageBox::Ok);
        return;
    }
    if (!UserRights::check(UserRights::kResources))
        return;
    if (ZMessageBox::showMessage(tr("Delete the checked sub-stations?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    // Works on the copied IDs, since removeSlave takes rows out of the table during the loop. A
    // failed deletion shows its own message and the loop goes on with the next ID.
    for (int id : ids)
        m_table->removeSlave(id);
}

void SlaveUi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // White goes down first, because the picture or the title band drawn next need not cover the
    // whole page.
    p.fillRect(rect(), Qt::white);
    // The skin picture at its own size, not stretched over the page.
    Theme *theme = Theme::instance();
    // The skin picture is drawn only in a window of its own and with a skin other than the
    // default; a docked page gets the title band whatever the skin.
    if (isDragout() && !theme->isDefaultSkin())
        p.drawPixmap(0, 0, theme->skinPixmap(false));
    else
        paintTitleBand(p);
}
