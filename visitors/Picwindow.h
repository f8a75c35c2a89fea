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

    // A path that does not load leaves only the frame and the close button.
    void setPicture(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }
    QPushButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kTitleBand = 24;

    QPixmap m_picture;
    QPushButton *m_close;
};
