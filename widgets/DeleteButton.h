#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The per-row add or delete button of the route and channel tables. In
// delete mode a click reports the row id; otherwise it asks to add.
class DeleteButton : public QWidget
{
    Q_OBJECT
public:
    explicit DeleteButton(QWidget *parent = nullptr);

    void setDeleteMode(bool on);
    bool deleteMode() const { return m_deleteMode; }
    void setId(int id);
    int id() const { return m_id; }
    // Hover and pressed looks are path + "_hover".
    void setIconPath(const QString &path);
    // An empty text also hides the label.
    void setLabelText(const QString &text);
    QPushButton *button() const { return m_button; }
    QLabel *label() const { return m_label; }

signals:
    void delBindData(int id);
    void addClicked();

public slots:
    void del_buttonClicked();

private:
    QPushButton *m_button;
    QLabel *m_label;
    QHBoxLayout *m_layout;
    bool m_deleteMode = true;
    int m_id = 0;
};
