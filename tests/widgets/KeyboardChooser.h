#pragma once

#include "HeldKey.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

// Answers the real file chooser, as the client shows it, the way an operator
// does once it has the keyboard: the path typed into its file name field,
// then the key pressed there (and held: the test sends the key's repeats and
// release once the chooser is gone). A chooser that comes after the first is
// closed and counted.
class KeyboardChooser
{
public:
    KeyboardChooser(const QString &path, HeldKey &key)
    {
        QObject::connect(&m_watch, &QTimer::timeout, &m_watch, [this, path, &key] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!chooser || QApplication::activeWindow() != chooser)
                return;
            if (m_answered) {
                ++m_again;
                chooser->reject();
                return;
            }
            m_answered = true;
            QWidget *field = QApplication::focusWidget();
            if (!qobject_cast<QLineEdit *>(field)) {
                m_fault = QStringLiteral("the chooser's file name field had no keyboard");
                chooser->reject();
                return;
            }
            QTest::keyClicks(field, path);
            key.press();
        });
        m_watch.start(20);
    }

    // Empty once a chooser was answered.
    QString fault() const { return m_answered ? m_fault : QStringLiteral("no chooser came"); }
    // Choosers that came after the first.
    int again() const { return m_again; }

private:
    QTimer m_watch;
    bool m_answered = false;
    int m_again = 0;
    QString m_fault;
};
