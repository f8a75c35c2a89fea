#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

#include "OutsidePicture.h"

#include <memory>

class OutsidePictureLoader;
struct EventDBInfo;

// The picture of an event card: the alarm picture scaled to the label, the
// analysis-rule figures stored with it drawn over it, the alarm time, the
// source's name and the alarm's type name. The texts show at once; the
// picture is decoded on a worker and shows when it comes, so that a burst of
// cards never decodes on the thread that paints them. A card on a page not
// shown (another level's page of the event view) decodes its picture when
// the page is shown, not for every alarm a burst brings it.
class LayoutLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kFigures = 2;
    static constexpr int kMaxPoints = 8;
    static constexpr int kRuleBlockSize = 168;
    static constexpr int kScale = 8192;     // points are given in 1/8192 of the picture
    static constexpr char kPlaceholder[] = ":/event/alarm-test";

    explicit LayoutLabel(QWidget *parent = nullptr);
    ~LayoutLabel() override;

    void setEventInfo(const EventDBInfo &info);
    void setPictureSize(const QSize &size);

    // The placeholder's when the event has no picture or its picture is
    // refused by the check of pictures from outside.
    QString picturePath() const { return m_picturePath; }
    // The size the picture is kept at: decoded at the size the card shows it,
    // covering it.
    QSize pictureSize() const { return m_image.size(); }
    QString subtypeName() const { return m_subtypeName; }
    QString timeText() const { return m_timeText; }
    QString channelName() const { return m_channelName; }
    // The figure's points in label pixels; empty when it has none.
    QPolygon figure(int index) const;
    QColor figureColor(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadPicture();
    void pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);
    void showPlaceholder();
    int pointCount(int index) const;
    int word(int index, int offset) const;

    OutsidePictureLoader *m_loader;
    QString m_picturePath;
    QString m_subtypeName;
    QString m_timeText;
    QString m_channelName;
    QImage m_image;
    // m_image at the label's size, made again only when either changes.
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
    // Filled by the module; null until a picture first loads.
    std::unique_ptr<unsigned char[]> m_rules;
    bool m_hasFigures = false;
    // The picture waits for the label's page to be shown.
    bool m_loadWhenShown = false;
    // The label's size when its picture was asked for.
    QSize m_loadedFor;
};
