#pragma once

#include "FerolaSDK.h"
#include "OutsidePicture.h"
#include "ShadowPop.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QTimer>

class OutsidePictureLoader;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// One person on its way between a folder and a terminal.
struct TransportPersonInfo
{
    QString name;
    int index = 0;
    QString icNumber;
    int pictureCount = 0;
    // Local files when importing, the terminal's picture references when
    // exporting.
    QString pictures[3];
};

// Moves gate persons with their face pictures between a folder of JPEG
// files and one terminal, one person a second, with a progress bar and
// Start/Stop. Export names each file after the person ("name_ic_index"), so
// the import rebuilds the persons from the folder. Within one dialog a person
// is imported once and two persons never share a file name, however often
// the run is stopped and started again.
class PersonTransportWidget : public ShadowPop
{
    Q_OBJECT
public:
    enum Mode { Import = 0, Export = 1 };
    enum Naming { PictureName = 0, SubfolderName = 1 };
    static constexpr int kTickMs = 1000;
    static constexpr int kPictures = 3;

    PersonTransportWidget(int mode, int deviceId, QWidget *parent = nullptr);
    ~PersonTransportWidget() override;

    void setPersonList(const QList<KpxPersonInfo> &persons);

    QLineEdit *pathEdit() const { return m_path; }
    QComboBox *namingBox() const { return m_naming; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *browseButton() const { return m_browse; }
    bool isRunning() const { return m_running; }
    int total() const { return m_total; }
    // The persons found by the last scan, by key.
    const QMap<QString, TransportPersonInfo> &workMap() const { return m_work; }

public slots:
    void slotBrowseBtnClicked(bool checked = false);
    void slotOK(bool checked = false);
    void slotProcessTimeout();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool scanImportFolder();
    // A folder the export can write into; numbering goes on after the
    // persons an earlier export left there.
    bool prepareExportFolder();
    void scanPictureNames(const QString &folder);
    void scanSubfolders(const QString &folder);
    void stopRun();
    void importTick();
    void exportTick();
    void prepareNextExport();
    // A face picture as the picture worker read it for the terminal.
    struct Face
    {
        OutsidePicture::Check check;
        QByteArray jpeg;
    };
    void readNextFace();
    void faceRead(const QString &path, OutsidePicture::Check check, const QImage &image, const QByteArray &jpeg);
    void importPerson();
    bool uploadFace(const QByteArray &personId, const TransportPersonInfo &person, const QString &path,
                    const Face &face);
    // The file in the chosen folder itself, never a link's target.
    QString exportTarget(const QString &fileName) const;
    QString importedKey(const QString &key) const;

    int m_mode;
    int m_deviceId;
    QList<KpxPersonInfo> m_exportList;
    QMap<QString, TransportPersonInfo> m_work;
    QSet<QString> m_imported;
    QMap<QString, int> m_nextIndex;
    int m_total = 0;
    int m_running = 0;
    int m_changed = 0;
    QTimer m_timer;
    OutsidePictureLoader *m_faceReader;
    QList<Face> m_faces;

    QLineEdit *m_path;
    QPushButton *m_browse;
    QComboBox *m_naming = nullptr;
    QProgressBar *m_progress;
    QPushButton *m_start;
};
