#pragma once

#include <QColor>
#include <QWidget>

class PushButton;
class QLabel;

// An entry of the home page's toolkit: a picture button with a text beside it.
class SkinToolButton : public QWidget
{
    Q_OBJECT
public:
    explicit SkinToolButton(QWidget *parent = nullptr);
    ~SkinToolButton() override;

    void setPicName(const QString &picName);
    QString picName() const { return m_picName; }
    void setText(const QString &text);
    QString text() const { return m_text; }
    // The text's colour; an invalid colour restores the built-in one.
    void setTextColor(const QColor &color);
    // A plate drawn behind the picture, where the picture would not show on
    // what lies behind the button; an invalid colour draws none.
    void setPicturePlate(const QColor &color);
    QColor picturePlate() const { return m_plate; }
    QLabel *textLabel() const { return m_label; }
    PushButton *pictureButton() const { return m_button; }

signals:
    void clicked();

public slots:
    void btn_mouse_over();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PushButton *m_button;
    QLabel *m_label;
    QString m_picName;
    QString m_text;
    QColor m_plate;
};
