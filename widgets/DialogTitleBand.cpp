/*
 * Gives a dialog one title label that follows its window title; a dialog's layout has to be set
 * before addTo, which picks the label's place from it once.
 */
#include "DialogTitleBand.h"

#include <QBoxLayout>

namespace {
const char kTitleName[] = "dialogTitleBand";
}

DialogTitleBand::DialogTitleBand(QWidget *dialog)
    : QLabel(dialog->windowTitle(), dialog)
{
    setObjectName(QLatin1String(kTitleName));
    // A title holding markup characters is shown literally.
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("QLabel#%1{color:#333333;font-weight:bold;border-bottom:1px solid #e9e9ea;"
                                 "padding-bottom:4px;}")
                      .arg(QLatin1String(kTitleName)));
    connect(dialog, &QWidget::windowTitleChanged, this, &QLabel::setText);
}

DialogTitleBand *DialogTitleBand::addTo(QWidget *dialog)
{
    if (auto *existing = dialog->findChild<DialogTitleBand *>(QLatin1String(kTitleName), Qt::FindDirectChildrenOnly))
        return existing;
    auto *band = new DialogTitleBand(dialog);
    if (auto *column = qobject_cast<QBoxLayout *>(dialog->layout())) {
        column->insertWidget(0, band);
    } else {
        // Above the dialog's own layout, in its top margin, where there is one.
        band->adjustSize();
        QPoint at(8, 4);
        if (const QLayout *layout = dialog->layout()) {
            const QMargins margins = layout->contentsMargins();
            // With margins of 11 left and 40 top, a 20-pixel band goes to (11, 10); a top margin
            // of 11 would give -4, so 4 is kept.
            at = QPoint(qMax(at.x(), margins.left()), qMax(at.y(), (margins.top() - band->height()) / 2));
        }
        band->move(at);
        // Connected after the constructor's setText, so it runs second and measures the new title.
        connect(dialog, &QWidget::windowTitleChanged, band, &QLabel::adjustSize);
    }
    return band;
}
