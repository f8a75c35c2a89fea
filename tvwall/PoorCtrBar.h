#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class WindowBindSwitch;

// The tool bar at the bottom of the TV-wall scene page: the choice of TV wall
// or sub-station, the split buttons and the page's actions. It only turns
// clicks into signals; the page decides.
class PoorCtrBar : public QWidget
{
    Q_OBJECT
public:
    // The sub-stations the choice lists, as (id, name) in the manager's
    // order. The sub-station manager's owner hands it over at start-up; none
    // set means no sub-station rows.
    using SubStationSource = std::function<QList<QPair<int, QString>>()>;
    static void setSubStationSource(SubStationSource source);

    explicit PoorCtrBar(QWidget *parent = nullptr);

    void switchToTvwall(int tvSN);
    // Shows the decoders' polling state without emitting.
    void setPollingState(bool running);
    bool isPolling() const { return m_polling; }
    void refreshTvWallChoice();
    int currentTvWallId() const;
    int tvWallIdAt(int row) const;

    QComboBox *tvWallChoice() const { return m_choice; }
    WindowBindSwitch *bindSwitch() const { return m_switch; }

signals:
    void signalSplitNum(int row, int col);
    void signalOpen();
    void signalSync();
    void signalSave();
    void signalClear();
    void signalBack();
    void signalStop();
    void signalChangeTvwall(int id);
    void signalPolling(bool on);
    void signalSwitchDetail(bool show);

public slots:
    void onSlotSwitchTvwallFunc(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSlotClickedPollingPlanViewFunc();
    void onSlotBackFunc();

private:
    QPushButton *addActionButton(const QString &name, const QString &tooltip, const QString &normal,
                                 const QString &hover, const QString &pressed);
    void showPollingState();

    QComboBox *m_choice;
    WindowBindSwitch *m_switch;
    QPushButton *m_free = nullptr;
    QPushButton *m_lastSplit = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_clearOne = nullptr;
    QPushButton *m_pollingButton = nullptr;
    bool m_polling = false;
    // The state the polling button shows: -1 its first look, else 0 or 1.
    int m_shownPolling = -1;
};
