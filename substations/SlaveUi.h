#pragma once

#include "DetachablePage.h"

class QPushButton;
class QVBoxLayout;
class SlaveTable;
class ZTabTitle;

// The sub-station page: the list of sub-stations with their login state,
// and Add and Delete. It runs docked in the main window's page stack or as a
// window of its own; the main window decides and calls the two mode
// operations.
class SlaveUi : public DetachablePage
{
    Q_OBJECT
public:
    explicit SlaveUi(QWidget *parent = nullptr);
    ~SlaveUi() override;

    bool isMaximized() const { return isFullScreenShown(); }

    SlaveTable *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }

public slots:
    void onAddClicked();
    // Deletes the ticked sub-stations after asking.
    void onDeleteClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTabTitle *m_tabs;
    SlaveTable *m_table;
    QPushButton *m_add;
    QPushButton *m_delete;
    QVBoxLayout *m_layout;
};
