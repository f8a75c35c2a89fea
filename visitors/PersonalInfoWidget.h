/*
 * Declares a card that copies a guest's data into its widgets and keeps no pointer to the record.
 */
#pragma once

#include <QFont>
#include <QWidget>

struct PersonDBInfo;
class QGridLayout;
class QLabel;
class QTextEdit;

// The matched guest's card: name, sex, credential kind, company and memo.
class PersonalInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PersonalInfoWidget(QWidget *parent = nullptr);

    void clearInfo();
    void setPersonInfo(const PersonDBInfo *person);
    void setMemo(const QString &text);

    // These getters return the text on display, so sex and credential kind come back as translated
    // words rather than the record's numbers.
    QString nameText() const;
    QString sexText() const;
    QString typeText() const;
    QString companyText() const;
    QString memoText() const;

private:
    QFont m_font;
    QLabel *m_name;
    QLabel *m_sex;
    QLabel *m_type;
    QLabel *m_company;
    QTextEdit *m_memo;
    QGridLayout *m_grid;
};
