#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class RightTree;
class ShadowMargin;
struct SlaveUserDBInfo;

// The small window that edits one sub-station user: name, password, the
// (read-only) menu rights and a remark. It writes the record it is bound to
// on "Save" and closes; "Cancel" writes nothing.
class SlaveSetAddUserWidget : public QWidget
{
    Q_OBJECT
public:
    // The longest user name the sub-station's user block holds with its NUL.
    static constexpr int kMaxNameBytes = 15;

    explicit SlaveSetAddUserWidget(QWidget *parent = nullptr);
    ~SlaveSetAddUserWidget() override;

    // Binds the record, which must outlive the window, and shows its data.
    // The password is never shown: left empty, a stored one is kept.
    void setUser(SlaveUserDBInfo &user);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *remarkEdit() const { return m_remark; }
    RightTree *rightTree() const { return m_rights; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalSave();

public slots:
    void onSaveClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SlaveUserDBInfo *m_user = nullptr;
    QLineEdit *m_name;
    QLineEdit *m_password;
    RightTree *m_rights;
    QLineEdit *m_remark;
    QPushButton *m_save;
    QPushButton *m_cancel;
    ShadowMargin *m_margin = nullptr;
};
