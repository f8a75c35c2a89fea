#include "GatePersonTable.h"

#include "CGateGuardManager.h"
#include "CheckBox.h"
#include "ColumnWidths.h"
#include "FerolaSDK.h"
#include "GateText.h"
#include "PersonOperateButton.h"
#include "TableCells.h"
#include "TreeStyle.h"
#include "ZHeaderView.h"

#include <QScrollBar>

GatePersonTable::GatePersonTable(QWidget *parent)
    : QTableWidget(parent)
    , m_header(new ZHeaderView(Qt::Horizontal, this))
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    setColumnCount(5);
    setHorizontalHeader(m_header);
    setHorizontalHeaderLabels({tr("Index"), tr("Name"), tr("IC Number"), tr("Image Cnt"), tr("Operate")});
    m_header->setCheckable(0, true);
    m_header->setStretchLastSection(true);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(35);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFocusPolicy(Qt::NoFocus);
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral(
        "QTableView::Item{alternate-background-color:#eeeff1;selection-background-color:#228833;}"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalScrollBar()->setStyleSheet(TreeStyle::thinVerticalScrollBar());
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &GatePersonTable::slotSelectAllItem);
}

GatePersonTable::~GatePersonTable() = default;

QString GatePersonTable::keyOf(int row) const
{
    const QTableWidgetItem *first = item(row, 0);
    return first ? first->data(Qt::UserRole).toString() : QString();
}

int GatePersonTable::rowOfKey(const QString &key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (keyOf(row) == key)
            return row;
    }
    return -1;
}

void GatePersonTable::clearTable()
{
    setRowCount(0);
    m_header->setCheckState(Qt::Unchecked, 0);
}

void GatePersonTable::addPersonRow(int deviceId, int position, const KpxPersonInfo *person)
{
    if (!person)
        return;
    const QString key = GateText::read(person->personId);
    int row = rowOfKey(key);
    if (row >= 0)
        removeRow(row);
    else
        row = rowCount();
    insertRow(row);

    auto *first = new QTableWidgetItem;
    first->setData(Qt::UserRole, key);
    first->setTextAlignment(Qt::AlignCenter);
    setItem(row, 0, first);
    auto *box = new CheckBox(QString::number(position + 1), this);
    setCellWidget(row, 0, box);
    connect(box, &CheckBox::stateChanged, this, &GatePersonTable::slotItemChecked);

    setItem(row, 1, TableCells::centred(GateText::read(person->name)));
    setItem(row, 2, TableCells::centred(GateText::read(person->icNumber)));

    int faces = 0;
    if (CGateGuardManager *gates = CGateGuardManager::instance()) {
        KpxFaceInfo found[kFaceCapacity];
        if (!gates->QueryFaces(deviceId, person->personId, found, kFaceCapacity, &faces))
            faces = 0;
    }
    setItem(row, 3, TableCells::centred(QString::number(qBound(0, faces, kFaceCapacity))));

    auto *buttons = new PersonOperateButton(key, this);
    connect(buttons, &PersonOperateButton::deleteClicked, this, &GatePersonTable::slotBtnClickedDelete);
    connect(buttons, &PersonOperateButton::modifyClicked, this, &GatePersonTable::slotBtnClickedModify);
    connect(buttons, &PersonOperateButton::configClicked, this, &GatePersonTable::slotBtnClickedConfig);
    setCellWidget(row, 4, buttons);
}

void GatePersonTable::getCheckedKeys(QStringList *out) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const CheckBox *box = TableCells::checkBoxAt(this, row);
        if (box && box->checkState() == Qt::Checked)
            *out << keyOf(row);
    }
}

void GatePersonTable::selectRowByKey(const QString &key)
{
    const int row = rowOfKey(key);
    if (row < 0)
        return;
    selectRow(row);
    m_currentRow = row;
}

void GatePersonTable::slotBtnClickedDelete(QString str)
{
    emit signalDeletePerson(str);
}

void GatePersonTable::slotBtnClickedModify(QString str)
{
    emit signalModifyPerson(str);
}

void GatePersonTable::slotBtnClickedConfig(QString str)
{
    emit signalConfigPerson(str);
}

void GatePersonTable::slotItemChecked(int, bool)
{
    m_header->setCheckState(TableCells::headerState(this), 0);
}

void GatePersonTable::slotSelectAllItem(Qt::CheckState state, int)
{
    TableCells::setAllChecked(this, state);
    m_header->setCheckState(state, 0);
}

void GatePersonTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int tenth = viewport()->width() / 10;
    ColumnWidths::apply(this, {tenth, 2 * tenth, 2 * tenth, tenth, 4 * tenth});
}
