#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;

// A cell of the managed-node table: a label, and a line edit shown instead
// while the row is edited. Every change typed is written to the label, so
// the label always holds the value. A password cell shows its value masked.
class NVDEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NVDEditWidget(QWidget *parent = nullptr, bool password = false);

    void setText(const QString &text);
    // The value, never the mask.
    QString text() const { return m_value; }
    bool isEditing() const { return m_editing; }
    // Shows the line edit instead of the label, or the label again.
    void setEditing(bool editing);
    QLabel *label() const { return m_label; }
    QLineEdit *lineEdit() const { return m_edit; }

public slots:
    void onSlotChangedEdit(const QString &text);

private:
    void showValue(const QString &text);

    QHBoxLayout *m_layout;
    QLabel *m_label;
    QLineEdit *m_edit;
    bool m_password;
    bool m_editing = false;
    QString m_value;
};
