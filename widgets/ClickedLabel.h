#pragma once

#include <QImage>
#include <QLabel>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// A face picture the operator chooses from disk by clicking it (JPEG, at most
// 1 MiB) and removes with the small close button shown under the pointer.
class ClickedLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxPictureBytes = 1024 * 1024;

    explicit ClickedLabel(QWidget *parent = nullptr);
    ~ClickedLabel() override;

    // A path that does not load shows the placeholder picture.
    void setPicture(const QString &path);
    // Empty while the placeholder is shown.
    QString picturePath() const { return m_picturePath; }

signals:
    void clicked(ClickedLabel *click);
    void closeclicked(ClickedLabel *click);

public slots:
    void slotDeletePicture();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttonRow;
    QPushButton *m_deleteButton;
    QString m_picturePath;
    QImage m_image;
};
