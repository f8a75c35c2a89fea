#pragma once

#include <QWidget>

class QLabel;

// A round colour chip above a caption: one entry of the level legend.
class EnableRatingLabel : public QWidget
{
    Q_OBJECT
public:
    EnableRatingLabel(const QString &colour, const QString &caption, QWidget *parent = nullptr);

    QString colour() const { return m_colour; }
    QString caption() const { return m_caption; }

private:
    QString m_colour;
    QString m_caption;
    QLabel *m_chip;
    QLabel *m_captionLabel;
};
