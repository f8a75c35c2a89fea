#include "PlanTables.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

QString PlanTables::tableStyle(bool bordered)
{
    QString style = QStringLiteral(
        "QTableWidget{background:#ffffff;alternate-background-color:#eeeff1;%1}"
        "QTableWidget::item:selected{background:#228833;color:#ffffff;}"
        "QHeaderView::section{background:#ffffff;color:#3a6888;border:none;"
        "border-bottom:1px solid #c7d3df;height:35px;}"
        "QScrollBar:vertical{width:8px;background:transparent;}"
        "QScrollBar::handle:vertical{background:#c7d3df;border-radius:4px;min-height:20px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}");
    return style.arg(bordered ? QStringLiteral("border:1px solid lightgray;") : QStringLiteral("border:none;"));
}

QString PlanTables::buttonStyle()
{
    return QStringLiteral("QPushButton{border:1px solid lightgray;background:#ffffff;}"
                          "QPushButton:hover{border:1px solid lightgreen;}"
                          "QPushButton:pressed{border:1px solid blue;}");
}

QString PlanTables::comboStyle()
{
    return QStringLiteral("QComboBox{border:1px solid #bbbbbb;background:#ffffff;}"
                          "QComboBox::drop-down{width:12px;border:none;border-top-right-radius:3px;"
                          "border-bottom-right-radius:3px;}"
                          "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
                          "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed"
                          "{image:url(:/common/down-arrow);}");
}

void PlanTables::setUpTable(QTableWidget *table)
{
    table->setShowGrid(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->setAlternatingRowColors(true);
}

QTableWidgetItem *PlanTables::channelItem(const QString &name, int key, int deviceId, int way)
{
    auto *item = new QTableWidgetItem(name);
    item->setToolTip(name);
    item->setData(Qt::UserRole, key);
    item->setData(Qt::UserRole + 1, deviceId);
    item->setData(Qt::UserRole + 2, way);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem *PlanTables::liveItem(Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(QCoreApplication::translate("PlanTables", "Enable Live"));
    item->setCheckState(Qt::Checked);
    item->setFlags(Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}

int PlanTables::rowOfKey(const QTableWidget *table, int key)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (item && item->data(Qt::UserRole).toInt() == key)
            return row;
    }
    return -1;
}
