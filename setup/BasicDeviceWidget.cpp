/*
 * Builds a settings form in code and moves its values between the widgets and the INI file that
 * ConfigIni names. The constructor creates the widgets, fills lists through translateLanguage and
 * then calls loadSettings, which runs again at every show. Most choices are stored as list
 * indexes, so the order of the items is part of the file format. Saving checks the picture days,
 * lets AppRestart ask and check the user's right, writes the keys and requests the restart once
 * the file is written. A language filler and a drive source, shared by all instances, can supply
 * two of the lists from outside.
 */
#include "BasicDeviceWidget.h"

#include "AppRestart.h"
#include "CCommon.h"
#include "ConfigIni.h"
#include "FieldCaption.h"
#include "ZMessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStorageInfo>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

namespace {

// Serves as grid row, as index into m_labels and as index into the caption array of
// translateLanguage, so a new row must take the same place in all of them; RowCount stays last
// because it sizes them.
enum Row { LogKeepRow, AspectRow, NetRow, PlayRow, CaptureRow, TimeFormatRow, ClockRow, LanguageRow, DiskRow,
           PictureRow, RowCount };

constexpr int kMaxPictureDays = 299;

// The function-local static is built on first use, so setLanguageFiller may run before any page
// exists. It starts empty, which is why loadSettings tests it before calling it.
BasicDeviceWidget::LanguageFiller &languageFiller()
{
    static BasicDeviceWidget::LanguageFiller filler;
    return filler;
}

BasicDeviceWidget::DriveSource &driveSource()
{
    static BasicDeviceWidget::DriveSource source;
    return source;
}

// An index outside the list leaves the selection alone: with the five log keep times, a stored 7
// or -1 changes nothing, whereas setCurrentIndex(-1) would clear the box.
void selectIndex(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

} // namespace

BasicDeviceWidget::BasicDeviceWidget(QWidget *parent)
    : QWidget(parent)
    , m_logKeepBox(new QComboBox(this))
    , m_aspectBox(new QComboBox(this))
    , m_netBox(new QComboBox(this))
    , m_qualityOption(new QRadioButton(this))
    , m_fluentOption(new QRadioButton(this))
    , m_playGroup(new QButtonGroup(this))
    , m_captureBox(new QComboBox(this))
    , m_timeFormatBox(new QComboBox(this))
    , m_clockEdit(new QLineEdit(QStringLiteral("00:00:00"), this))
    , m_syncButton(new QPushButton(this))
    , m_languageBox(new QComboBox(this))
    , m_diskBox(new QComboBox(this))
    , m_spaceLabel(new QLabel(this))
    , m_spaceEdit(new QLineEdit(this))
    , m_unitLabel(new QLabel(QStringLiteral("GB"), this))
    , m_pictureDaysEdit(new QLineEdit(this))
    , m_resetButton(new QPushButton(this))
    , m_saveButton(new QPushButton(this))
    , m_clock(new QTimer(this))
{
    m_logKeepBox->setObjectName(QStringLiteral("logKeepBox"));
    m_aspectBox->setObjectName(QStringLiteral("aspectBox"));
    m_netBox->setObjectName(QStringLiteral("netBox"));
    m_qualityOption->setObjectName(QStringLiteral("qualityOption"));
    m_fluentOption->setObjectName(QStringLiteral("fluentOption"));
    m_captureBox->setObjectName(QStringLiteral("captureBox"));
    m_timeFormatBox->setObjectName(QStringLiteral("timeFormatBox"));
    m_clockEdit->setObjectName(QStringLiteral("clockEdit"));
    m_syncButton->setObjectName(QStringLiteral("syncButton"));
    m_languageBox->setObjectName(QStringLiteral("languageBox"));
    m_diskBox->setObjectName(QStringLiteral("diskBox"));
    m_spaceEdit->setObjectName(QStringLiteral("spaceEdit"));
    m_pictureDaysEdit->setObjectName(QStringLiteral("pictureDaysEdit"));
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));

    // The button ids are the values of system/playprofile: onClickedSave stores checkedId, and
    // loadSettings maps 0 and 1 back to the same buttons.
    m_playGroup->addButton(m_qualityOption, 0);
    m_playGroup->addButton(m_fluentOption, 1);
    m_playGroup->setExclusive(true);

    auto *grid = new QGridLayout;
    for (int row = 0; row < RowCount; ++row) {
        auto *label = new QLabel(this);
        m_labels << label;
        grid->addWidget(label, row, 0, Qt::AlignRight);
    }
    grid->addWidget(m_logKeepBox, LogKeepRow, 1);
    grid->addWidget(m_aspectBox, AspectRow, 1);
    grid->addWidget(m_netBox, NetRow, 1);
    auto *playRow = new QHBoxLayout;
    playRow->addWidget(m_qualityOption);
    playRow->addWidget(m_fluentOption);
    playRow->addStretch();
    grid->addLayout(playRow, PlayRow, 1);
    grid->addWidget(m_captureBox, CaptureRow, 1);
    grid->addWidget(m_timeFormatBox, TimeFormatRow, 1);
    auto *clockRow = new QHBoxLayout;
    clockRow->addWidget(m_clockEdit);
    clockRow->addStretch();
    clockRow->addWidget(m_syncButton);
    grid->addLayout(clockRow, ClockRow, 1);
    grid->addWidget(m_languageBox, LanguageRow, 1);
    auto *diskRow = new QHBoxLayout;
    diskRow->addWidget(m_diskBox);
    diskRow->addStretch();
    diskRow->addWidget(m_spaceLabel);
    diskRow->addWidget(m_spaceEdit);
    diskRow->addWidget(m_unitLabel);
    grid->addLayout(diskRow, DiskRow, 1);
    grid->addWidget(m_pictureDaysEdit, PictureRow, 1);
    // The network profile is kept but never offered.
    m_labels[NetRow]->hide();
    m_netBox->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_resetButton->setFixedWidth(100);
    m_saveButton->setFixedWidth(100);
    buttons->addWidget(m_resetButton);
    buttons->addWidget(m_saveButton);
    auto *form = new QVBoxLayout;
    form->setSpacing(20);
    form->setContentsMargins(0, 50, 0, 0);
    form->addLayout(grid);
    form->addLayout(buttons);
    form->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addStretch();
    outer->addLayout(form);
    outer->addStretch();

    initControls();
    // Fills the lists, which loadSettings at the end of the constructor depends on: selectIndex
    // ignores every index while a box is empty. The labels have to exist by now, since their texts
    // are set here too.
    translateLanguage();

    connect(m_resetButton, &QPushButton::clicked, this, &BasicDeviceWidget::onClickedReback);
    // The overload without arguments is picked on purpose. clicked carries the button's checked
    // state, which is false for a plain push button; connected to the bool overload it would
    // arrive as reboot = false, and the save would return without doing anything.
    connect(m_saveButton, &QPushButton::clicked, this, QOverload<>::of(&BasicDeviceWidget::onClickedSave));
    connect(m_syncButton, &QPushButton::clicked, CCommon::instance(), &CCommon::signalSynchroTime);
    connect(m_clock, &QTimer::timeout, this, &BasicDeviceWidget::updateTimeNow);
    connect(m_timeFormatBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BasicDeviceWidget::updateTimeNow);
    m_clock->start(1000);
    loadSettings();
}

