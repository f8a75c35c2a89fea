#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// A text and a 16 x 16 picture button side by side, centred in a table cell.
class OperateButton : public QWidget
{
    Q_OBJECT
public:
    explicit OperateButton(const QString &text, QWidget *parent = nullptr);
    ~OperateButton() override;

    // The picture path; its hover and pressed looks are path + "_hover" and path + "_press".
    void setImage(const QString &path);

signals:
    void clicked();

public slots:
    void button_clicked();

protected:
    // The text is part of the button: a click on it is a click.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QLabel *m_label;
    QPushButton *m_button;
};
