/*
 * Shows skin pictures as icons and lets the user preview, add, delete and save one. The list holds
 * the built-in skins first, then the pictures of the skin folder, and the path stored in each item
 * ties it to the theme. A click applies a skin at once through applySkin, but only onSlotSaveSkin
 * writes it to the config file, and cancelling returns to the saved one. A picture from outside is
 * read by m_customCheck, whose loaded signal takes the bytes to customSkinRead, which copies them
 * into the skin folder and selects the entry.
 */
#include "SkinChooseWidget.h"

#include "FileChooser.h"
#include "FramelessDrag.h"
#include "GlobalDataCenter.h"
#include "OutsideFile.h"
#include "OutsidePictureLoader.h"
#include "ReadingSign.h"
#include "ShadowMargin.h"
#include "ShellLog.h"
#include "Theme.h"
#include "ZMessageBox.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Rows below this number are built-in skins. Deleting, numbering and the search for duplicates
// rely on it, so listedSkinPaths must put exactly this many built-in paths first.
const int kBuiltInSkins = 4;
const int kPathRole = Qt::UserRole;

const char kButtonStyle[] = "QPushButton{ border:1px solid #dae5ea;background:transparent; }"
                            "QPushButton::hover{ border:1px solid #15a912; }"
                            "QPushButton::pressed{ border:1px solid #158012; }";

// A null item gives an empty path, so callers can pass currentItem() unchecked.
QString itemPath(const QListWidgetItem *item)
{
    return item ? item->data(kPathRole).toString() : QString();
}

// Whether the skin folder's file at path holds exactly bytes. It is read as a
// file from outside: the folder is the operator's to change.
bool holds(const QString &path, const QByteArray &bytes)
{
    // A failed read counts as a different content, which sends copyIntoSkinFolder on to another
    // name.
    QByteArray held;
    return readOutsideFile(path, bytes.size(), &held) == OutsideFileRead::Ok && held == bytes;
}

} // namespace

SkinChooseWidget::SkinChooseWidget(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new QLabel(tr("select skin"), this))
    , m_separatorLabel(new QLabel(this))
    , m_closeButton(new QPushButton(this))
    , m_list(new QListWidget(this))
    , m_customButton(new QPushButton(this))
    , m_saveButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
    , m_deleteLabel(nullptr)
    , m_mainLayout(new QVBoxLayout(this))
    , m_titleLayout(new QHBoxLayout)
    , m_buttonLayout(new QHBoxLayout)
    , m_customCheck(new OutsidePictureLoader(this))
    , m_readingSign(new ReadingSign(m_list))
{
    // customSkinRead writes these bytes into the skin folder, so the loader has to keep them
    // beside the decoded picture.
    m_customCheck->setKeepBytes(true);
    connect(m_customCheck, &OutsidePictureLoader::loaded, this, &SkinChooseWidget::customSkinRead);
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    setWindowModality(Qt::ApplicationModal);

    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_separatorLabel->setFixedHeight(1);
    m_separatorLabel->setStyleSheet(QStringLiteral("QLabel{ border-bottom:1px solid #dae5ea;background:transparent; }"));
    m_separatorLabel->hide();
    m_closeButton->setFixedSize(30, 30);
    for (QPushButton *button : {m_customButton, m_saveButton, m_cancelButton})
        button->setFixedSize(98, 24);

    m_mainLayout->setContentsMargins(10, 10, 10, 10);
    m_titleLayout->setContentsMargins(10, 5, 10, 5);
    m_titleLayout->addWidget(m_titleLabel);
    m_buttonLayout->setContentsMargins(10, 10, 10, 10);
    m_buttonLayout->addWidget(m_customButton);
    m_buttonLayout->addWidget(m_saveButton);
    m_buttonLayout->addWidget(m_cancelButton);
    m_buttonLayout->addStretch();
    m_mainLayout->addLayout(m_titleLayout);
    m_mainLayout->addWidget(m_list);
    m_mainLayout->addLayout(m_buttonLayout);

    // Without a border rule the style falls back to a native frame drawn
    // opaque over the title band.
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{ background:transparent;border:none;image:url(:/sysButton/exit); }"
        "QPushButton::hover{ image:url(:/sysButton/exit-hover); }"
        "QPushButton::pressed{ image:url(:/sysButton/exit-pressed); }"));
    m_customButton->setText(tr("custom"));
    m_customButton->setIcon(QIcon(QStringLiteral(":/skin_sysButton/custom")));
    m_saveButton->setText(tr("save"));
    m_cancelButton->setText(tr("cancel"));
    for (QPushButton *button : {m_customButton, m_saveButton, m_cancelButton})
        button->setStyleSheet(QLatin1String(kButtonStyle));

    // Over the list's items, so that it can sit in the corner of the hovered one.
    m_deleteLabel = new QLabel(tr("delete"), m_list->viewport());
    m_deleteLabel->setStyleSheet(QStringLiteral(
        "QLabel{ color:#d7383e;background:transparent; }QLabel::hover{ color:#d60000; }QLabel::pressed{ color:#d7383e; }"));
    // The label is in no layout, so it has to take its size here; eventFilter places it by its
    // width and height.
    m_deleteLabel->adjustSize();
    m_deleteLabel->hide();
    m_list->setStyleSheet(QStringLiteral("QListWidget{ border:none; }"));

    m_list->setViewMode(QListView::IconMode);
    m_list->setResizeMode(QListView::Fixed);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setMovement(QListView::Static);
    m_list->setSpacing(15);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setIconSize(QSize(182, 138));

    const QString builtInNames[kBuiltInSkins] = {tr("default skin 1"), tr("default skin 2"), tr("default skin 3"),
                                                 tr("default skin 4")};
    const QStringList paths = listedSkinPaths();
    for (int i = 0; i < paths.size(); ++i) {
        // Custom skins are numbered from 1: with four built-in skins, index 4 becomes "custom skin
        // 1".
        const QString name = i < kBuiltInSkins ? builtInNames[i] : tr("custom skin %1").arg(i - kBuiltInSkins + 1);
        addSkinItem(name, paths.at(i), QSize(182, 138));
    }

    // Has to follow the loop above, because it looks for the saved skin among the items.
    onSlotSelCurentSkinStatus();
    setFixedSize(650, 500);

    // The viewport is watched besides the list itself, since an item view receives its mouse
    // events there.
    for (QWidget *watched : {static_cast<QWidget *>(m_closeButton), static_cast<QWidget *>(m_customButton),
                             static_cast<QWidget *>(m_saveButton), static_cast<QWidget *>(m_cancelButton),
                             static_cast<QWidget *>(m_list), m_list->viewport(), static_cast<QWidget *>(m_deleteLabel)})
        watched->installEventFilter(this);

    connect(m_closeButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotCancelHandle);
    connect(m_customButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotCustomSkin);
    connect(m_saveButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotSaveSkin);
    connect(m_cancelButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotCancelHandle);
    connect(m_list, &QListWidget::clicked, this, &SkinChooseWidget::onSlotReviewSkin);
}

