#pragma once

#include <QDialog>

// The simulated configuration dialog of a device: what it was opened for and a
// Close button. It never shows the password.
class DornConfigDialog : public QDialog
{
    Q_OBJECT
public:
    DornConfigDialog(const QString &address, int port, const QString &user, QWidget *parent);
};
