#pragma once

#include "EventDBInfo.h"

#include <QColor>
#include <QRect>
#include <QWidget>

// The level badge in the first column of the event list: a dot in the
// level's colour, "word#number", and the marked flag, which a click clears.
class EventGradeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventGradeWidget(QWidget *parent = nullptr);

    // Takes a copy; the marked mark follows the record's marked flag.
    void setEventInfo(const EventDBInfo &info);
    const EventDBInfo &eventInfo() const { return m_event; }
    bool hasEvent() const { return m_hasEvent; }
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    void setLevel(int level);
    int level() const { return m_level; }
    void setNumber(int number);
    int number() const { return m_number; }
    QRect flagRect() const { return m_flagRect; }

    // The word and colour of an event level; any value but 2 to 4 is notice.
    static QString levelWord(int level);
    static QColor levelColor(int level);
    QString badgeText() const;
    // The level's colour where it reads on the list's rows, else a darker
    // shade of it.
    static QColor textColor(int level);

    // Room for the dot, the text centred between it and the flag.
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    EventDBInfo m_event;
    bool m_hasEvent = false;
    int m_number = 0;
    int m_level = 0;
    bool m_marked = false;
    bool m_clickArmed = false;
    // No click can hit it before the first resize.
    QRect m_flagRect = QRect(0, 0, -1, -1);
};