SkinChooseWidget::~SkinChooseWidget() = default;

// The folder depends on the process's current directory at the moment of the call.
QString SkinChooseWidget::skinFolder()
{
    return QDir::current().absoluteFilePath(QStringLiteral("skin"));
}

QString SkinChooseWidget::savedSkinPath()
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    return config.value(QStringLiteral("skin/skinPath"), Theme::defaultSkinPath()).toString();
}

// Gives the built-in skins first, then the folder's pictures sorted by name. Links are left out,
// and the suffix is compared in lower case, so "A.PNG" is listed.
QStringList SkinChooseWidget::listedSkinPaths()
{
    QStringList paths{QStringLiteral(":/skin/skin_1"), QStringLiteral(":/skin/skin_2"), QStringLiteral(":/skin/skin_3"),
                      QStringLiteral(":/skin/skin_4")};
    const QFileInfoList files = QDir(skinFolder()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString suffix = file.suffix().toLower();
        if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp"))
            paths << file.absoluteFilePath();
    }
    return paths;
}

// Gives the position of the saved skin in paths, ignoring case, or -1 when it is not among them,
// for example because its file is gone.
int SkinChooseWidget::savedSkinIndex(const QStringList &paths)
{
    const QString saved = savedSkinPath();
    for (int i = 0; i < paths.size(); ++i) {
        if (paths.at(i).compare(saved, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SkinChooseWidget::applySavedSkin()
{
    const QStringList paths = listedSkinPaths();
    const int index = savedSkinIndex(paths);
    const QString path = index < 0 ? QString() : paths.at(index);
    // The theme read the saved skin when it was made: a picture it shows
    // already is not read again.
    const Theme *theme = Theme::instance();
    // Only the default skin, or an unlisted one, counts as built in here; the other resource skins
    // are compared by path like custom ones.
    const bool builtIn = path.isEmpty() || path == Theme::defaultSkinPath();
    if (builtIn ? theme->isDefaultSkin() : !theme->isDefaultSkin() && theme->skinPath() == path)
        return;
    applySkin(path);
}

void SkinChooseWidget::addSkinItem(const QString &name, const QString &path, const QSize &iconSize)
{
    auto *item = new QListWidgetItem(name, m_list);
    // The path must be set before iconLoaded runs, because that finds the item by it.
    item->setData(kPathRole, path);
    item->setSizeHint(QSize(185, 155));
    if (path.startsWith(QLatin1String(":/"))) {
        iconLoaded(path, QImage(path), iconSize);
        return;
    }
    // A custom skin's picture came from outside: its icon comes when a
    // picture worker has read it.
    auto *loader = new OutsidePictureLoader(this);
    loader->setFit(Qt::KeepAspectRatioByExpanding);
    // The loader is the connection's context and a child of this widget, so the lambda cannot run
    // after either is gone. The check result is not looked at, as iconLoaded drops a null image
    // and the item then stays without an icon.
    connect(loader, &OutsidePictureLoader::loaded, loader,
            [this, loader, iconSize](const QString &loaded, OutsidePicture::Check, const QImage &image) {
                iconLoaded(loaded, image, iconSize);
                // The loader is still emitting its signal here, so it must not be deleted on the
                // spot.
                loader->deleteLater();
            });
    loader->load(path, iconSize);
}

// Looks the item up by path and not by a remembered row, since rows can move or vanish while a
// worker reads the picture. If the item has been deleted meanwhile, nothing matches and the icon
// is dropped.
void SkinChooseWidget::iconLoaded(const QString &path, const QImage &image, const QSize &iconSize)
{
    if (image.isNull())
        return;
    const QIcon icon(QPixmap::fromImage(image.scaled(iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    for (int row = 0; row < m_list->count(); ++row) {
        if (itemPath(m_list->item(row)) == path)
            m_list->item(row)->setIcon(icon);
    }
}

void SkinChooseWidget::applySkin(const QString &path)
{
    Theme *theme = Theme::instance();
    theme->setSkinPath(path);
    if (QWidget *window = theme->mainWindow())
        window->update();
}

// Selects the saved skin and applies it; if it is not listed, row 0 is selected. The paths are
// collected from the items, not from the disk, so that the index found is also the row.
void SkinChooseWidget::onSlotSelCurentSkinStatus()
{
    QStringList paths;
    for (int row = 0; row < m_list->count(); ++row)
        paths << itemPath(m_list->item(row));
    const int row = savedSkinIndex(paths);
    m_list->setCurrentRow(row < 0 ? 0 : row);
    applySkin(row < 0 ? QString() : paths.at(row));
}

void SkinChooseWidget::onSlotReviewSkin(QModelIndex)
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    m_list->setCurrentItem(item);
    applySkin(itemPath(item));
}

void SkinChooseWidget::onSlotCustomSkin()
{
    chooseCustomSkin(FileChooser::openFileName(nullptr, tr("Chose Picture"), QStringLiteral("/"),
                                               tr("Picture (*.jpg *.jpeg *.bmp *.png)")));
}

// Starts reading the chosen picture and returns; customSkinRead carries on when the loader
// reports. A cancelled file dialog gives an empty path and is ignored, as is a choice made while
// another picture is being read.
void SkinChooseWidget::chooseCustomSkin(const QString &chosen)
{
    if (chosen.isEmpty() || isReadingPicture())
        return;
    m_chosenPath = chosen;
    setReading(true);
    m_customCheck->load(chosen, QSize(), false);
}

bool SkinChooseWidget::isReadingPicture() const
{
    return m_customCheck->isLoading();
}

// Disabling a focused control makes Qt move the focus, so m_keyboard holds before the controls go
// off and gives back after they are on again, when they can take the focus. The cancel and close
// buttons stay enabled, so a reading can be given up.
void SkinChooseWidget::setReading(bool reading)
{
    if (reading)
        m_keyboard.hold();
    for (QWidget *control : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_customButton),
                             static_cast<QWidget *>(m_saveButton)})
        control->setEnabled(!reading);
    if (!reading)
        m_keyboard.giveBack();
    m_readingSign->setReading(reading);
}

void SkinChooseWidget::customSkinRead(const QString &chosen, OutsidePicture::Check check, const QImage &,
                                      const QByteArray &, const QByteArray &bytes)
{
    // Comes before the outcome is examined, so that each return below leaves the controls usable.
    setReading(false);
    if (check != OutsidePicture::Ok) {
        ZMessageBox::showMessage(OutsidePicture::refusalText(check), ZMessageBox::Ok, QString());
        return;
    }

    const QString copy = copyIntoSkinFolder(chosen, bytes);
    if (copy.isEmpty()) {
        ZMessageBox::showMessage(tr("failed to open file!"), ZMessageBox::Ok, QString());
        return;
    }

    // The same picture added again keeps its one entry.
    QListWidgetItem *entry = nullptr;
    for (int row = kBuiltInSkins; row < m_list->count() && !entry; ++row) {
        if (itemPath(m_list->item(row)) == copy)
            entry = m_list->item(row);
    }
    if (!entry) {
        // The same numbering as in the constructor: with only the four built-in skins the count is
        // 4 and the new one gets 1; with two custom skins it is 6 and gives 3.
        const int number = m_list->count() - 3;
        addSkinItem(tr("custom skin %1").arg(number), copy, QSize(182, 137));
        // addSkinItem appends, so the new entry is the last row.
        entry = m_list->item(m_list->count() - 1);
    }
    m_list->setCurrentItem(entry);
    // Selecting an item from code emits no clicked signal, so the skin has to be applied here.
    applySkin(copy);
}

// Returns the path under which the skin folder holds the bytes, or an empty string if the folder
// or the file could not be written. An existing file with the same bytes is reused, and one with
// other bytes is never overwritten by the loop's choice of name.
QString SkinChooseWidget::copyIntoSkinFolder(const QString &source, const QByteArray &bytes) const
{
    const QString folder = skinFolder();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcShell) << "cannot create the skin folder" << folder;
        return QString();
    }
    const QFileInfo from(source);
    QString target = QDir(folder).absoluteFilePath(from.fileName());
    // The chosen file may be the folder's own. Canonical paths are compared so that another
    // spelling of the same path still matches; the content is compared too, since the file may
    // have changed after it was read.
    if (QFileInfo(target).canonicalFilePath() == from.canonicalFilePath() && holds(target, bytes))
        return target;
    // A different picture under the same name gets a name of its own rather
    // than silently showing the older one.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        // A link is passed over even when it leads to the same bytes. The loop tests for links
        // separately because exists() follows them and is false for a link whose target is gone.
        if (!QFileInfo(target).isSymLink() && holds(target, bytes))
            return target;
        // If "sea.png" is taken by another picture, "sea (2).png" is tried, then "sea (3).png".
        // The three values go in through one arg call, so a "%1" within the file name is not
        // replaced by a later one.
        target = QDir(folder).absoluteFilePath(QStringLiteral("%1 (%2).%3").arg(from.completeBaseName(), QString::number(n), from.suffix()));
    }
    // The bytes the worker checked, not the file read again: it may have
    // been replaced since.
    QSaveFile copy(target);
    // QSaveFile writes to a temporary file that takes the target's name only on commit, so a
    // failed write leaves no half-written skin.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        qCWarning(lcShell) << "cannot copy the skin picture into" << target << copy.errorString();
        return QString();
    }
    return target;
}

