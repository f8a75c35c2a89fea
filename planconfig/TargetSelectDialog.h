#pragma once

#include "ShadowPop.h"

class QComboBox;
class QPushButton;

// Base of the two push dialogs: a frameless, application-modal dialog (opened
// without parent), deleted when it closes, kept for the channel it was opened for. It
// writes nothing until Save; Cancel asks first, the close button does not.
class TargetSelectDialog : public ShadowPop
{
    Q_OBJECT
public:
    TargetSelectDialog(const QString &title, const QSize &size, QWidget *parent);

    int channelKey() const { return m_key; }
    QComboBox *targetList() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void cancelSlot();

protected:
    static QPushButton *makeButton(const QString &text, QWidget *parent);

    int m_key = 0;
    QComboBox *m_list;
    QPushButton *m_add;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
