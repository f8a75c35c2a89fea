#pragma once

#include <QObject>

class QApplication;

// Every label of the program, tool tips included, shows its text as plain
// text: names and texts come from devices and stores, and as rich text a
// device named "<img src=...>" would load a local picture. No label of the
// client is meant to show rich text. Installed once on the application.
class PlainTextLabels : public QObject
{
    Q_OBJECT
public:
    static void install(QApplication *app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
