#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The frameless name dialog of "Save Viewer": proposes a name and on "Save"
// hands the typed name back (the receiver checks it). It is deleted when it
// closes, after either button.
class AddViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddViewWidget(QWidget *parent = nullptr);

    void setViewName(const QString &name);
    QString viewName() const;
    void focusNameEdit();
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QPushButton *saveButton() const { return m_saveBtn; }
    QPushButton *cancelButton() const { return m_cancelBtn; }

signals:
    void addNewPlanViewSignal(QString name);

public slots:
    void saveViewSlot();
    void cancelSlot();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pressX = 0;
    int m_pressY = 0;
    int m_pressGlobalX = 0;
    int m_pressGlobalY = 0;
    bool m_moving = false;
    QLabel *m_label;
    QLineEdit *m_nameEdit;
    QPushButton *m_saveBtn;
    QPushButton *m_cancelBtn;
};
