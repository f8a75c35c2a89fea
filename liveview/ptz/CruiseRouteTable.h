#pragma once

#include "PRESETPOINTBIND.h"
#include "PresetPointDBInfo.h"

#include <QList>
#include <QMap>
#include <QTableWidget>

#include <memory>

class AddCruisePointWidget;
class DeleteButton;

// The points of the path on show, one row each (number, preset name, dwell
// time), and a last row whose button adds a point. Column 0 of every row
// keeps the key "%06d%06d" of the point id and the preset number; the add
// row's key is all zeros. Edits are refused while the path on show cruises.
class CruiseRouteTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit CruiseRouteTable(QWidget *parent = nullptr);
    ~CruiseRouteTable() override;

    void setChannel(int deviceId, int way, int channelKey);
    void setPathNumber(int path) { m_pathNumber = path; }
    int pathNumber() const { return m_pathNumber; }
    void setPathName(const QString &name) { m_pathName = name; }
    QString pathName() const { return m_pathName; }
    int channelKey() const { return m_channelKey; }
    // The cruise box's mark of a path of a channel: 1 while it cruises.
    void setRunning(int channelKey, int path, int mark);
    bool isRunning(int channelKey, int path) const;
    void loadPoints(const QList<PRESETPOINTBIND> &points);
    // The points of the path named by the path name on that channel key.
    void reloadByChannel(int channelKey);
    void setPresetList(const QList<PresetPointDBInfo> &presets);
    void updatePointTime(int pointId, int seconds);
    int getCurBindId() const { return m_curBindId; }
    AddCruisePointWidget *addPointDialog() const { return m_dialog.get(); }
    // The button of column 0 in that row.
    DeleteButton *rowButton(int row) const;

    static QString rowKey(int pointId, int presetNumber);

signals:
    void presetPointBind(int key);

public slots:
    void add_buttonSlot();
    void addPresetPointBindSLlot(const PRESETPOINTBIND &point);
    void cellClickedSlot(int row, int column);
    void delBindPrepointSlot(int pointId);
    void delPrepointSlot(int presetNumber);
    void itemPressedSlot(QTableWidgetItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPointRow(int row, const PRESETPOINTBIND &point, int number);
    void buildAddRow(int row, Qt::ConnectionType connection);
    QString keyOf(int row) const;
    void showCruisingMessage();

    std::unique_ptr<AddCruisePointWidget> m_dialog;
    int m_devId = 0;
    int m_way = 0;
    int m_channelKey = 0;
    int m_curBindId = 0;
    int m_pathNumber = 1;
    QString m_pathName;
    QMap<int, QMap<int, int>> m_running;
};
