/*
 * Builds one row of widgets for each entry of two fixed tables, alarm sounds and storage folders,
 * and moves the text of those rows to and from the INI file. The row index ties everything
 * together: row i of a widget array belongs to entry i of its table, which gives the label, the
 * INI key and the default. Loading, browsing and Reset change just the fields; the file is written
 * in onClickedSave(bool), after a confirmation, and a restart is requested once writeOut() reports
 * success. The fields are filled again whenever the page is shown, which replaces unsaved edits.
 */
#include "FileConfigWidget.h"

#include "AppRestart.h"
#include "CCommon.h"
#include "ConfigIni.h"
#include "FileChooser.h"
#include "GlobalDataCenter.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

struct Entry
{
    // Source text for tr(), which the constructor calls; QT_TRANSLATE_NOOP just marks it for
    // extraction, so its context has to stay equal to the class name.
    const char *label;
    const char *key;
    // For a sound, a bare file name; for a folder, a suffix that brings its own leading slash,
    // since defaultPath() adds none.
    const char *file;
};

// The array size is fixed by the header: one entry too many does not compile, while one too few
// leaves a zeroed entry whose null label and key the loops would still use.
const Entry kSounds[FileConfigWidget::kSoundRows] = {
    {QT_TRANSLATE_NOOP("FileConfigWidget", "videoBlocked:"), "SoundFile/videoblock", "videoshelter.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "motionDeteced:"), "SoundFile/motiondetect", "motiondetect.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "videoLost:"), "SoundFile/videolost", "videolost.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "lineBreak:"), "SoundFile/linebreak", "lineinvade.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "zoneBreak:"), "SoundFile/zonebreak", "earainvade.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "faceDetect"), "SoundFile/facedetect", "facedetect.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "diskError:"), "SoundFile/diskerror", "diskerror.wav"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "outAlarm:"), "SoundFile/outalarm", "externalalarm.wav"},
};

const Entry kPaths[FileConfigWidget::kPathRows] = {
    {QT_TRANSLATE_NOOP("FileConfigWidget", "capturePath:"), "FilePath/capturefile", "/capture"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "recordPath:"), "FilePath/videofile", "/video"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "downloadPath:"), "FilePath/downfile", "/download"},
    {QT_TRANSLATE_NOOP("FileConfigWidget", "configPath:"), "FilePath/configfile", "/config"},
};

// With the program in /opt/app, the videoLost entry gives /opt/app/wave/videolost.wav; whether the
// file exists is not checked.
QString defaultSound(const Entry &entry)
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/wave/") + QLatin1String(entry.file);
}

QString defaultPath(const Entry &entry)
{
    return QCoreApplication::applicationDirPath() + QLatin1String(entry.file);
}

QLabel *headerLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setMinimumHeight(20);
    label->setStyleSheet(QStringLiteral("QLabel{background:#c6e6fd;border-left:5px solid #0582ec;}"));
    return label;
}

} // namespace

FileConfigWidget::FileConfigWidget(QWidget *parent)
    : QWidget(parent)
    , m_soundHeader(headerLabel(this))
    , m_pathHeader(headerLabel(this))
    , m_resetButton(new QPushButton(this))
    , m_saveButton(new QPushButton(this))
{
    auto *soundGrid = new QGridLayout;
    for (int i = 0; i < kSoundRows; ++i) {
        Row &row = m_sounds[i];
        row.label = new QLabel(tr(kSounds[i].label), this);
        row.field = new QLineEdit(this);
        row.field->setObjectName(QStringLiteral("soundEdit%1").arg(i));
        row.browse = new QPushButton(tr("Browser"), this);
        row.browse->setObjectName(QStringLiteral("soundBrowse%1").arg(i));
        // Sound rows alone get this button; in the folder rows play stays null.
        row.play = new QPushButton(this);
        row.play->setObjectName(QStringLiteral("soundPlay%1").arg(i));
        row.play->setIcon(QIcon(QStringLiteral(":/common/wav-sound")));
        row.play->setToolTip(tr("Audition"));
        soundGrid->addWidget(row.label, i, 0, Qt::AlignRight);
        soundGrid->addWidget(row.field, i, 1);
        soundGrid->addWidget(row.browse, i, 2);
        soundGrid->addWidget(row.play, i, 3);
        // Queued, so the slot runs from the event loop after the button has finished its click;
        // sender() still names the button there, which the slot needs to find its row.
        connect(row.browse, &QPushButton::clicked, this, &FileConfigWidget::onClickedFileDialog,
                Qt::QueuedConnection);
        connect(row.play, &QPushButton::clicked, this, &FileConfigWidget::onClickedPlaySound, Qt::QueuedConnection);
    }
    auto *pathGrid = new QGridLayout;
    for (int i = 0; i < kPathRows; ++i) {
        Row &row = m_paths[i];
        row.label = new QLabel(tr(kPaths[i].label), this);
        row.field = new QLineEdit(this);
        row.field->setObjectName(QStringLiteral("pathEdit%1").arg(i));
        // Disabled, so a folder changes through the dialog, Reset or loading and is not typed,
        // unlike a sound file.
        row.field->setEnabled(false);
        row.field->setMinimumWidth(485);
        row.browse = new QPushButton(tr("Browser"), this);
        row.browse->setObjectName(QStringLiteral("pathBrowse%1").arg(i));
        pathGrid->addWidget(row.label, i, 0, Qt::AlignRight);
        pathGrid->addWidget(row.field, i, 1);
        pathGrid->addWidget(row.browse, i, 2);
        connect(row.browse, &QPushButton::clicked, this, &FileConfigWidget::onClickedFileDialog,
                Qt::QueuedConnection);
    }
    m_soundHeader->setText(tr("Alarm Sound"));
    m_pathHeader->setText(tr("File KeepPath"));
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_resetButton->setText(tr("Reset"));
    m_saveButton->setText(tr("Save"));
    m_resetButton->setFixedWidth(100);
    m_saveButton->setFixedWidth(100);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_resetButton);
    buttons->addWidget(m_saveButton);

    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_soundHeader);
    column->addLayout(soundGrid);
    column->addWidget(m_pathHeader);
    column->addLayout(pathGrid);
    column->addLayout(buttons);
    column->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addStretch();
    outer->addLayout(column);
    outer->addStretch();

    connect(m_resetButton, &QPushButton::clicked, this, &FileConfigWidget::onClickedReback);
    // The overload without arguments has to be chosen here: the bool one would receive the
    // button's checked state, false for a plain button, and return without saving.
    connect(m_saveButton, &QPushButton::clicked, this, QOverload<>::of(&FileConfigWidget::onClickedSave),
            Qt::QueuedConnection);
    connect(this, &FileConfigWidget::signalCancle, CCommon::instance(), &CCommon::signal_fileconfigCancle);
    // Comes last because it writes into the fields made above.
    loadSettings();
}