BasicDeviceWidget::~BasicDeviceWidget()
{
    m_clock->stop();
}

// loadSettings calls the filler only while the language box is empty, so a page that already has
// its list keeps it, and a page still without one gets it at its next load.
void BasicDeviceWidget::setLanguageFiller(LanguageFiller filler)
{
    languageFiller() = std::move(filler);
}

void BasicDeviceWidget::setDriveSource(DriveSource source)
{
    driveSource() = std::move(source);
}

// Linux has no drive letters: the working folder (where an empty store path
// points) and the mounted volumes that can be written.
QStringList BasicDeviceWidget::defaultDrives()
{
    QStringList drives{QDir::currentPath()};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly() && !drives.contains(volume.rootPath()))
            drives << volume.rootPath();
    }
    return drives;
}

void BasicDeviceWidget::initControls()
{
    m_logKeepBox->setCurrentIndex(0);
    m_timeFormatBox->setCurrentIndex(0);
    m_captureBox->setEnabled(false);
    m_fluentOption->setChecked(true);
    m_clockEdit->setEnabled(false);
    // The validator turns away letters as they are typed. The 0 that loadSettings shows for a
    // missing key lies below the lower bound of 5 and still stands, because a validator treats
    // such a number as unfinished input and setText does not undo it.
    m_spaceEdit->setValidator(new QIntValidator(5, INT_MAX, m_spaceEdit));
    setStyleSheet(QStringLiteral(
        "QWidget{font-size:12px;background:#ffffff;}"
        "QComboBox{min-width:214px;min-height:26px;}"
        "QPushButton{min-width:100px;min-height:26px;border:1px solid gray;}"
        "QPushButton:hover{border:1px solid #32b332;}"));
}

