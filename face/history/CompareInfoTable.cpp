/*
 * Fills a table with face-match records and reports which record's video button was clicked.
 * addRow appends a line and ties the caller's record index to the button through MyUserData; the
 * click slot reads it back from the sender and emits it. Column widths are worked out again on
 * each resize.
 */
#include "CompareInfoTable.h"

#include "ColumnWidths.h"
#include "FaceText.h"
#include "KORNET_FACE_RESULT.h"
#include "MyUserData.h"
#include "TableLook.h"
#include "ZHeaderView.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>

CompareInfoTable::CompareInfoTable(QWidget *parent)
    : QTableWidget(parent)
    , m_header(new ZHeaderView(Qt::Horizontal, this))
{
    setColumnCount(8);
    setHorizontalHeaderLabels({tr("Index"), tr("Detect Time"), tr("FaceLib"), tr("Device Channel"),
                               tr("Person Name"), tr("Similarity"), tr("Temperature"), tr("Associated Video")});
    TableLook::apply(this, m_header, QColor(0xe1, 0xff, 0xe1));
}

CompareInfoTable::~CompareInfoTable() = default;

uint CompareInfoTable::userDataId()
{
    // Registered once, on first use, and then kept: addRow and the click slot must use the same id
    // to find the data.
    static const uint id = QObject::registerUserData();
    return id;
}

void CompareInfoTable::addRow(int index, const KORNET_FACE_RESULT *record)
{
    if (!record)
        return;
    const KORNET_FACE_RESULT &r = *record;
    const int row = rowCount();
    insertRow(row);
    // Index and channel count from 0 in the data and from 1 on screen, so index 20 reads 21. The
    // order must match the header labels; column 7 takes the button instead of text.
    const QString texts[] = {QString::number(index + 1),
                             FaceText::timeText(r.stDetectTime),
                             FaceText::gbk(r.szFaceLib),
                             QString::number(r.nChannel + 1),
                             FaceText::gbk(r.szPersonName),
                             QString::number(r.nSimilarity),
                             QString::number(r.nTemperature, 'f', 1)};
    for (int column = 0; column < 7; ++column) {
        auto *item = new QTableWidgetItem(texts[column]);
        item->setTextAlignment(Qt::AlignCenter);
        if (column == 0)
            item->setData(Qt::UserRole, FaceText::id(r.szPersonId));
        setItem(row, column, item);
    }
    auto *cell = new QWidget(this);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(cell);
    button->setObjectName(QStringLiteral("video"));
    button->setStyleSheet(QStringLiteral("QPushButton{border-style:hidden;image:url(:/compare/video)}"));
    // The button owns this data and deletes it when it is destroyed itself.
    button->setUserData(userDataId(), new MyUserData(index));
    layout->addWidget(button, 0, Qt::AlignCenter);
    setCellWidget(row, 7, cell);
    connect(button, &QPushButton::clicked, this, &CompareInfoTable::slotShowAssociatedVideo);
}

void CompareInfoTable::slotShowAssociatedVideo()
{
    const QObject *button = sender();
    if (!button)
        return;
    if (const auto *data = static_cast<MyUserData *>(button->userData(userDataId())))
        emit signalShowAlarmVideo(data->index());
}

void CompareInfoTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // This is the table's width less 80 for the index column. The parts add up to 17: a width of
    // 420 leaves 340, so the columns after the first get 80, 60 and five times 40.
    const int w = rect().right() - rect().left() - 79;
    QVector<int> widths{80};
    const int parts[] = {4, 3, 2, 2, 2, 2, 2};
    for (int column = 1; column <= 7; ++column)
        widths << w * parts[column - 1] / 17;
    ColumnWidths::apply(this, widths);
}
