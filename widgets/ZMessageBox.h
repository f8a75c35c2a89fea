#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The one message box of the client. Callers go through showMessage and
// compare its result with Ok, Yes or No (AND with DeleteLinked when offered).
class ZMessageBox : public QDialog
{
    Q_OBJECT
public:
    enum Button {
        Ok = 0x400,
        Yes = 0x4000,
        No = 0x10000,
        DeleteLinked = 0x10000000,
    };

    // Answers showMessage in place of the operator: gets the text, the
    // buttons and the title as given, returns the result.
    using Responder = std::function<int(const QString &text, int buttons, const QString &title)>;

    // Blocks until the box closes. Closing by Escape or by the timer gives Ok.
    // The box belongs to the window of the asking widget, so it stays in front
    // of that window; without one, to the window the operator works in.
    static int showMessage(const QString &text, int buttons, const QString &title = QString(),
                           int autoCloseMs = 0);
    static int showMessage(QWidget *asking, const QString &text, int buttons, const QString &title = QString(),
                           int autoCloseMs = 0);

    // Installs a responder (an empty one restores the box) and returns the previous one.
    static Responder setResponder(Responder responder);

    // The box showMessage runs, built but not shown; the caller owns it.
    static ZMessageBox *create(const QString &text, int buttons, const QString &title = QString(),
                               int autoCloseMs = 0, QWidget *parent = nullptr);
    // The window a box asked for by this widget belongs to: the widget's own
    // window, else the modal dialog or the active window; may be null.
    static QWidget *ownerWindow(QWidget *asking);

    // The value showMessage returns once the box has closed.
    int answer() const;

    void setTitle(const QString &title);
    void setText(const QString &text);

public slots:
    void onSlotTimeoutToCloseMeFunc();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ZMessageBox(QWidget *parent);
    void addButton(int value, const QString &text);

    int m_result = Ok;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttonRow;
    QLabel *m_title;
    QLabel *m_text;
    QCheckBox *m_checkBox;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragging = false;
};
