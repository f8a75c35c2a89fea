#pragma once

#include <QPointer>
#include <QWidget>

class PointPatroWidget;
class QComboBox;
class QPushButton;

// The preset points of the followed channel: go to the selected one, store
// the camera's position under a typed name, delete one. The list and the
// go-to read the core's preset cache; setting writes the cache and the store.
class PresetPointWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PresetPointWidget(QWidget *parent = nullptr);

    // Empties the list and fills it with the cached presets of that channel.
    void setChannel(int deviceId, int way);
    // Asked before a delete whether the route on show is cruising.
    void setCruiseBox(PointPatroWidget *box) { m_cruiseBox = box; }

    int deviceId() const { return m_devId; }
    int way() const { return m_way; }
    QComboBox *presetList() const { return m_list; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *goToButton() const { return m_goToButton; }
    QPushButton *setButton() const { return m_setButton; }

public slots:
    void onSlotDeletePresetpointFunc();
    void onSlotPositiontoPresetpointFunc();
    void onSlotSettingPresetpointFunc();

private:
    void logPresetAdded(const QString &name);

    QComboBox *m_list;
    QPushButton *m_deleteButton;
    QPushButton *m_goToButton;
    QPushButton *m_setButton;
    int m_devId = 0;
    int m_way = 0;
    QPointer<PointPatroWidget> m_cruiseBox;
};
