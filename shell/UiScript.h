#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;

// Drives the real dialogs of the client from a file of steps, for the
// end-to-end test under a virtual display. Started only when the environment
// variable TAVREX_UI_SCRIPT names such a file; the steps type into and click
// the same widgets an operator would, so every check of the dialogs still runs.
//
// One step a line, read as the file grows:
//   wait <name>                until a visible widget has this object or class name
//   type <name> <text>         sets the text of a visible line edit
//   click <name>               clicks a visible button (object name or button text,
//                              its spaces written as "_");
//                              any other widget gets a left click at its centre
//   dblclick <name> <text>     double-clicks the item showing text in a visible
//                              item view (a tree, a list)
//   drag <name> <dx> <dy>      drags a visible widget with the left button
//   grab <name> <file>         saves what the display shows of a visible widget
//                              as a PNG file
//   where <name> [<text>]      once its window is on the display, reports the
//                              visible widget's place on the screen
//                              as "ui-script: at <name> <x> <y> <width> <height>
//                              window <id>" (the X window of its window), for a
//                              test that clicks it with the pointer or types into
//                              it; with a text, the open/close mark of the tree
//                              item showing it
//   expanded <name> <text>     until the tree item showing text is open
// A name "outer/inner" is a visible widget inside a visible widget named outer.
// Each finished step is reported on stderr as "ui-script: <verb> <name>".
class UiScript : public QObject
{
    Q_OBJECT
public:
    static void startWhenRequested();

    explicit UiScript(const QString &path, QObject *parent = nullptr);

private:
    void poll();
    bool runStep(const QString &step);
    static QWidget *findVisible(const QString &name);
    static QWidget *findVisibleIn(const QList<QWidget *> &widgets, const QString &name);

    QString m_path;
    int m_done = 0;
    QTimer m_timer;
};
