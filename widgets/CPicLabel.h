#pragma once

#include "OutsidePicture.h"

#include <QImage>
#include <QWidget>

class OutsidePictureLoader;
class QLabel;
class QVBoxLayout;

// A picture scaled to fit, with an optional caption under it. Clicks report
// the text the label was made with.
class CPicLabel : public QWidget
{
    Q_OBJECT
public:
    explicit CPicLabel(QWidget *parent = nullptr, const QString &userText = QString());
    ~CPicLabel() override;

    // The picture is decoded on a picture worker and shown when it comes,
    // the placeholder meanwhile; one that is refused leaves the placeholder.
    // device: the device that sent it (OutsidePictureLoader::setDevice).
    void setPicture(const QString &path, const QString &device = QString());
    // The path while it decodes; empty once it is refused.
    QString picturePath() const { return m_picturePath; }
    // The size the picture is kept at (the placeholder's when none).
    QSize pictureSize() const { return m_image.size(); }
    // A blank text keeps the caption as it was.
    void setText(const QString &text);
    // The texts the click signals report; a label reused for other content
    // takes new ones.
    void setUserText(const QString &text) { m_userText = text; }
    QString userText() const { return m_userText; }
    void setExpandText(const QString &text) { m_expandText = text; }
    QString expandText() const { return m_expandText; }
    // Pictures are kept at most this large (aspect kept), so that many small
    // labels of large pictures decode quickly and hold little; empty: as read.
    // A limit larger than the one the shown picture was read at reads it
    // again, so a label that grows shows it sharp.
    void setDecodeLimit(const QSize &limit);
    void setCaptionFont(const QFont &font);

signals:
    void clicked(const QString &strUsr);
    void rightClicked(const QString &strUsr, const QString &strUsrExpand);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);

    QVBoxLayout *m_layout;
    QString m_picturePath;
    QImage m_image;
    QLabel *m_caption;
    QString m_userText;
    QString m_expandText;
    QSize m_decodeLimit;
    OutsidePictureLoader *m_loader;
};
