/*
 * Declares a name prompt whose result arrives only through signalName, as the window is deleted
 * once closed; the widgets returned by the accessors go with it.
 */
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The small pop-up that asks for a group name.
class Popwindow : public QWidget
{
    Q_OBJECT
public:
    explicit Popwindow(QWidget *parent = nullptr);
    ~Popwindow() override;

    QLineEdit *nameEdit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalName(const QString &name);

public slots:
    void onSlotOk();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edit;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
