#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The dialog that changes a cruise point's dwell time. It writes the store
// itself and then reports saveData().
class ModifyCruisePoint : public QWidget
{
    Q_OBJECT
public:
    explicit ModifyCruisePoint(QWidget *parent = nullptr);

    void setPoint(int pointId, const QString &name, int seconds);
    int time() const;
    int pointId() const { return m_pointId; }
    QLineEdit *nameField() const { return m_name; }
    QSpinBox *timeBox() const { return m_time; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void saveData();

public slots:
    void saveSlot();
    void cancelSlot();
    void spinValuedChangedSlot(const QString &text);

private:
    QLineEdit *m_name;
    QSpinBox *m_time;
    QLabel *m_nameLabel;
    QLabel *m_timeLabel;
    QPushButton *m_save;
    QPushButton *m_cancel;
    int m_pointId = 0;
};
