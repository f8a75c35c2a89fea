#pragma once

#include "FaceAlarmPanel.h"

class CPicLabel;
class DEVICENOTICE;
class QMenu;

// The detected-face strip of the real-time face page: one thumbnail per
// detected face, newest at the right, at most 100, the oldest reused for the
// newest. A right click offers "Add New Person" and "Library Supplement".
class FaceHorizonShow : public FaceAlarmPanel
{
    Q_OBJECT
public:
    static constexpr int kMaxFaces = 100;

    explicit FaceHorizonShow(QWidget *parent = nullptr);
    ~FaceHorizonShow() override;

    void addDetectedFace(const DEVICENOTICE *notice);
    void addDetectedFace(const FaceAlarmEntry &alarm);

    const QList<CPicLabel *> &faces() const { return m_faces; }
    bool isAutoScrolling() const { return m_autoScroll; }
    // The menu while it runs, else null.
    QMenu *openMenu() const { return m_menu; }

signals:
    void signalAddPerson(QString picturePath, QString deviceId);
    void signalLibSupplement(QString picturePath, QString deviceId);

public slots:
    void slotScrollChanged(int min, int max);
    void slotPiclabelClicked(QString picturePath, QString deviceId);

protected:
    void build(const FaceAlarmEntry &alarm) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QSize decodeLimit(const QSize &thumbnail);

    QList<CPicLabel *> m_faces;
    bool m_autoScroll = true;
    QMenu *m_menu = nullptr;
};
