#pragma once

#include <QWidget>

class IrRegularButton;
class QLabel;
class Slider;
class StepSliderWidget;

// The top of the PTZ panel: eight direction buttons around the 3D-positioning
// button, the iris, focus and zoom rows, and the speed of the directions. A
// movement lasts while its button is held: the press sends the start, the
// release the stop (0 and 1, the command's stop flag).
class PtzBasicWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PtzBasicWidget(QWidget *parent = nullptr);

    void setChannel(int deviceId, int way);
    // The live page (1 to 4) whose PTZ speed the step slider sets; the page
    // takes the speed the slider shows from then on.
    void setPageIndex(int page);

    int deviceId() const { return m_devId; }
    int way() const { return m_way; }
    StepSliderWidget *stepSlider() const { return m_stepSlider; }
    Slider *irisRow() const { return m_irisRow; }
    Slider *focusRow() const { return m_focusRow; }
    Slider *zoomRow() const { return m_zoomRow; }

    // 3D positioning is one switch for every video window of every page.
    static bool isPtz3dOn();

signals:
    void signalPtz3dSit(bool on);
    // A move or lens command was not sent: the channel plays nowhere, or
    // there is none.
    void commandNotSent();

public slots:
    void lefttopSlot(int on);
    void topSlot(int on);
    void righttopSlot(int on);
    void leftSlot(int on);
    void rightSlot(int on);
    void leftdownSlot(int on);
    void downSlot(int on);
    void rightdownSlot(int on);
    void sitSlot(int on);
    void aperturePlusSlot(int on);
    void apertureSubSlot(int on);
    void zoomPlusSlot(int on);
    void zoomSubSlot(int on);
    void focusPlusSlot(int on);
    void focusSubSlot(int on);
    void valueChangedSlot(int value);

private:
    IrRegularButton *addPadButton(const QString &name, int x, int y);
    Slider *addLensRow(const QString &picture, const QString &tip);
    void move(int direction, int on);
    void lens(int operation, int part, int on);

    int m_devId = 0;
    int m_way = 0;
    int m_page = 0;
    QWidget *m_pad;
    Slider *m_irisRow = nullptr;
    Slider *m_focusRow = nullptr;
    Slider *m_zoomRow = nullptr;
    QLabel *m_stepLabel = nullptr;
    StepSliderWidget *m_stepSlider = nullptr;
};
