#pragma once

#include <QWidget>

class DisarmSetWidget;
class EnableRatingLabel;
class QCheckBox;
class QComboBox;
class QPushButton;

// The last step of the event-plan wizard: the plan's level, whether it is
// enabled, and its week schedule. "Confirm" writes them into the plan being
// edited and reports finish(); the wizard stores the plan.
class EnableRatingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EnableRatingWidget(QWidget *parent = nullptr);

    QComboBox *levelBox() const { return m_level; }
    QCheckBox *enableBox() const { return m_enable; }
    DisarmSetWidget *weekEditor() const { return m_week; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *confirmButton() const { return m_confirm; }

signals:
    void cancel();
    void preStep();
    void finish();

public slots:
    void cancelSlot();
    void preStepSlot();
    void finishSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QComboBox *m_level;
    QCheckBox *m_enable;
    QList<EnableRatingLabel *> m_chips;
    DisarmSetWidget *m_week;
    QPushButton *m_cancel;
    QPushButton *m_previous;
    QPushButton *m_confirm;
};
