#pragma once

#include <QWidget>

class PointPatroWidget;
class PresetPointWidget;
class PtzBasicWidget;
class PtzLineScanWidget;
class QLabel;
class QVBoxLayout;
class ToolButton;
class TrackLocusWidget;
class zulTaskBox;
class zulTaskPanel;

// The PTZ tab of a live page: the name of the steered channel, the pad, then
// foldable boxes for preset points, cruise routes, line scan, tracks and the
// virtual mouse. It steers the channel of the video window selected last,
// which the page's grid reports as a channel key through presetPointMsg; while
// the selected window is empty, the channel opened last.
class PtzOperateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PtzOperateWidget(QWidget *parent = nullptr);

    // The live page (1 to 4) that holds the panel.
    void setPageIndex(int page);
    int pageIndex() const { return m_page; }
    int deviceId() const { return m_devId; }
    int way() const { return m_way; }

    PtzBasicWidget *pad() const { return m_pad; }
    PresetPointWidget *presetBox() const { return m_presetBox; }
    PointPatroWidget *cruiseBox() const { return m_cruiseBox; }
    PtzLineScanWidget *lineScanBox() const { return m_lineScanBox; }
    TrackLocusWidget *trackBox() const { return m_trackBox; }
    ToolButton *virtualMouseButton() const { return m_mouseButton; }
    // Names the channel the pad steers, or tells that there is none.
    QLabel *steeringLabel() const { return m_steering; }
    zulTaskPanel *taskPanel() const { return m_taskPanel; }

signals:
    void showPTZ(bool on);
    // A channel key to follow (device id x 10000 + way x 10 + 1); 0 for none.
    void presetPointMsg(int channelId);

public slots:
    void presetPointMsgSlot(int channelId);
    // A channel opened in some window: followed when the selected window is
    // empty (a double-click has just moved the selection on).
    void followOpenedChannel(int channelId);

private:
    void showSteered(bool commandRefused);

    QVBoxLayout *m_layout;
    QLabel *m_steering;
    PtzBasicWidget *m_pad;
    zulTaskPanel *m_taskPanel;
    PresetPointWidget *m_presetBox;
    PointPatroWidget *m_cruiseBox;
    PtzLineScanWidget *m_lineScanBox;
    TrackLocusWidget *m_trackBox;
    ToolButton *m_mouseButton;
    int m_devId = 0;
    int m_way = 0;
    int m_page = 0;
};
