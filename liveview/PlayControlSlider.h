#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SliderClick;

// The play progress under the video grid: a thin slider with the play time
// on its left and the total time on its right. Only dragging reports a value.
class PlayControlSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PlayControlSlider(QWidget *parent = nullptr);

    void setRange(int min, int max);
    void setValue(int value);
    int value() const;
    void setCurrentTimeText(const QString &text);
    void setEndTimeText(const QString &text);
    QString currentTimeText() const;
    QString endTimeText() const;
    SliderClick *slider() const { return m_slider; }

signals:
    void sliderMoved(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onSlotSliderClick();

private:
    QVBoxLayout *m_outer;
    QHBoxLayout *m_inner;
    QLabel *m_currentTime;
    QLabel *m_endTime;
    SliderClick *m_slider;
};
