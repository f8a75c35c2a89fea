#pragma once

#include "KORNET_FACE_PERSON.h"
#include "KeyboardKeeper.h"
#include "OutsidePicture.h"
#include "ShadowPop.h"

class ClickedLabel;
class MyPushButton;
class OutsidePictureLoader;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Adds a person to a face library of a face-match box, or changes one, and
// registers up to three face pictures of it. Every change goes to the box at
// once; the dialog's result tells the caller whether anything changed there.
class AddPersonPage : public ShadowPop
{
    Q_OBJECT
public:
    enum Mode { AddFromPersonPage = 0, ModifyPerson = 1, AddFromRealtime = 2 };
    static constexpr int kPictureSlots = 3;
    static constexpr int kLibraryCapacity = 64;
    static constexpr int kLibraryWait = 3500;

    AddPersonPage(int deviceId, int mode, QWidget *parent = nullptr);
    ~AddPersonPage() override;

    // Called once before exec(): 0, or -1 after its message when the box
    // lists no library.
    int setPersonInfo(KORNET_FACE_PERSON person, QString picturePath);
    KORNET_FACE_PERSON getPersonInfo() const { return m_person; }
    bool isChanged() const { return m_changed; }
    // A picture is read on a picture worker (a chosen one, or the first
    // one again after OK); meanwhile nothing but Cancel can be used.
    bool isReadingPicture() const;

public slots:
    void slotOK(bool checked = false);
    void slotCancel(bool checked = false);
    void slotPiclableClick(ClickedLabel *label);
    void slotPiclableClose(ClickedLabel *label);

private:
    int slotIndex(ClickedLabel *label) const;
    void writeFields(bool trimName);
    bool addPerson();
    bool uploadPicture(int slot, const QByteArray &bytes);
    void okPictureRead(const QString &path, OutsidePicture::Check check, const QImage &image, const QByteArray &bytes);
    void followPictureReads();
    // The registered face of slot i again, fetched when missing.
    void showRegisteredFace(int slot);

    int m_deviceId;
    int m_mode;
    KORNET_FACE_PERSON m_person;
    bool m_changed = false;
    // What each picture slot showed before the operator chose a new file.
    QString m_shown[kPictureSlots];

    QComboBox *m_library;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QLineEdit *m_age;
    QComboBox *m_idType;
    QLineEdit *m_idNumber;
    QPlainTextEdit *m_address;
    QPlainTextEdit *m_remark;
    ClickedLabel *m_pictures[kPictureSlots];
    MyPushButton *m_ok;
    MyPushButton *m_cancel;
    OutsidePictureLoader *m_okReader;
    KeyboardKeeper m_keyboard{this};
};
