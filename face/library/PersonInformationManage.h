#pragma once

#include "KORNET_FACE_PERSON.h"

#include <QWidget>

#include <memory>

class PageBar;
class MyPushButton;
class PersonInfoTable;
class QComboBox;
class QLabel;
class QLineEdit;
struct KORNET_FACE_LIBRARY;

// "PersonInfor Manage": searches the persons of one library of the chosen
// face-match box, keeps the whole result and shows it a page at a time;
// adds, modifies, deletes and batch-adds persons. Every change is followed
// by a new search.
class PersonInformationManage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCapacity = 30720;

    explicit PersonInformationManage(QWidget *parent = nullptr);
    ~PersonInformationManage() override;

    void setDeviceLibraries(int deviceId, const KORNET_FACE_LIBRARY *records, int count);

    int deviceId() const { return m_deviceId; }
    int resultCount() const { return m_count; }
    int pictureCount() const { return m_pictures; }
    bool totalsShown() const;
    PersonInfoTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_bar; }
    QComboBox *libraryBox() const { return m_library; }

signals:
    void signalJumpPage();

public slots:
    void slotLibIndexChanged(int index);
    void slotBtnClickedSearch();
    void slotBtnClickedReset();
    void slotBtnClickedAdd();
    void slotBtnClickedDel();
    void slotBtnClickedBatchAdd();
    void slotDeletePerson(QString id);
    void slotModifyPerson(QString id);
    void onClickedChangePage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Lists the persons of the chosen library, as Search does, once the
    // page shows: a chosen library is never shown as "No Records".
    void listChosenLibrary();
    // False after its message (and for a missing library the jump to the
    // library list) when no device or no library is chosen.
    bool libraryChosen(const QString &noDeviceText, QString *libId);
    void showTotals(bool shown);
    void buildPage(int first, int last);

    int m_deviceId = 0;
    // The chosen library's persons were asked for since it was chosen.
    bool m_listed = false;
    std::unique_ptr<KORNET_FACE_PERSON[]> m_results;
    int m_count = 0;
    int m_pictures = 0;

    QComboBox *m_library;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QLineEdit *m_ageFrom;
    QLineEdit *m_ageTo;
    QComboBox *m_idType;
    QLineEdit *m_idNumber;
    MyPushButton *m_search;
    MyPushButton *m_reset;
    MyPushButton *m_batchAdd;
    MyPushButton *m_add;
    MyPushButton *m_delete;
    QWidget *m_totals;
    QLineEdit *m_personTotal;
    QLineEdit *m_pictureTotal;
    PersonInfoTable *m_table;
    PageBar *m_bar;
};