void BasicDeviceWidget::translateLanguage()
{
    const char *const labels[RowCount] = {
        QT_TR_NOOP("Log Keep Time:"), QT_TR_NOOP("Display Aspect:"), QT_TR_NOOP("Net Capable:"),
        QT_TR_NOOP("Play Capable:"),  QT_TR_NOOP("Capture Format:"), QT_TR_NOOP("Time Format:"),
        QT_TR_NOOP("Time Setting:"),  QT_TR_NOOP("System Language:"), QT_TR_NOOP("Event Store Disk:"),
        QT_TR_NOOP("AlarmPiCover:")};
    for (int row = 0; row < RowCount; ++row)
        m_labels[row]->setText(tr(labels[row]));
    // clear drops the selection, so the index is taken first and set again afterwards. A box that
    // was still empty reports -1, which qMax turns into the first entry.
    const auto refill = [](QComboBox *box, const QStringList &items) {
        const int current = box->currentIndex();
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(qMax(0, current));
    };
    // The index goes into the file, not the text: 30 days is stored as 2. Reordering these items
    // or inserting one in the middle would give existing files another meaning.
    refill(m_logKeepBox, {tr("7 days"), tr("15 days"), tr("30 days"), tr("60 days"), tr("90 days")});
    refill(m_aspectBox, {tr("Full window"), tr("Original size"), tr("16:9"), tr("4:3")});
    refill(m_netBox, {tr("Low"), tr("10M"), tr("100M"), tr("1000M")});
    refill(m_captureBox, {tr("BMP")});
    refill(m_timeFormatBox, {tr("12-Hour"), tr("24-Hour")});
    m_qualityOption->setText(tr("Quality Priority"));
    m_fluentOption->setText(tr("Fluent Priority"));
    m_syncButton->setText(tr("Synchro Time"));
    m_spaceLabel->setText(tr("Space Limit:"));
    m_spaceEdit->setPlaceholderText(tr("Input Space Limit"));
    m_pictureDaysEdit->setPlaceholderText(tr("Day,when it is 0, it is saved permanently"));
    m_resetButton->setText(tr("reset"));
    m_saveButton->setText(tr("save"));
}

void BasicDeviceWidget::loadSettings()
{
    QSettings config(ConfigIni::path(), QSettings::IniFormat);
    // A missing key reads as 0, and toInt also gives 0 for text that is no number, so both select
    // the first entry.
    const auto index = [&config](const char *key) { return config.value(QLatin1String(key), 0).toInt(); };
    selectIndex(m_logKeepBox, index("system/logkeep"));
    selectIndex(m_aspectBox, index("system/aspect"));
    selectIndex(m_netBox, index("system/netprofile"));
    selectIndex(m_captureBox, index("system/capfmt"));
    selectIndex(m_timeFormatBox, index("system/timefmt"));
    if (m_languageBox->count() == 0 && languageFiller())
        languageFiller()(m_languageBox);
    selectIndex(m_languageBox, index("system/syslang"));
    const int play = index("system/playprofile");
    if (play == 0)
        m_qualityOption->setChecked(true);
    else if (play == 1)
        m_fluentOption->setChecked(true);

    // An empty store path is the working folder, never the file-system root.
    const QString storePath = config.value(QStringLiteral("system/storepath")).toString();
    const QString storeRoot = storePath.isEmpty() ? QDir::currentPath() : storePath;
    // Creates the picture folder below the store root as the page loads, if it is not there yet;
    // for a store path of /data that is /data/alarmpic.
    QDir(storeRoot).mkpath(QStringLiteral("alarmpic"));

    m_diskBox->clear();
    m_diskBox->addItems(driveSource() ? driveSource()() : defaultDrives());
    // The stored text is compared as it stands: with /data listed, a stored /data/ is not found
    // and becomes an entry of its own below.
    const int found = m_diskBox->findText(storeRoot, Qt::MatchExactly);
    // Showing the page writes nothing: a configured folder that is no listed
    // root is offered as it is, so that Save keeps it too.
    if (found >= 0) {
        m_diskBox->setCurrentIndex(found);
    } else if (!storePath.isEmpty()) {
        m_diskBox->addItem(storePath);
        m_diskBox->setCurrentIndex(m_diskBox->count() - 1);
    } else if (m_diskBox->count() > 0) {
        m_diskBox->setCurrentIndex(0);
    }
    // A missing key shows the value the client works with, 0 for both, so
    // that a save on a new installation is not refused for an empty field.
    m_spaceEdit->setText(config.value(QStringLiteral("system/keepsize"), 0).toString());
    m_pictureDaysEdit->setText(config.value(QStringLiteral("system/alarmpicover"), 0).toString());
}