void SkinChooseWidget::onSlotSaveSkin()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || isReadingPicture())
        return;
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    if (!config.isWritable())
        return;
    config.setValue(QStringLiteral("skin/skinPath"), itemPath(item));
    // setValue reports no error itself. Writing out now lets status() tell whether the path
    // reached the file, and on failure the dialog stays open.
    config.sync();
    if (config.status() != QSettings::NoError) {
        qCWarning(lcShell) << "cannot save the skin in" << config.fileName();
        return;
    }
    close();
}

// Gives up a picture still being read, then undoes the preview. The theme is set again only if the
// selected item is not the saved skin; with nothing selected the empty path differs, so the saved
// skin is applied.
void SkinChooseWidget::onSlotCancelHandle()
{
    m_customCheck->cancel();
    setReading(false);
    const QString saved = savedSkinPath();
    if (itemPath(m_list->currentItem()).compare(saved, Qt::CaseInsensitive) != 0)
        applySkin(saved);
    close();
}

// Uses the cursor's place on the screen instead of an event's position, because the events come
// from several widgets with coordinates of their own. Gives null over empty space.
QListWidgetItem *SkinChooseWidget::itemUnderCursor() const
{
    return m_list->itemAt(m_list->viewport()->mapFromGlobal(QCursor::pos()));
}

