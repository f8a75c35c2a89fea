#pragma once

#include "ConfigArchive.h"
#include "KeyboardKeeper.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

class ConfigArchiveProbe;
class ConfigExport;
class ConfigImport;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ShadowMargin;

// Exports chosen configuration stores into a ".cfg" archive (mode 2) or
// imports them from one (mode 1) and restarts the program. A chosen
// archive's header, and later its stores, are read by a program of their
// own while the dialog shows that the file is being read or the progress;
// only the swap of the files runs on the GUI thread. An export copies and
// packs the stores on a thread of its own while the dialog shows its
// progress; Cancel stops it and leaves no file.
class ExportConfigWidget : public QDialog
{
    Q_OBJECT
public:
    enum Mode { ImportMode = 1, ExportMode = 2 };

    explicit ExportConfigWidget(QWidget *parent = nullptr);
    ~ExportConfigWidget() override;

    void setMode(int mode);
    int mode() const { return m_mode; }
    void clearSelection();
    QCheckBox *typeBox(int index) const { return m_boxes[index]; }
    int checkedTypes() const;
    // Where the stores live: the working folder.
    static QString storeFolder();

public slots:
    void onSlotChoosePathToSave();
    void onSlotExportConfigFunc();
    void onSlotImportConfigFunc();
    void reject() override;

signals:
    // An import that got past its questions ended: restarting or not.
    void importEnded(bool restarting);

private slots:
    void onSlotCheckBoxSelectedFunc();
    void onImportBuilt(bool ok, const QString &error);
    void onExportEnded(bool ok, const QString &error);
    void onArchiveRead(ConfigArchive::Header header, int flags);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString fileNameWanted();
    static QString exportFailure(ConfigArchive::Failure failure);
    bool pathIsValid();
    void startImport(const QString &archive, int types);
    bool isImporting() const;
    bool isExporting() const;
    void setBusy(bool busy);
    void startReading(const QString &archive);
    void stopReading();
    void setReading(bool reading);

    int m_mode = ImportMode;
    ShadowMargin *m_margin = nullptr;
    QLabel *m_title;
    QPushButton *m_closeButton;
    QLabel *m_pathLabel;
    QLineEdit *m_pathEdit;
    QPushButton *m_selectButton;
    QCheckBox *m_boxes[ConfigArchive::kTypeCount];
    QPushButton *m_importButton;
    QPushButton *m_exportButton;
    QPushButton *m_cancelButton;
    QProgressBar *m_progress;
    QLabel *m_status;
    QPointer<ConfigImport> m_import;
    QPointer<ConfigExport> m_export;
    QPointer<ConfigArchiveProbe> m_probe;
    KeyboardKeeper m_keyboard{this};
};