// Changes the widgets only; the file keeps its values until a save. The indexes refer to the lists
// of translateLanguage, so 3 is the 1000M profile in the hidden box. Disk, space limit and picture
// days are left as they are, and the clock text lasts until the next tick.
void BasicDeviceWidget::onClickedReback()
{
    m_logKeepBox->setCurrentIndex(0);
    m_aspectBox->setCurrentIndex(0);
    m_netBox->setCurrentIndex(3);
    m_captureBox->setCurrentIndex(0);
    m_timeFormatBox->setCurrentIndex(0);
    m_qualityOption->setChecked(true);
    m_clockEdit->setText(QStringLiteral("00:00:00"));
    m_languageBox->setCurrentIndex(0);
}

void BasicDeviceWidget::onClickedSave()
{
    onClickedSave(true);
}

// Works in stages, each of which may end the save: the picture days are checked, the operator
// confirms, the file is written. Called with false, it does nothing.
void BasicDeviceWidget::onClickedSave(bool reboot)
{
    if (!reboot)
        return;
    // Every field is checked before the restart is offered and before the
    // first key is written: a refused field leaves the whole file as it was.
    bool isNumber = false;
    // An empty field or text such as 3x leaves isNumber false and is refused; 0 and 299 pass, 300
    // does not.
    const int days = m_pictureDaysEdit->text().toInt(&isNumber, 10);
    if (!isNumber || days < 0 || days > kMaxPictureDays) {
        // Named as the page captions it, with the days it takes.
        ZMessageBox::showMessage(tr("%1 takes a whole number of days from 0 to %2 (0 keeps the pictures).")
                                     .arg(FieldCaption::name(m_labels[PictureRow]->text()),
                                          QString::number(kMaxPictureDays)),
                                 ZMessageBox::Ok);
        m_pictureDaysEdit->setFocus();
        return;
    }
    if (!AppRestart::confirmSettingsSave())
        return;

    QSettings config(ConfigIni::path(), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/logkeep"), m_logKeepBox->currentIndex());
    config.setValue(QStringLiteral("system/aspect"), m_aspectBox->currentIndex());
    config.setValue(QStringLiteral("system/netprofile"), m_netBox->currentIndex());
    if (m_playGroup->checkedId() >= 0)
        config.setValue(QStringLiteral("system/playprofile"), m_playGroup->checkedId());
    config.setValue(QStringLiteral("system/capfmt"), m_captureBox->currentIndex());
    config.setValue(QStringLiteral("system/timefmt"), m_timeFormatBox->currentIndex());
    // Without a language list there is no choice to save.
    if (m_languageBox->currentIndex() >= 0)
        config.setValue(QStringLiteral("system/syslang"), m_languageBox->currentIndex());
    config.setValue(QStringLiteral("system/storepath"), m_diskBox->currentText());
    config.setValue(QStringLiteral("system/keepsize"), m_spaceEdit->text().toInt(nullptr, 10));
    config.setValue(QStringLiteral("system/alarmpicover"), days);
    if (AppRestart::writeOut(config))
        AppRestart::request();
}

void BasicDeviceWidget::onClickedCancel()
{
}

void BasicDeviceWidget::updateTimeNow()
{
    // The clock follows the time format chosen: "12-Hour" showed 13:05:03.
    const QTime now = QTime::currentTime();
    if (m_timeFormatBox->currentIndex() != 0) {
        m_clockEdit->setText(now.toString(QStringLiteral("HH:mm:ss")));
        return;
    }
    // Hours 0 and 12 both read as 12: 00:07:09 becomes 12:07:09 AM, 12:30:00 becomes 12:30:00 PM
    // and 13:05:03 becomes 01:05:03 PM.
    const int hour = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
    const QString time = QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(now.toString(QStringLiteral("mm:ss")));
    m_clockEdit->setText(now.hour() < 12 ? tr("%1 AM").arg(time) : tr("%1 PM").arg(time));
}

// A QWidget subclass does not draw the background of its style sheet by itself, so the white is
// filled in here.
void BasicDeviceWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#ffffff")));
}

// Reads the file again whenever the page appears, so choices that were made but not saved give way
// to the stored ones.
void BasicDeviceWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadSettings();
}
