/*
 * Builds a read-only form from the values passed in; nothing is kept in members, and the Close
 * button ends exec through accept.
 */
#include "DornConfigDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DornConfigDialog::DornConfigDialog(const QString &address, int port, const QString &user,
                                   QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Device configuration"));
    setModal(true);
    setMinimumWidth(320);

    // Has no parent until addLayout below puts it into the main layout, which then owns it; the
    // labels belong to the dialog from the start.
    auto *form = new QFormLayout;
    form->addRow(tr("Address:"), new QLabel(address, this));
    form->addRow(tr("Port:"), new QLabel(QString::number(port), this));
    form->addRow(tr("User:"), new QLabel(user, this));

    auto *note = new QLabel(tr("This is the simulated configuration of the device."), this);
    note->setWordWrap(true);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(close, 0, Qt::AlignRight);
}
