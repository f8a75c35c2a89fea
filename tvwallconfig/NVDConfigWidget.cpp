/*
 * Builds a small dialog with a caption and a Close button that accepts it, and keeps the id of the
 * master device it is given.
 */
#include "NVDConfigWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NVDConfigWidget::NVDConfigWidget(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Decoder nodes"), this));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void NVDConfigWidget::setMasterDevice(int deviceId)
{
    m_master = deviceId;
}
