#pragma once

#include "ShadowPop.h"

#include <QPoint>

class CSearchTree;
class ChannelTableManageWidget;
class QLineEdit;
class QPushButton;

// The group editor: a name and the group's channels, dragged in from a tree
// of encoders and face-match boxes. Mode 1 adds a group, mode 2 changes one.
// It lives hidden between uses and returns to rest after OK or Cancel.
class GroupSetWidget : public ShadowPop
{
    Q_OBJECT
public:
    enum Mode { AddMode = 1, ModifyMode = 2 };

    explicit GroupSetWidget(QWidget *parent = nullptr);

    // Resets the editor, then prepares it for the group.
    void setMode(int mode, int groupId);
    int mode() const { return m_mode; }
    int groupId() const { return m_groupId; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void okSlot();
    void cancelSlot();

private:
    void reset();
    void hideAndReset();

    int m_mode = AddMode;
    int m_groupId = 0;
    QLineEdit *m_nameEdit;
    CSearchTree *m_sourceTree;
    ChannelTableManageWidget *m_table;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
