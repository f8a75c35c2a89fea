#pragma once

#include <QTableWidget>

// The chosen source channels of an event plan: "No.", "Channel", "Event Type"
// and "Operation".
class PointTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit PointTable(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
