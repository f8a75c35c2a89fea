#pragma once

#include "KeyboardKeeper.h"
#include "MessageDispatcher.h"
#include "OrgDBInfo.h"
#include "OutsidePicture.h"
#include "PersonDBInfo.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

class OutsidePictureLoader;
class PushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class ReadingSign;
class ShadowMargin;
class ZMenu;

// The card that files one guest: his data, his organisation and a face
// picture with its feature. The picture comes from the next face-unknown
// alarm after "Take Pic", or from a file chosen by clicking the photo.
// Saving stores the guest, keeps his picture under "facedb" and hands his
// feature to the logic module.
class GuestEditWindow : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    explicit GuestEditWindow(QWidget *parent = nullptr);
    ~GuestEditWindow() override;

    void setBlackPerson(bool black);
    // Where the first organisation is made, told while none exists.
    static QString noOrganizationHint();
    // 0 when the form passed its checks (stored or not), -1 when one failed.
    int save(int keepOpen);
    void dispatch(void *notice) override;

    bool isCapturing() const { return m_capturing; }
    // A picture (an alarm's or a chosen file) is being read on a picture
    // worker; while a chosen one is read, only "X" can be used.
    bool isReadingPicture() const;
    bool hasFeature() const { return m_hasFeature; }
    const PersonDBInfo &person() const { return m_person; }
    // The picture the feature was taken from, as it is kept under "facedb".
    const QImage &capturedPicture() const { return m_capturedImage; }

    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *genderBox() const { return m_gender; }
    QPushButton *orgButton() const { return m_org; }
    ZMenu *orgMenu() const { return m_rootMenu; }
    QComboBox *credentialBox() const { return m_credential; }
    QLineEdit *numberEdit() const { return m_number; }
    QLineEdit *unitEdit() const { return m_unit; }
    QLabel *photoLabel() const { return m_photo; }
    ReadingSign *readingSign() const { return m_readingSign; }
    QPushButton *takePicButton() const { return m_takePic; }
    QPushButton *saveAndContinueButton() const { return m_saveAndContinue; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *closeButton() const { return m_close; }

signals:
    // A guest was stored; the lists that show guests read again.
    void guestSaved();

public slots:
    void onSlotTakePic();
    void onSlotSaveAndContinue();
    void onSlotClose();
    void onSlotOrgPressed(const QString &title, const QString &code);
    void onSlotPictureFromFile();
    // Takes path as the operator's choice of a picture file.
    void choosePicture(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadOrganizations();
    void buildOrgMenu();
    void addChildOrgMenus(QMenu *parent);
    void buildWidgets();
    void unregister();
    void pictureRead(const QString &path, OutsidePicture::Check check, const QImage &picture);
    void setInputEnabled(bool enabled);
    // Extracts the feature of the picture: the module reads the alarm's file
    // when it came as one, else it gets the decoded pixels. True when a
    // feature was taken.
    bool takeFeature(const QImage &picture, const QString &alarmPath);
    bool savePicture(const QString &target) const;

    bool m_capturing = false;
    bool m_hasFeature = false;
    bool m_black = false;
    bool m_registered = false;
    QList<OrgDBInfo> m_orgs;
    int m_featureSize = 0;
    QString m_capturedPath;
    QImage m_capturedImage;
    OutsidePictureLoader *m_pictureReader;
    // What the picture being read came from: an alarm's file (its path), an
    // alarm's bytes, or a chosen file.
    enum class Source { AlarmFile, AlarmBytes, ChosenFile } m_reading = Source::ChosenFile;
    ShadowMargin *m_margin = nullptr;
    ZMenu *m_rootMenu;
    PersonDBInfo m_person;

    QLineEdit *m_name = nullptr;
    QComboBox *m_gender = nullptr;
    QPushButton *m_org = nullptr;
    QComboBox *m_credential = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_unit = nullptr;
    QLabel *m_idCard = nullptr;
    QLabel *m_photo = nullptr;
    QPushButton *m_takePic = nullptr;
    PushButton *m_takePicAgain = nullptr;
    QPushButton *m_saveAndContinue = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
    ReadingSign *m_readingSign = nullptr;
    KeyboardKeeper m_keyboard{this};
};
