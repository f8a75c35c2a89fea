#pragma once

#include <QByteArray>
#include <QVector>
#include <QWidget>

class DisarmSetBarBack;
class QLabel;
class QPushButton;

// One weekday's row of the week editor: caption, 24-hour bar and the button
// that opens the period dialog for that day.
class DisarmSetBar : public QWidget
{
    Q_OBJECT
public:
    explicit DisarmSetBar(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    // The caption's room: 40 pixels or what its text needs.
    int captionWidthNeeded() const;
    // The same room on every day keeps the days' bars in line.
    void setCaptionWidth(int width);
    QString caption() const { return m_caption; }
    void setWeekday(int weekday);
    int weekday() const { return m_weekday; }
    // One day of a schedule: 96 bytes, 0xAF armed.
    void setCells(const QByteArray &day);
    // The row's copy of the cells: 1 armed, 0 disarmed.
    QVector<int> cells() const { return m_cells; }

    DisarmSetBarBack *bar() const { return m_bar; }
    QPushButton *settingsButton() const { return m_button; }

signals:
    void signalSetWeek(int weekday);
    void setOn(bool on);

private:
    QString m_caption;
    QLabel *m_label;
    DisarmSetBarBack *m_bar;
    QPushButton *m_button;
    QVector<int> m_cells;
    int m_weekday = 0;
};
