#pragma once

#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class BarChart;
class QComboBox;
class QDateTime;
class QGridLayout;
class QLabel;
class QSplitter;
class QTimer;
class SkinButtonWidget;
class SkinToolButton;

// The body of the home page: a tile per main function, the alarm statistics
// of today, the week or the month, and the toolkit of administrative pages.
// It only emits requests; the main window checks rights and opens pages.
class ContentWidget : public QWidget
{
    Q_OBJECT
public:
    enum Tile {
        LiveTile,
        EventCenterTile,
        PlaybackTile,
        EventHandleTile,
        PlanConfigTile,
        ResourceTile,
        FaceMatchTile,
        FaceSearchTile,
        GateGuardTile,
        VisitorTile,
        ProfileTile,
        TileCount
    };
    enum Period { Today, Week, Month };

    // Counts the alarms of one type between two "yyyy-MM-dd hh:mm:ss" times.
    using AlarmCounter = std::function<int(int type, const QString &start, const QString &end)>;

    explicit ContentWidget(QWidget *parent = nullptr);
    ~ContentWidget() override;

    // The first and the last second of the period that holds now.
    static QPair<QString, QString> periodRange(int period, const QDateTime &now);

    // Replaces the alarm store as the source of the counts (tests).
    void setAlarmCounter(AlarmCounter counter);

    SkinButtonWidget *tile(Tile which) const { return m_tiles[which]; }
    BarChart *chart() const { return m_chart; }
    QComboBox *periodBox() const { return m_periodBox; }
    QTimer *refreshTimer() const { return m_timer; }
    int layoutMode() const { return m_layoutMode; }

    static constexpr int kRefreshMs = 300000;

signals:
    void showRealMonitorDlg();
    void showEventCenterDlg();
    void showRecordPlaybackDlg();
    void showEventDealwithDlg();
    void showPlanningConfigDlg();
    void showResourseConfigDlg();
    void showVistorDlg();
    void showProfileDlg();
    void showRealtimeFaceVerifyDialog();
    void showSearchFaceVerifyDialog();
    void showGateGuardDialog();
    void showUserManageDlg();
    void showBasicSetupDlg();
    void showSlaveSetup();
    void showVersionSetupDlg();

public slots:
    void translateLanguage();
    void onSlotShowStatistic(const QString &text);
    void onSlotShowHistogram(const QString &tmStart, const QString &tmEnd);
    void onSlotTimerEvent();
    void onSlotInitSkin(bool bDefault);
    void onSlotInitSkin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *createPanel(const QString &title, QWidget *body, int spacing, QWidget **titleBar);
    void placeTiles();

    int m_layoutMode = 0;
    QWidget *m_topLine;
    QWidget *m_bottomLine;
    QSplitter *m_mainSplitter;
    QSplitter *m_rightSplitter;
    QWidget *m_titleBars[3];
    QWidget *m_bodies[3];
    QGridLayout *m_tileGrid;
    SkinButtonWidget *m_tiles[TileCount];
    QWidget *m_separatorHost;
    QWidget *m_separator;
    QComboBox *m_periodBox;
    BarChart *m_chart;
    SkinToolButton *m_userTool;
    SkinToolButton *m_basicTool;
    SkinToolButton *m_slaveTool;
    SkinToolButton *m_versionTool;
    QTimer *m_timer;
    AlarmCounter m_counter;
};
