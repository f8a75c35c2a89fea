#pragma once

#include "FerolaSDK.h"
#include "KeyboardKeeper.h"
#include "ShadowPop.h"

#include <QMap>
#include <QPoint>

class ClickedLabel;
class DeviceTree;
class QLineEdit;
class QPushButton;

// Adds a person with up to three face pictures to the ticked gate terminals,
// or edits a person of one terminal. The dialog writes to the terminals
// itself and closes with 1 once they hold what it shows. A terminal that
// refuses leaves the dialog open with its input; OK again goes on from what
// the terminals already hold, so nothing is created twice.
class AddPersonWidget : public ShadowPop
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2 };
    static constexpr int kSlots = 3;

    AddPersonWidget(int mode, QWidget *parent = nullptr);
    ~AddPersonWidget() override;

    void setPersonInfo(int deviceId, KpxPersonInfo person);
    KpxPersonInfo getPersonInfo() const { return m_person; }

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *icEdit() const { return m_ic; }
    ClickedLabel *pictureSlot(int i) const { return m_slots[i]; }
    DeviceTree *tree() const { return m_tree; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // A slot reads its picture on a picture worker; meanwhile nothing but
    // Cancel can be used.
    bool isReadingPicture() const;

public slots:
    void slotOK(bool checked = false);
    void slotCancel(bool checked = false);
    void slotNameFilter(QString text);
    // A character the name does not take was typed or pasted: the field
    // said nothing and "Big Photo" became "BigPhoto". Tells the rule at the
    // field.
    void tellNameRule();

private:
    // What one terminal already holds of the person being added.
    struct Written
    {
        QByteArray personId;
        QString name;
        QString icNumber;
        QMap<QString, QString> faces; // picture path -> face id
    };

    // A picture of a slot: its file, and what goes to the terminals.
    struct Chosen
    {
        QString path;
        QByteArray jpeg;
    };

    void fillRecord(KpxPersonInfo *person) const;
    QList<Chosen> chosenPictures() const;
    // While a slot reads its picture, nothing but Cancel can be used.
    void followPictureReads();
    bool addTo(int deviceId, KpxPersonInfo *carried);
    bool saveEdit();

    int m_mode;
    int m_deviceId = 0;
    KpxPersonInfo m_person;
    QLineEdit *m_name;
    QLineEdit *m_ic;
    ClickedLabel *m_slots[kSlots];
    QString m_storedPath[kSlots];
    QString m_storedFaceId[kSlots];
    DeviceTree *m_tree = nullptr;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QMap<int, Written> m_written;
    bool m_changed = false;
    KeyboardKeeper m_keyboard{this};
};
