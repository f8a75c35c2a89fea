#pragma once

#include <QFont>
#include <QWidget>

class PlanViewIconWidget;
struct WndSplit;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One card of the plan-view page: the name, a miniature of the split, the
// Enabled box and the modify and delete buttons. setWindowNumber(-1) turns it
// into the "add" card, which only shows the placeholder and reports clicks.
class PlanViewIcon : public QWidget
{
    Q_OBJECT
public:
    PlanViewIcon(QWidget *parent, int planviewId, const QString &name);

    void setPlanViewId(int planviewId) { m_planviewId = planviewId; }
    int planViewId() const { return m_planviewId; }
    void setName(const QString &name);
    QString name() const { return m_name; }
    void setWindowNumber(int count);
    void setCustomSplit(int cuspid);
    void setCustomSplit(int cuspid, const WndSplit &split);
    void setEnableState(bool enabled);
    bool isAddCard() const { return m_addCard == 1; }
    // Without the right to change plan views the card only shows them.
    void setWritable(bool writable);

    QLabel *nameLabel() const { return m_nameLabel; }
    PlanViewIconWidget *miniature() const { return m_miniature; }
    QCheckBox *enableBox() const { return m_enableBox; }
    QPushButton *modifyButton() const { return m_modifyButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }

signals:
    void modifyPlanView(int planviewId);
    void delPlanView(int planviewId);
    void clicked();
    void planviewCheckStateSignal(int planviewId, int state);

public slots:
    void modifySlot();
    // Asks first; only Yes deletes.
    void delSlot();
    void stateChangedSlot(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void makeAddCard();

    int m_addCard = 0;
    bool m_settingState = false;
    int m_planviewId;
    QString m_name;
    QFont m_font;
    QVBoxLayout *m_layout;
    QLabel *m_nameLabel;
    PlanViewIconWidget *m_miniature;
    QCheckBox *m_enableBox;
    QPushButton *m_modifyButton;
    QPushButton *m_deleteButton;
};
