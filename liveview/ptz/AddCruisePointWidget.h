#pragma once

#include "PRESETPOINTBIND.h"
#include "PresetPointDBInfo.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QComboBox;
class QPushButton;
class QSpinBox;

// The dialog that adds a point to a cruise path: a preset of the channel, a
// dwell time and a speed. Saving stores the point (and the path's route on
// its first point) and reports it.
class AddCruisePointWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddCruisePointWidget(QWidget *parent = nullptr);

    void setChannel(int deviceId, int way, int channelKey);
    void setPathName(const QString &name) { m_pathName = name; }
    QString pathName() const { return m_pathName; }
    // The channel's presets from the store; kept as they are while no
    // channel is set.
    void reloadPresets();
    void setPresetList(const QList<PresetPointDBInfo> &presets);
    void removePreset(int presetNumber);

    QComboBox *presetSelector() const { return m_presets; }
    QSpinBox *timeBox() const { return m_time; }
    QSpinBox *speedBox() const { return m_speed; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void addPresetPointBind(PRESETPOINTBIND point);

public slots:
    void saveSlot();
    void cancelSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void resetBoxes();

    QComboBox *m_presets;
    QSpinBox *m_time;
    QSpinBox *m_speed;
    QPushButton *m_save;
    QPushButton *m_cancel;
    int m_devId = 0;
    int m_way = 0;
    int m_channelKey = 0;
    QString m_pathName;
};