FileConfigWidget::~FileConfigWidget() = default;

void FileConfigWidget::loadSettings()
{
    QSettings config(ConfigIni::path(), QSettings::IniFormat);
    // A sound key absent from the file leaves its field empty, while a missing folder key falls
    // back to its default.
    for (int i = 0; i < kSoundRows; ++i)
        m_sounds[i].field->setText(config.value(QLatin1String(kSounds[i].key)).toString());
    for (int i = 0; i < kPathRows; ++i)
        m_paths[i].field->setText(config.value(QLatin1String(kPaths[i].key), defaultPath(kPaths[i])).toString());
}

void FileConfigWidget::onClickedFileDialog()
{
    const QObject *button = sender();
    for (Row &row : m_sounds) {
        if (row.browse != button)
            continue;
        const QString file = FileChooser::openFileName(this, tr("Select a wav file!"), QStringLiteral("."),
                                                       QStringLiteral("Image Files(*.wav)"));
        // An empty result leaves the field as it was.
        if (!file.isEmpty())
            row.field->setText(file);
        return;
    }
    for (Row &row : m_paths) {
        if (row.browse != button)
            continue;
        const QString folder = FileChooser::existingFolder(this, tr("Select a directory"), QStringLiteral("."));
        if (!folder.isEmpty())
            row.field->setText(folder);
        return;
    }
}

void FileConfigWidget::onClickedPlaySound()
{
    for (const Row &row : m_sounds) {
        if (row.play == sender()) {
            // Takes the text now in the field, so a sound can be tried before it is saved.
            GlobalDataCenter::instance()->playSound(row.field->text());
            return;
        }
    }
}

// Fills in the defaults without touching the INI file; until Save, showing the page again brings
// back the stored values.
void FileConfigWidget::onClickedReback()
{
    for (int i = 0; i < kSoundRows; ++i)
        m_sounds[i].field->setText(defaultSound(kSounds[i]));
    for (int i = 0; i < kPathRows; ++i)
        m_paths[i].field->setText(defaultPath(kPaths[i]));
}

void FileConfigWidget::onClickedSave()
{
    onClickedSave(true);
}

void FileConfigWidget::onClickedSave(bool reboot)
{
    if (!reboot)
        return;
    // Asked before any value is set, so a refusal leaves both the file and the fields unchanged.
    if (!AppRestart::confirmSettingsSave())
        return;
    QSettings config(ConfigIni::path(), QSettings::IniFormat);
    for (int i = 0; i < kSoundRows; ++i)
        config.setValue(QLatin1String(kSounds[i].key), m_sounds[i].field->text());
    for (int i = 0; i < kPathRows; ++i)
        config.setValue(QLatin1String(kPaths[i].key), m_paths[i].field->text());
    // setValue() may keep values in memory for a while, so the restart waits for writeOut() to
    // return true; otherwise the program keeps running.
    if (AppRestart::writeOut(config))
        AppRestart::request();
}

void FileConfigWidget::onClickedCancel()
{
}

void FileConfigWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#ffffff")));
}

void FileConfigWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadSettings();
}
