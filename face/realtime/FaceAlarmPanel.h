#pragma once

#include "FaceAlarmEntry.h"

#include <QList>
#include <QWidget>

class Label;
class QBoxLayout;
class QCheckBox;
class QScrollArea;
class QScrollBar;
class QTimer;

// A panel of the real-time face page: a header with a "Pause Receive" box
// over a frameless scroll area whose inner widget lines up the panel's
// entries before a closing stretch. What arrives while the box is ticked is
// dropped. Entries are built from a queue in slices of the event loop, so
// that a burst of alarms never holds the window still; of a burst longer
// than the panel holds only the newest are built, which is what it would show.
class FaceAlarmPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSliceMs = 8;

    // A vertical panel stacks its entries and scrolls up and down.
    FaceAlarmPanel(const QString &title, bool vertical, int capacity, QWidget *parent);
    ~FaceAlarmPanel() override;

    // Builds every queued entry now.
    void flushPending();
    int pendingCount() const { return m_pending.size(); }
    QCheckBox *pauseBox() const { return m_pause; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void enqueue(const FaceAlarmEntry &alarm);
    virtual void build(const FaceAlarmEntry &alarm) = 0;
    QWidget *inner() const { return m_inner; }
    QBoxLayout *innerLayout() const { return m_innerLayout; }
    QScrollBar *scrollBar() const;

private:
    void buildSlice();

    bool m_vertical;
    int m_capacity;
    Label *m_header;
    QCheckBox *m_pause;
    QScrollArea *m_scroll;
    QWidget *m_inner;
    QBoxLayout *m_innerLayout;
    QList<FaceAlarmEntry> m_pending;
    QTimer *m_build;
};
