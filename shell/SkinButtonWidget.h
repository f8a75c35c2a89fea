#pragma once

#include <QColor>
#include <QWidget>

class PushButton;
class QLabel;

// A function tile of the home page: a picture button with a title and a
// one-line description beside it.
class SkinButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SkinButtonWidget(QWidget *parent = nullptr);
    ~SkinButtonWidget() override;

    void setPicName(const QString &picName);
    QString picName() const { return m_picName; }
    void setTexts(const QString &title, const QString &description);
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    // The description's colour; an invalid colour restores the built-in one.
    void setDescriptionColor(const QColor &color);
    PushButton *pictureButton() const { return m_button; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PushButton *m_button;
    QLabel *m_titleLabel;
    QLabel *m_descriptionLabel;
    bool m_pressed = false;
    int m_pressX = 0;
    int m_pressY = 0;
    QString m_picName;
    QString m_title;
    QString m_description;
};
