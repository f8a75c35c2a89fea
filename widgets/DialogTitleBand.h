#pragma once

#include <QLabel>

// A frameless dialog has no title bar to show its title: the band shows the
// window title at the top of the dialog's box layout (or in the top margin of
// another layout, or at its top left without one) and follows later changes
// of the title.
class DialogTitleBand : public QLabel
{
    Q_OBJECT
public:
    // The dialog's band, made on the first call.
    static DialogTitleBand *addTo(QWidget *dialog);

private:
    explicit DialogTitleBand(QWidget *dialog);
};
