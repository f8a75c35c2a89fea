#pragma once

#include <qwt_plot_picker.h>

class QWidget;

// Shows the name and value of the bar under the mouse pointer.
class HistDistroPicker : public QwtPlotPicker
{
    Q_OBJECT
public:
    explicit HistDistroPicker(QWidget *canvas);
    ~HistDistroPicker() override;

    QwtText trackerText(const QPoint &pos) const override;

    // The bar whose column of the canvas covers x, or -1 in a gap between
    // bars (or with no bars).
    static int barAt(int x, int canvasWidth, int barCount, int spacing);
};
