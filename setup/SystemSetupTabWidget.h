#pragma once

#include "DetachablePage.h"

class BasicDeviceWidget;
class ExportConfigWidget;
class FileConfigWidget;
class TabWidget;
class QVBoxLayout;

// The system setup window: the "Basic Config" and "File Config" tabs and,
// from the tab row's "import" and "export", the configuration archive dialog.
class SystemSetupTabWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit SystemSetupTabWidget(QWidget *parent = nullptr);
    ~SystemSetupTabWidget() override;

    void updateTitle();
    TabWidget *tabWidget() const { return m_tabs; }
    BasicDeviceWidget *basicPage() const { return m_basic; }
    FileConfigWidget *filePage() const { return m_files; }
    ExportConfigWidget *archiveDialog() const { return m_archive; }

public slots:
    void changeTitleSlot(int index);
    void onSlotOpenImportDialog();
    void onSlotOpenExportDialog();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openArchiveDialog(int mode);

    BasicDeviceWidget *m_basic;
    FileConfigWidget *m_files;
    TabWidget *m_tabs;
    ExportConfigWidget *m_archive;
};
