#pragma once

#include <QTableWidget>

struct KpxPersonInfo;
class ZHeaderView;

// The persons of one page of the gate person page, one row each keyed by the
// person id: a numbered tick box, name, IC number, the number of faces the
// terminal holds, and Delete, Modify and Config.
class GatePersonTable : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kFaceCapacity = 4;

    explicit GatePersonTable(QWidget *parent = nullptr);
    ~GatePersonTable() override;

    void clearTable();
    // A row that already has this person is replaced in place.
    void addPersonRow(int deviceId, int position, const KpxPersonInfo *person);
    void getCheckedKeys(QStringList *out) const;
    // Remembers the row it selected; nothing changes when no row has the key.
    void selectRowByKey(const QString &key);
    int currentRow() const { return m_currentRow; }
    QString keyOf(int row) const;
    ZHeaderView *header() const { return m_header; }

signals:
    void signalDeletePerson(QString str);
    void signalModifyPerson(QString str);
    void signalConfigPerson(QString str);

public slots:
    void slotBtnClickedDelete(QString str);
    void slotBtnClickedModify(QString str);
    void slotBtnClickedConfig(QString str);
    void slotItemChecked(int index, bool checked);
    void slotSelectAllItem(Qt::CheckState state, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowOfKey(const QString &key) const;

    ZHeaderView *m_header;
    int m_currentRow = -1;
};