// The delete label lies over a corner of its item, so the item under the cursor is the one to
// delete.
void SkinChooseWidget::onSlotItemDeleteAction()
{
    QListWidgetItem *item = itemUnderCursor();
    if (!item) {
        m_deleteLabel->hide();
        return;
    }
    deleteSkinItem(item);
}

bool SkinChooseWidget::removeSkinFile(const QString &path) const
{
    // Only files of the skin folder itself; a link is removed, not followed.
    const QFileInfo file(path);
    const QString folder = QDir(skinFolder()).canonicalPath();
    // A missing skin folder has an empty canonical path, and then nothing is deleted. The file's
    // directory must be the folder itself: a picture in a subfolder of it is refused.
    if (folder.isEmpty() || QDir(file.absolutePath()).canonicalPath() != folder) {
        qCWarning(lcShell) << "refusing to delete a skin outside the skin folder:" << path;
        return false;
    }
    return QFile::remove(file.absoluteFilePath());
}

// Removes a custom skin's file first and its entry second, then repairs what depended on the
// entry: the theme, the numbering and the selection.
void SkinChooseWidget::deleteSkinItem(QListWidgetItem *item)
{
    const int row = m_list->row(item);
    if (row < 0)
        return;
    if (row < kBuiltInSkins) {
        ZMessageBox::showMessage(tr("select a custom skin!"), ZMessageBox::Ok, QString());
        return;
    }
    const QString path = itemPath(item);
    // The entry stays if its file cannot be removed, which includes a file that is already gone.
    if (!removeSkinFile(path)) {
        m_deleteLabel->hide();
        return;
    }
    // takeItem hands the item over to the caller, so it is deleted here; item is invalid from now
    // on, which is why path was copied before.
    delete m_list->takeItem(row);

    Theme *theme = Theme::instance();
    // When the skin being shown is deleted, the last remaining entry replaces it. The path in the
    // config file is not touched.
    if (path == theme->skinPath()) {
        QString next = m_list->count() > 0 ? itemPath(m_list->item(m_list->count() - 1)) : QString();
        if (next.isEmpty())
            next = savedSkinPath();
        applySkin(next);
    }

    // Closes the gap in the numbers: if row 5 of rows 4 to 6 goes, "custom skin 3" moves up to row
    // 5 and becomes "custom skin 2". customSkinRead counts on this when it numbers a new entry.
    for (int r = kBuiltInSkins; r < m_list->count(); ++r)
        m_list->item(r)->setText(tr("custom skin %1").arg(r - kBuiltInSkins + 1));

    // Removing a row can move the selection, so it is put back on the entry whose skin the theme
    // shows.
    for (int r = m_list->count() - 1; r >= 0; --r) {
        if (itemPath(m_list->item(r)).compare(theme->skinPath(), Qt::CaseInsensitive) == 0) {
            m_list->setCurrentRow(r);
            break;
        }
    }
    m_deleteLabel->hide();
}

