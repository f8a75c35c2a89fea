/*
 * Lays out a title row with buttons and a search box above a device table and routes what the
 * operator does there. Add and the table's modify signal both end in a window, and m_gateGuard
 * decides whether that is the lasting add page or a gate dialog built for the occasion. Deleting
 * and matching are left to the table; this widget only checks the search key and reports an empty
 * result. setDeviceType hands the kind to the add page and the table together, so both work on the
 * same one.
 */
#include "HasManageDeviceWidget.h"

#include "AddDevicePage.h"
#include "AddGateGuard.h"
#include "Label.h"
#include "ManageDeviceTable.h"
#include "MyPushButton.h"
#include "SearchButton.h"
#include "ZMessageBox.h"

#include <QLineEdit>
#include <QVBoxLayout>

HasManageDeviceWidget::HasManageDeviceWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_addButton(new MyPushButton(tr("Add Device"), this))
    , m_deleteButton(new MyPushButton(tr("Del Device"), this))
    , m_search(new QLineEdit(this))
    , m_table(new ManageDeviceTable(this))
    , m_addPage(new AddDevicePage)
{
    resize(750, 210);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);

    auto *title = new Label(tr("Managed Devices"), this);
    title->setFixedSize(130, 22);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(font);
    // The buttons keep their height and grow to their texts.
    m_addButton->setFixedHeight(22);
    m_addButton->setMinimumWidth(75);
    m_addButton->setObjectName(QStringLiteral("addDevice"));
    m_deleteButton->setFixedHeight(22);
    m_deleteButton->setMinimumWidth(75);
    m_deleteButton->setObjectName(QStringLiteral("delDevice"));
    m_search->setAlignment(Qt::AlignLeft);
    m_search->setPlaceholderText(tr("search"));
    m_search->setObjectName(QStringLiteral("search_edit"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit#search_edit{border-style:solid;border-width:1px;"
                                           "border-color:lightgray;}"));
    m_search->setFixedSize(100, 22);
    m_search->setFont(font);
    auto *searchButton = new SearchButton(m_search);

    // The page has no parent, so it stays a separate window; application modality blocks the other
    // windows while it is open.
    m_addPage->setObjectName(QStringLiteral("addPage"));
    m_addPage->setWindowModality(Qt::ApplicationModal);
    m_addPage->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(m_deleteButton);
    top->addWidget(m_addButton);
    top->addWidget(m_search);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_addButton, &QPushButton::clicked, this, &HasManageDeviceWidget::addDeviceSlot);
    connect(m_deleteButton, &QPushButton::clicked, this, &HasManageDeviceWidget::deleteSelectDeviceSlot);
    connect(m_table, &ManageDeviceTable::modify, this, &HasManageDeviceWidget::modifyTableSlot);
    connect(searchButton, &SearchButton::searchButtonClicked, this, &HasManageDeviceWidget::search);
}

HasManageDeviceWidget::~HasManageDeviceWidget()
{
    // Neither window has a parent that would delete it. A gate dialog that was closed has already
    // deleted itself, and the QPointer is then null, which delete accepts.
    delete m_addPage;
    delete m_gateDialog;
}

void HasManageDeviceWidget::setDeviceType(int kind)
{
    m_kind = kind;
    m_addPage->setDeviceType(kind);
    m_table->setDeviceType(kind);
}

void HasManageDeviceWidget::setGateGuard(int on)
{
    m_gateGuard = on;
}

QString HasManageDeviceWidget::searchKey() const
{
    return m_search->text();
}

void HasManageDeviceWidget::openGateDialog(int mode, int deviceId)
{
    // A dialog only hides after its work: it goes when the next one opens,
    // when it is closed, or with this widget.
    delete m_gateDialog;
    auto *dialog = new AddGateGuard;
    m_gateDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMode(mode, deviceId);
    dialog->show();
}

void HasManageDeviceWidget::addDeviceSlot()
{
    // Exactly 1 selects the gate dialog; other values fall through to the add page. Adding has no
    // device yet, so 0 goes in place of an id.
    if (m_gateGuard == 1) {
        openGateDialog(AddGateGuard::AddMode, 0);
        return;
    }
    m_addPage->setMode(AddDevicePage::AddMode, 0);
    m_addPage->show();
}

void HasManageDeviceWidget::modifyTableSlot(int deviceId)
{
    if (m_gateGuard == 1) {
        openGateDialog(AddGateGuard::ModifyMode, deviceId);
        return;
    }
    m_addPage->setMode(AddDevicePage::ModifyMode, deviceId);
    m_addPage->show();
}

void HasManageDeviceWidget::search(bool)
{
    const QString key = searchKey();
    // The two literal words are refused like an empty key. The comparison is exact, so a typed
    // "search" in lower case is still looked up.
    if (key.isEmpty() || key == QLatin1String("Search") || key == QStringLiteral("搜索")) {
        ZMessageBox::showMessage(tr("The key can't be NULL!"), ZMessageBox::Ok);
        return;
    }
    // The table replaces its selection even when nothing matches, so a failed search also clears
    // the cells found before.
    if (m_table->selectMatchingRows(key) == 0)
        ZMessageBox::showMessage(tr("No match record!"), ZMessageBox::Ok);
}

void HasManageDeviceWidget::deleteSelectDeviceSlot()
{
    m_table->deleteSelectedDevices();
}
