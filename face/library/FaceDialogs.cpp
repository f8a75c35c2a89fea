/*
 * Supplies a notice, a form label and a button row, so that the face dialogs look alike.
 */
#include "FaceDialogs.h"

#include "MyPushButton.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>

namespace FaceDialogs {

void message(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

QLabel *formLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QBoxLayout *buttonRow(MyPushButton *ok, MyPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    // The stretch takes the spare width and pushes the buttons right. The row has no parent until
    // the caller adds it to a layout.
    row->addStretch();
    ok->setFixedSize(80, 23);
    cancel->setFixedSize(80, 23);
    row->addWidget(ok);
    row->addSpacing(20);
    row->addWidget(cancel);
    return row;
}

} // namespace FaceDialogs