// Moves the delete label along with the hovered custom skin, runs the deletion when the label is
// released, and keeps mouse moves away from the buttons.
bool SkinChooseWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list || watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            QListWidgetItem *item = itemUnderCursor();
            if (!item) {
                m_deleteLabel->hide();
            } else if (m_list->row(item) >= kBuiltInSkins) {
                const QRect box = m_list->visualItemRect(item);
                // Puts the label in the item's lower right corner. With box.right() at 199 and a
                // label 40 wide, x is 154, so the label covers 154 to 193 and leaves 6 pixels
                // free; its bottom edge is flush with the item's.
                m_deleteLabel->move(box.right() - 6 - m_deleteLabel->width() + 1, box.bottom() - m_deleteLabel->height() + 1);
                m_deleteLabel->show();
            }
            break;
        }
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    if (watched == m_deleteLabel && event->type() == QEvent::MouseButtonRelease) {
        onSlotItemDeleteAction();
        return true;
    }

    if (watched == m_customButton) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Enter:
        case QEvent::Leave:
            m_customButton->setIcon(QIcon(QStringLiteral(":/skin_sysButton/custom")));
            break;
        default:
            break;
        }
    }
    // A move swallowed here reaches neither the button nor, through it, the dialog beneath.
    if ((watched == m_customButton || watched == m_saveButton || watched == m_cancelButton || watched == m_closeButton)
        && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

void SkinChooseWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The close button is in no layout, so it is placed by hand: at a width of 650 its left edge
    // is at 615. It is raised to stay above the other children.
    m_closeButton->move(width() - m_closeButton->width() - 5, 3);
    m_closeButton->raise();
    // Replaces the icon size that the constructor set.
    m_list->setIconSize(QSize(225, 135));
}

void SkinChooseWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const int w = width();
    QPainter painter(this);
    m_margin->paint(painter);
    // Painted from back to front: the white area stops 5 pixels short of each edge to leave the
    // shadow visible, and the title band and its line go on top of it. QRect's two corners are
    // inclusive, so at a width of 650 the band spans 5 to 644, as wide as the 640-pixel line below
    // it.
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    painter.fillRect(QRect(QPoint(5, 5), QPoint(w - 6, 37)), QColor(QStringLiteral("#ebf6fb")));
    painter.fillRect(QRect(5, 38, w - 10, 1), QColor(QStringLiteral("#dae5ea")));
}
