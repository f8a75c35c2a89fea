#pragma once

#include <QTableWidget>

class SlaveDraft;
class ZHeaderView;

// The sub-stations, one row each: a selection box, name, address, login
// state, remark, and Delete and Modify. Rebuilt from the manager after every
// wizard; between rebuilds only the state column follows the manager.
class SlaveTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { SelectColumn, NameColumn, IpColumn, StateColumn, RemarkColumn, OperateColumn };

    explicit SlaveTable(QWidget *parent = nullptr);
    ~SlaveTable() override;

    // The text of a login state; an empty text for one the list does not show.
    static QString stateText(int state);
    ZHeaderView *checkHeader() const { return m_header; }
    // The IDs of the ticked rows, in row order.
    QList<int> checkedIds() const;

signals:
    // The wizard ended with Done (the list has been rebuilt).
    void slaveSaved();

public slots:
    void refresh();
    void onSlaveInfo(int deviceid, int info);
    void onModifyClicked(int id);
    // Deletes one sub-station after asking.
    void onDeleteClicked(int id);
    // Deletes one sub-station (the caller asked).
    void removeSlave(int id);
    // Adds or modifies through the wizard, which edits its own copy of the draft.
    void openWizard(const SlaveDraft &draft);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onHeaderChecked(Qt::CheckState state, int column);
    void onRowChecked();
    int rowOf(int id) const;

    ZHeaderView *m_header;
};
