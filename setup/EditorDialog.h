#pragma once

#include <QDialog>
#include <QPixmap>

class QAbstractButton;
class QLabel;
class QPushButton;
class ReturnKey;
class ShadowMargin;

// Frame of the user and role editors: a frameless 535 x 412 dialog with a
// shadow, a title band, a close button at the top right, moved by dragging.
// Return in a field presses the main button an editor names, or nothing.
class EditorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EditorDialog(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    void setMainButton(QAbstractButton *button);

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QPushButton *m_closeButton;
    ShadowMargin *m_margin = nullptr;
    ReturnKey *m_returnKey;
};
