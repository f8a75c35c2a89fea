#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class SelectTimeWidget;

// One row of the subscription dialog: an alarm type (or a whole category)
// and the weekly times at which it is accepted.
class SingleParameter : public QWidget
{
    Q_OBJECT
public:
    explicit SingleParameter(QWidget *parent = nullptr);

    // The category index that shows a stored code: 0 none, 1 general, 2 face,
    // 3 ATM, 4 Mako, 5 QRM, 6 LVT, 7 video quality.
    static int categoryIndexOf(int code);

    int rowId() const { return m_rowId; }
    void setRowId(int id) { m_rowId = id; }
    void setNumber(int number);
    QString number() const;
    void setAddVisible(bool visible);

    void setAlarmType(int code);
    // The code of the chosen type entry (-1 for "Please select").
    int alarmType() const;
    void setAlarmInputMode();
    int mode() const { return m_mode; }

    QByteArray schedule() const { return m_schedule; }
    void setSchedule(const QByteArray &schedule);

    QComboBox *categoryBox() const { return m_category; }
    QComboBox *typeBox() const { return m_type; }
    QPushButton *setButton() const { return m_set; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *addButton() const { return m_add; }
    // The weekly time editor opened last, while it exists.
    SelectTimeWidget *timeEditor() const;

signals:
    void signalAdd();
    void signalDelete(int rowId);

public slots:
    void setWeekTime(const QByteArray &dayFlags, const QByteArray &day);

private:
    void fillTypes(int categoryIndex);
    void selectCategory(int categoryIndex);
    void openTimeEditor();
    void deleteClicked();

    int m_rowId = -1;
    int m_mode = 0;
    QByteArray m_schedule;
    QLabel *m_number;
    QComboBox *m_category;
    QComboBox *m_type;
    QPushButton *m_set;
    QPushButton *m_delete;
    QPushButton *m_add;
    QPointer<SelectTimeWidget> m_editor;
};
