#pragma once

#include <QTableWidget>

// The channels an event plan opens live and optionally records:
// "LinkChannel", "Live", "Record" and "Operation".
class LinkageSetTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit LinkageSetTable(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
