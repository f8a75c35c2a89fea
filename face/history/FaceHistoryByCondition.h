#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
struct KORNET_FACE_SEARCH_COND;

// Describes the person a face-match history search looks for by attributes.
class FaceHistoryByCondition : public QWidget
{
    Q_OBJECT
public:
    explicit FaceHistoryByCondition(QWidget *parent = nullptr);
    ~FaceHistoryByCondition() override;

    // Writes the form's fields into the zero-filled condition; the age
    // fields are corrected in place (an empty lower bound 0, an upper bound
    // below the lower one the lower + 20).
    void fillCondition(KORNET_FACE_SEARCH_COND *condition);
    void reset();

private:
    QLineEdit *m_name;
    QComboBox *m_sex;
    QLineEdit *m_ageFrom;
    QLineEdit *m_ageTo;
    QComboBox *m_idType;
    QLineEdit *m_idNumber;
    QComboBox *m_eyes;
    QComboBox *m_skin;
    QComboBox *m_mustache;
};
