#pragma once

#include <QStaticText>
#include <QWidget>

class QLabel;
struct DecoderSourceEntry;
struct DecoderWndBindInfo;

// One tile of a decoder window grid: the source list of its decoder window
// and how many sources are bound.
class TvwallSingleWnd : public QWidget
{
    Q_OBJECT
public:
    explicit TvwallSingleWnd(QWidget *parent = nullptr);
    ~TvwallSingleWnd() override;

    // Adds the first source of a count-1 list; false when it was already
    // bound or the list is full.
    bool addSource(const DecoderWndBindInfo &one);
    // The same for one source of window number windowNo.
    bool addEntry(int windowNo, const DecoderSourceEntry &entry);
    // Replaces the whole source list.
    void setBind(const DecoderWndBindInfo &bind);
    // Zeroes the source list.
    void clearBind();
    DecoderWndBindInfo *bind() const { return m_bind; }
    void setText(const QString &text);
    QString text() const { return m_text; }
    void refreshText();
    bool isAlarmWindowShown() const;

signals:
    void signalDoubleClick(TvwallSingleWnd *tile);

public slots:
    void onSlotSetAsAlarmWindow(bool bShow);
    void onSlotSetAsAlarmWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_text;
    // The text laid out once; a grid of 64 tiles repaints it often.
    QStaticText m_shownText;
    QLabel *m_alarmFlag;
    DecoderWndBindInfo *m_bind;
    // How many of the list's first slots were ever written since it was
    // last zeroed.
    int m_usedSlots = 0;
};
