#pragma once

#include "DecodingDBInfo.h"
#include "DeviceDBInfo.h"
#include "TvWallDBInfo.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

// One screen cell of the TV-wall layout editor: a monitor of the wall that a
// decoder output is bound to by dropping it from the decoder tree.
class TvWallSmallScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallSmallScreen(QWidget *parent = nullptr);
    ~TvWallSmallScreen() override;

    // The text a bound cell shows: the decoder's name and its output id or
    // number; the output's own name where the decoder names it.
    static QString boundText(const DecodingDBInfo &decoding, const DeviceDBInfo &device);
    // The name the decoder's monitor information gives an output, empty when
    // it names none (the last entry naming it wins).
    static QString outputName(int deviceId, const QString &outputId);

    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    int row() const { return m_row; }
    int col() const { return m_col; }
    // The cell's grid place, also written into its binding.
    void setPlace(int row, int col);
    void setWall(const TvWallDBInfo &wall) { m_wall = wall; }
    bool isBound() const { return m_decoding.deviceid > 0; }
    QLabel *label() const { return m_label; }
    void setLabelText(const QString &text);

    // Reloads a stored binding; a master's output is checked a second later.
    void setDecodeData(const DecodingDBInfo &decoding);
    void resetDecodeData();
    void getDecodeData(DecodingDBInfo *out) const { *out = m_decoding; }
    void getDeviceInfo(DeviceDBInfo *out) const { *out = m_device; }
    const DecodingDBInfo &decoding() const { return m_decoding; }
    const DeviceDBInfo &device() const { return m_device; }

signals:
    void signalBindMaster(int deviceId);

public slots:
    void onSlotReceiveNoticeFunc(void *notice);
    void onSlotRefreshDecoderStatus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static DecodingDBInfo unbound();
    bool refuse(QDropEvent *event, const char *text);
    // The bound text, with the output looked up in the decoder's monitor
    // information; the editor's operate mode 0 only for the status check.
    QString currentBoundText() const;

    QVBoxLayout *m_cellLayout;
    QLabel *m_label;
    int m_number = -1;
    int m_row = 0;
    int m_col = 0;
    DecodingDBInfo m_decoding;
    DeviceDBInfo m_device;
    TvWallDBInfo m_wall;
};
