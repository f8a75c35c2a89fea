#pragma once

#include "ChannelBindDBInfo.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QTableWidget>

class SpinBox;

// One row per window of the plan-view editor's grid: the channels bound to the
// window and the seconds each stays on screen before the window moves on.
// Windows are 1-based; play times are kept for all 64 possible windows.
class PlanViewTable : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 64;
    static constexpr int kDefaultPlayTime = 20;
    static constexpr int kMinPlayTime = 5;
    static constexpr int kMaxPlayTime = 99;

    explicit PlanViewTable(QWidget *parent = nullptr);

    void setWindowCount(int count);
    int windowCount() const { return m_windowCount; }
    int currentWindow() const { return m_currentWindow; }
    // Empties the table, forgets the loaded bindings and sets every play time
    // back to the default; the editor then sets its window count.
    void resetTable();
    void initTable(const QMap<int, QList<ChannelBindDBInfo>> &binds);
    // Shows only the bindings of one virtual screen of a TV-wall plan view.
    void filterByScreen(int vscreenId);
    void appendBindText(int window, int deviceId, int way);
    // window 0: every row.
    void clearBindText(int window);
    // out becomes the play times of windows 1..row count; returns the row count.
    int getPlayTimes(QList<int> &out);
    // Drops a removed device's channels from the loaded bindings.
    void removeDeviceBinds(int deviceId);
    // Selects the window's row without telling anyone (the grid selected it).
    void selectWindowRow(int window);
    SpinBox *spinBox(int window) const;

signals:
    // The operator chose window N in the table.
    void selectCurIndex(int window);

public slots:
    void selectCurIndexSlot(int window);
    void cellClickedSlot(int row, int column);
    // Windows 1..64 and kMinPlayTime..kMaxPlayTime seconds only: the play
    // times are what a save stores.
    void modifyPlayTime(int window, int seconds);
    // Any device change: the names of the editor's bindings are written anew.
    void deleteDeviceMapResetSlot(int deviceId, int state);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Column { WindowColumn, BindColumn, TimeColumn };

    void buildRow(int row);
    QTableWidgetItem *centredItem(const QString &text) const;
    void setBindText(int window, const QString &text);
    // The spin box of the window shows the first binding's play time, or the
    // default for a window without bindings.
    void showBindings(int window, const QList<ChannelBindDBInfo> &binds, bool setTime);

    int m_windowCount = 0;
    int m_currentWindow = 1;
    int m_playTimes[kMaxWindows];
    QList<SpinBox *> m_spinBoxes;
    QMap<int, QList<ChannelBindDBInfo>> m_bindMap;
    QMutex m_mutex;
    QFont m_font;
};
