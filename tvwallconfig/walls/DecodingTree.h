#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

struct NvdDataItem;
class QCheckBox;
class QLabel;

// The decoders of the device list with their video outputs, the drag source
// of the TV-wall layout editor ("Decode-text"). Outputs of a stand-alone
// decoder are numbered by its output count; those of a TV-wall master come
// from its monitor information.
class DecodingTree : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr const char *kMimeType = "Decode-text";

    explicit DecodingTree(QWidget *parent = nullptr);
    ~DecodingTree() override;

    // The data string of an item: the decoder's id in six digits, "_", the
    // name or output id or six-digit output number, "_", the level digit (0
    // decoder, 1 master output, 2 stand-alone output); at most 255 bytes.
    static QString itemData(int deviceId, const QByteArray &middle, int level);
    static QString itemData(int deviceId, int number, int level);

    QCheckBox *positionBox() const { return m_positionBox; }

signals:
    void signalSelectScreen(int deviceid, QString decodeid);

public slots:
    void refresh();
    void onSlotPositionNodeFunc(bool on);

private slots:
    void onSlotRebuildNvdTreeFunc();
    void onSlotSelectedItem(const QModelIndex &index);
    void onSlotReceiveNoticeFunc(void *notice);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void clearMonitorInfos();

    QTreeWidgetItem *m_pressedItem = nullptr;
    QList<NvdDataItem *> m_monitorInfos;
    QCheckBox *m_positionBox;
    QLabel *m_separatorLine;
};
