#pragma once

#include "KeyboardKeeper.h"
#include "MapDBInfo.h"
#include "OutsidePicture.h"
#include "ShadowPop.h"

#include <QImage>

class MyPushButton;
class OutsidePictureLoader;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTextEdit;
class QVBoxLayout;

// The dialog in which a map or a hot zone gets its name, picture and
// description. It checks the input and places a newly chosen picture in the
// map-picture folder; the caller stores the record after an accepted run.
class EMapEditWidget : public ShadowPop
{
    Q_OBJECT
public:
    explicit EMapEditWidget(QWidget *parent = nullptr);

    // Keeps a copy and shows its name, picture path and description.
    void setMapInfo(const MapDBInfo &info);
    // True to add (the default), false to modify.
    void setAddMode(bool add);
    // Name, picture path and description of the accepted input, each cut to
    // its field.
    void fillMapInfo(MapDBInfo &info) const;

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *pathEdit() const { return m_pathEdit; }
    QTextEdit *describeEdit() const { return m_describeEdit; }
    MyPushButton *browseButton() const { return m_browseButton; }
    MyPushButton *saveButton() const { return m_saveButton; }
    MyPushButton *cancelButton() const { return m_cancelButton; }
    // Save checks the whole picture on a worker; the input waits meanwhile.
    bool isCheckingPicture() const;
    // The picture of the accepted input as the check decoded it, at its own
    // size as the map shows it, so that it is not decoded again; it leaves
    // the dialog with this call.
    QImage takePicture();

public slots:
    void onSlotClickedChoose();
    void onSlotClickedSave();
    void onSlotClickedCancel();

private:
    // The first failed check of the name and path given; empty when the
    // picture is to be checked next.
    QString checkInput(const QString &name, const QString &path) const;
    // The picture file the field names: the stored one while it shows it.
    QString chosenPath() const;
    // The checks after the picture's; empty when the input may be saved.
    QString checkPictureAndName(OutsidePicture::Check picture, const QString &name) const;
    void onPictureChecked(const QString &path, OutsidePicture::Check check, const QImage &picture,
                          const QByteArray &, const QByteArray &bytes);
    void setInputEnabled(bool enabled);

    MapDBInfo m_info;
    QVBoxLayout *m_layout;
    QGridLayout *m_grid;
    QLabel *m_nameLabel;
    QLineEdit *m_nameEdit;
    QLabel *m_pathLabel;
    QLineEdit *m_pathEdit;
    QLabel *m_describeLabel;
    QTextEdit *m_describeEdit;
    MyPushButton *m_browseButton;
    MyPushButton *m_saveButton;
    MyPushButton *m_cancelButton;
    OutsidePictureLoader *m_pictureCheck;
    // What the picture field shows for the stored picture (see setMapInfo).
    QString m_storedShown;
    QImage m_picture;
    bool m_addMode = true;
    KeyboardKeeper m_keyboard{this};
};
