#pragma once

#include <QPixmap>
#include <QWidget>

class QPushButton;

// A small modal window showing a guest's stored face picture, stretched to
// 160 x 200 under its title.
class Picwindow : public QWidget
{
    Q_OBJECT
public:
    explicit Picwindow(QWidget *parent = nullptr);
    ~Picwindow() override;

    static constexpr QSize kPictureSize{160, 200};

    // A path that does not load, or that the check of pictures from outside
    // refuses, leaves only the frame and the close button. The picture is
    // decoded no larger than it is shown.
    void setPicture(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize pictureSize() const { return m_picture.size(); }
    QPushButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kTitleBand = 24;

    QPixmap m_picture;
    QPushButton *m_close;
};
