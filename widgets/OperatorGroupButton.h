#pragma once

#include <QWidget>

class OperateButton;
class QHBoxLayout;

// The action cell of a table row: Delete, Modify and Config, each reporting
// the row's record id.
class OperatorGroupButton : public QWidget
{
    Q_OBJECT
public:
    explicit OperatorGroupButton(int id, QWidget *parent = nullptr);
    ~OperatorGroupButton() override;

    void setId(int id);
    int id() const { return m_id; }
    void hideDeleteButton();
    void hideModifyButton();
    void hideConfigButton();
    void setTextColor(const QString &colour);

signals:
    void deleteClicked(int id);
    void modifyClicked(int id);
    void operatordevice(int id);

public slots:
    void deleteSlot();
    void modifySlot();

private:
    void hideButton(OperateButton *button);

    QHBoxLayout *m_layout;
    OperateButton *m_deleteButton;
    OperateButton *m_modifyButton;
    OperateButton *m_configButton;
    int m_id;
};
