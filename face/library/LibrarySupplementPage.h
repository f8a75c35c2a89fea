#pragma once

#include "KORNET_FACE_PERSON.h"
#include "KeyboardKeeper.h"
#include "OutsidePicture.h"
#include "ShadowPop.h"

#include <QMap>

class CPicLabel;
class MyPushButton;
class OutsidePictureLoader;
class QComboBox;
class QLineEdit;

// Adds a face captured by a face-match box to a person already registered in
// one of the box's libraries, at a face position the operator picks: the
// face there is deleted on the box first, then the captured picture goes up.
class LibrarySupplementPage : public ShadowPop
{
    Q_OBJECT
public:
    static constexpr int kPositions = 3;
    static constexpr int kLibraryCapacity = 64;
    static constexpr int kPersonCapacity = 30720;

    explicit LibrarySupplementPage(QWidget *parent = nullptr);
    ~LibrarySupplementPage() override;

    // First call; false means the dialog is not to be shown.
    bool loadLibraries(int deviceId);
    void setCapturePicture(const QString &path);

    int chosenPosition() const { return m_chosen; }
    // After OK the captured picture is read on a picture worker; the dialog
    // waits for it with only Cancel to be used.
    bool isReadingPicture() const;

public slots:
    void slotLibIndexChanged(int index);
    void slotPersonIndexChanged(int index);
    void slotPiclableClick(const QString &position);
    void slotOK(bool checked = false);
    void slotCancel(bool checked = false);

private:
    KORNET_FACE_PERSON *currentPerson();
    void showEmptyPerson();
    void setReading(bool reading);
    void captureRead(const QString &path, OutsidePicture::Check check, const QImage &image, const QByteArray &jpeg);

    int m_deviceId = 0;
    QString m_capturePath;
    QString m_positionPaths[kPositions];
    QMap<QString, QMap<QString, KORNET_FACE_PERSON>> m_persons;
    int m_chosen = -1;

    QComboBox *m_library;
    QComboBox *m_person;
    QLineEdit *m_sex;
    QLineEdit *m_age;
    QLineEdit *m_idType;
    QLineEdit *m_idNumber;
    CPicLabel *m_positions[kPositions];
    CPicLabel *m_capture;
    MyPushButton *m_ok;
    MyPushButton *m_cancel;
    OutsidePictureLoader *m_reader;
    KeyboardKeeper m_keyboard{this};
};
