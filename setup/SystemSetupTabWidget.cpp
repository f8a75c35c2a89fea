/*
 * Builds the setup page with its two tabs and keeps title, icon and the import/export controls in
 * step with the current tab. The tab row's signals lead to one archive dialog, which is created
 * hidden with the page and shown in import or export mode on request.
 */
#include "SystemSetupTabWidget.h"

#include "BasicDeviceWidget.h"
#include "ExportConfigWidget.h"
#include "FileConfigWidget.h"
#include "TabWidget.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SystemSetupTabWidget::SystemSetupTabWidget(QWidget *parent)
    : DetachablePage(parent)
    , m_basic(new BasicDeviceWidget)
    , m_files(new FileConfigWidget)
    , m_tabs(new TabWidget(nullptr, false))
    , m_archive(new ExportConfigWidget(this))
{
    titleLabel()->setGeometry(50, 5, 110, 35);
    m_archive->hide();
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("setupContent"));
    content->setStyleSheet(QStringLiteral("QWidget#setupContent{background:#f2f6fc;}"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setParent(content);
    contentLayout->addWidget(m_tabs);
    m_tabs->addTab(m_basic, tr("Basic Config"));
    m_tabs->addTab(m_files, tr("File Config"));
    m_tabs->setImportExportVisible(true);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(content);
    setFrame(outer, QMargins(5, 5, 5, 5), QMargins(5, 45, 5, 5));
    // Sets the first tab's title by hand, as the tab signals are connected only below.
    changeTitleSlot(0);

    connect(m_tabs, &TabWidget::currentChanged, this, &SystemSetupTabWidget::changeTitleSlot);
    connect(m_tabs, &TabWidget::signalImportConfig, this, &SystemSetupTabWidget::onSlotOpenImportDialog);
    connect(m_tabs, &TabWidget::signalExportConfig, this, &SystemSetupTabWidget::onSlotOpenExportDialog);
}

SystemSetupTabWidget::~SystemSetupTabWidget() = default;

// Index 0 shows the import and export controls, index 1 hides them; another index leaves
// everything as it is.
void SystemSetupTabWidget::changeTitleSlot(int index)
{
    if (index == 0) {
        m_tabs->setImportExportVisible(true);
        setTitleText(tr("Basic Config"));
        setTitleIcon(QStringLiteral(":/toolWidget/yuan-setup"));
    } else if (index == 1) {
        m_tabs->setImportExportVisible(false);
        setTitleText(tr("File Config"));
        setTitleIcon(QStringLiteral(":/toolWidget/yuan-doc"));
    }
}

// Renews only the text for the current tab; the icon and the controls stay as changeTitleSlot()
// set them.
void SystemSetupTabWidget::updateTitle()
{
    if (m_tabs->currentIndex() == 0)
        setTitleText(tr("Basic Config"));
    else if (m_tabs->currentIndex() == 1)
        setTitleText(tr("File Config"));
}

void SystemSetupTabWidget::openArchiveDialog(int mode)
{
    // Turns the child widget into a window of its own. Changing the flags hides a widget, so
    // show() has to come after this.
    m_archive->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_archive->setAttribute(Qt::WA_NativeWindow);
    // Keeps the native window asked for above from making the parent widgets native as well.
    m_archive->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_archive->setWindowModality(Qt::ApplicationModal);
    m_archive->setMode(mode);
    m_archive->resize(500, 400);
    // Returns at once, unlike exec(); the modality set above is what blocks the other windows
    // meanwhile.
    m_archive->show();
}

void SystemSetupTabWidget::onSlotOpenImportDialog()
{
    openArchiveDialog(ExportConfigWidget::ImportMode);
}

void SystemSetupTabWidget::onSlotOpenExportDialog()
{
    openArchiveDialog(ExportConfigWidget::ExportMode);
}

void SystemSetupTabWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintFramedPage(painter, true);
}
