#pragma once

#include "DropShadowWidget.h"

class PushButton;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SlaveTable;
class ZTabTitle;

// The sub-station page: the list of sub-stations with their login state,
// and Add and Delete. It runs docked in the main window's page stack or as a
// window of its own; the main window decides and calls the two mode
// operations.
class SlaveUi : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit SlaveUi(QWidget *parent = nullptr);
    ~SlaveUi() override;

    bool isDragout() const { return m_dragout; }
    bool isMaximized() const { return m_maximized; }
    void enterDragoutMode();
    void leaveDragoutMode();

    SlaveTable *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    PushButton *closeButton() const { return m_close; }
    PushButton *maxButton() const { return m_max; }
    PushButton *returnButton() const { return m_return; }

signals:
    void closeWindow();
    void returnToWidget();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool isDefault);
    void onAddClicked();
    // Deletes the ticked sub-stations after asking.
    void onDeleteClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void resetMaxButton();

    bool m_maximized = false;
    bool m_dragout = false;
    PushButton *m_close;
    PushButton *m_max;
    PushButton *m_return;
    QLabel *m_icon;
    QLabel *m_title;
    ZTabTitle *m_tabs;
    SlaveTable *m_table;
    QPushButton *m_add;
    QPushButton *m_delete;
    QVBoxLayout *m_layout;
};
