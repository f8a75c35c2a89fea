#pragma once

#include <QLabel>

// A one-line badge: a short caption on light blue with a blue bar at its left.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &text, QWidget *parent = nullptr);
    ~Label() override;

    QString caption() const { return m_text; }
    // Keeps the width: a caption that needs more is given room by the caller.
    void setCaption(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int neededWidth() const;

    // Painted by the widget; the base label's own text stays empty.
    QString m_text;
};
