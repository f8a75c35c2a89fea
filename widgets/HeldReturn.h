#pragma once

#include <QObject>
#include <QPointer>

class QApplication;
class QKeyEvent;
class QWidget;

// Return or Enter held down belongs to the window it went down in. The X
// server repeats a held key as pairs of a release and a press that carry one
// time stamp; once the first press had closed a file chooser, a message box
// or a drop-down list, the repeats reached the window beneath it: the
// dialog's main action ran (Add Person saved and closed while its photo was
// being chosen), a focused button was pressed again (its chooser came back).
// A box the press opened was closed by the repeats before it could be read.
// Repeats that reach another window than their first press are dropped.
// Installed once on the application.
class HeldReturn : public QObject
{
    Q_OBJECT
public:
    static void install(QApplication *app);
    // A press of Return or Enter that repeats one held down, in whichever
    // window it lands.
    static bool isRepeat(const QKeyEvent *press);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool repeats(const QKeyEvent *press) const;

    // Where the held key went down; null when it went down in none of the
    // program's windows.
    QPointer<QWidget> m_window;
    int m_releasedKey = 0;
    // 0 when the event had no time stamp (a key sent by the program itself).
    ulong m_releaseStamp = 0;
};
