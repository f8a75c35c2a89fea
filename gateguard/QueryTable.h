#pragma once

#include <QTableWidget>

struct KpxRecordInfo;

// One row per pass record of the shown page, each with a "Detail" button that
// opens the record's pictures. The records stay owned by the result pane,
// which clears the rows before it reuses them.
class QueryTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit QueryTable(QWidget *parent = nullptr);
    ~QueryTable() override;

    // index: the record's position among the kept records.
    void addRecord(int deviceId, int index, const KpxRecordInfo *record);
    void clearRows();

public slots:
    void slotDetailClicked(bool checked = false);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
