#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class BusyWidget;
class GatePersonTable;
class PageBar;
class QComboBox;
class QLineEdit;
class QPushButton;
struct KpxPersonInfo;

// The person page of the "Gate Manage" tab: the persons of one terminal read
// by "Search", filtered by name and IC number and shown a page at a time,
// with add, modify, time permissions, batch import and export, and delete.
// Every terminal call is made here on the GUI thread and blocks.
class GateManageRightWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPersonCapacity = 6000;
    enum SearchType { All = 0, ByCondition = 1 };
    enum Scope { CurrentPage = 0, SelectItems = 1, AllPersons = 2 };

    explicit GateManageRightWidget(QWidget *parent = nullptr);
    ~GateManageRightWidget() override;

    void setDeviceId(int deviceId);
    int deviceId() const { return m_deviceId; }
    void refreshPersons();
    void showPage(int page, bool force);
    // Keeps handling events for ms milliseconds, so the terminal can finish.
    void waitWithEvents(int ms);

    QComboBox *typeBox() const { return m_type; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *icEdit() const { return m_ic; }
    QPushButton *searchButton() const { return m_search; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *batchAddButton() const { return m_batchAdd; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *deleteButton() const { return m_delete; }
    QComboBox *scopeBox() const { return m_scope; }
    GatePersonTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_bar; }
    BusyWidget *busy() const { return m_busy; }
    int resultCount() const { return m_results.size(); }

    // Tests wait without the clock: the waiter is called instead.
    using Waiter = std::function<void(int ms)>;
    static Waiter setWaiter(Waiter waiter);

public slots:
    void slotSearchTypeChanged();
    void slotSearchClicked();
    void slotResetClicked();
    void slotExportClicked();
    void slotBatchAddClicked();
    void slotAddClicked();
    void slotDelClicked();
    void slotDeletePerson(QString str);
    void slotModifyPerson(QString str);
    void slotConfigPermission(QString str);
    void slotNameFilter(QString);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Search, telling a terminal that does not answer or not.
    void searchPersons(bool tellFailure);
    bool deviceChosen();
    bool mayWrite();
    void deleteMany(const QStringList &ids);
    void reloadAt(int page);
    QList<const KpxPersonInfo *> pageRecords() const;
    KpxPersonInfo *bufferRecord(const QString &personId) const;

    int m_deviceId = 0;
    std::unique_ptr<KpxPersonInfo[]> m_persons;
    int m_personCount = 0;
    QList<const KpxPersonInfo *> m_results;

    QComboBox *m_type;
    QLineEdit *m_name;
    QLineEdit *m_ic;
    QPushButton *m_search;
    QPushButton *m_reset;
    QPushButton *m_batchAdd;
    QPushButton *m_add;
    GatePersonTable *m_table;
    PageBar *m_bar;
    QPushButton *m_export;
    QPushButton *m_delete;
    QComboBox *m_scope;
    BusyWidget *m_busy;
};
