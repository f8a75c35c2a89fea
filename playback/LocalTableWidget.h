#pragma once

#include <QTableWidget>

// The result list of the local record search: one file a row with its
// number, time, type, channel, name and size.
class LocalTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { IndexColumn, TimeColumn, TypeColumn, ChannelColumn, NameColumn, SizeColumn, ColumnCount };

    explicit LocalTableWidget(QWidget *parent = nullptr);

signals:
    void signalQueryRecordVideo();
    void signalQueryDownloadVideo();
    void signalQueryChannelAllVideo();

public slots:
    void onClickedButton();
    void onSelectTypeButton(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
