/*
 * Takes a map's name, picture and description and saves them in two steps. onSlotClickedSave makes
 * the quick checks, locks the input and starts the picture check; onPictureChecked unlocks it,
 * judges the result and stores the picture if needed before accepting. Throughout, m_info is the
 * record being edited: setMapInfo fills it, a successful save updates it and fillMapInfo copies
 * the result out.
 */
#include "EMapEditWidget.h"

#include "FileChooser.h"
#include "FramelessDrag.h"
#include "MapPictureFile.h"
#include "MyPushButton.h"
#include "OutsidePictureLoader.h"
#include "RecordBuffer.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

EMapEditWidget::EMapEditWidget(QWidget *parent)
    : ShadowPop(parent, true)
    , m_layout(new QVBoxLayout)
    , m_grid(new QGridLayout)
    , m_nameLabel(new QLabel(tr("Map Name:"), this))
    , m_nameEdit(new QLineEdit(this))
    , m_pathLabel(new QLabel(tr("Select Picture:"), this))
    , m_pathEdit(new QLineEdit(this))
    , m_describeLabel(new QLabel(tr("Describe:"), this))
    , m_describeEdit(new QTextEdit(this))
    , m_browseButton(new MyPushButton(tr("Browser"), this))
    , m_saveButton(new MyPushButton(tr("Save"), this))
    , m_cancelButton(new MyPushButton(tr("Cancel"), this))
    , m_pictureCheck(new OutsidePictureLoader(this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(500, 300);
    m_describeEdit->setAcceptRichText(false);

    m_grid->setContentsMargins(10, 20, 10, 20);
    m_grid->addWidget(m_nameLabel, 0, 0, Qt::AlignRight);
    m_grid->addWidget(m_nameEdit, 0, 1);
    m_grid->addWidget(m_pathLabel, 1, 0, Qt::AlignRight);
    m_grid->addWidget(m_pathEdit, 1, 1);
    m_grid->addWidget(m_browseButton, 1, 2);
    m_grid->addWidget(m_describeLabel, 2, 0, Qt::AlignRight);
    m_grid->addWidget(m_describeEdit, 2, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);

    m_layout->setSpacing(10);
    m_layout->setContentsMargins(20, 54, 20, 20);
    m_layout->addLayout(m_grid);
    m_layout->addLayout(buttons);
    setLayout(m_layout);

    // Queued, so the button has finished its own click handling before a slot opens a modal box or
    // closes the dialog.
    connect(m_browseButton, &QPushButton::clicked, this, &EMapEditWidget::onSlotClickedChoose, Qt::QueuedConnection);
    connect(m_saveButton, &QPushButton::clicked, this, &EMapEditWidget::onSlotClickedSave, Qt::QueuedConnection);
    setMainButton(m_saveButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &EMapEditWidget::onSlotClickedCancel, Qt::QueuedConnection);
    m_pictureCheck->setKeepBytes(true);
    m_pictureCheck->setWaitedFor(true);
    connect(m_pictureCheck, &OutsidePictureLoader::loaded, this, &EMapEditWidget::onPictureChecked);
    setAddMode(true);
}

bool EMapEditWidget::isCheckingPicture() const
{
    return m_pictureCheck->isLoading();
}

// Moves the picture out and leaves a null image behind, so a second call returns a null image.
QImage EMapEditWidget::takePicture()
{
    return std::exchange(m_picture, QImage());
}

void EMapEditWidget::setInputEnabled(bool enabled)
{
    // Qt takes the focus from a widget that is disabled, so hold comes before the loop and
    // giveBack only after the fields are enabled again.
    if (!enabled)
        m_keyboard.hold();
    for (QWidget *input : {static_cast<QWidget *>(m_nameEdit), static_cast<QWidget *>(m_pathEdit),
                           static_cast<QWidget *>(m_describeEdit), static_cast<QWidget *>(m_browseButton),
                           static_cast<QWidget *>(m_saveButton)})
        input->setEnabled(enabled);
    if (enabled)
        m_keyboard.giveBack();
}

void EMapEditWidget::setMapInfo(const MapDBInfo &info)
{
    m_info = info;
    m_nameEdit->setText(storeText(m_info.name));
    // A picture kept in the map-picture folder is named by its content there:
    // the field shows the map's own name for it, not that name.
    const QString url = storeText(m_info.url);
    // A kept picture of a map named "Lobby" is shown as "Lobby"; a picture from another folder, or
    // a map without a name, shows the url itself.
    const bool kept = !url.isEmpty() && !storeText(m_info.name).isEmpty()
                      && QFileInfo(url).absolutePath() == QDir(SqlEmapDatabase::mapPictureFolder()).absolutePath();
    m_storedShown = kept ? storeText(m_info.name) : url;
    m_pathEdit->setText(m_storedShown);
    m_describeEdit->setPlainText(storeText(m_info.mark));
}

void EMapEditWidget::setAddMode(bool add)
{
    m_addMode = add;
    // A hot zone's dialog is given its own title by the caller.
    setTitle(add ? tr("Add Map") : tr("Edit map"));
}

// Writes just these three fields, so the id, parent and position already in the caller's record
// stay as they are.
void EMapEditWidget::fillMapInfo(MapDBInfo &info) const
{
    copyStoreText(info.name, m_info.name);
    copyStoreText(info.url, m_info.url);
    copyStoreText(info.mark, m_info.mark);
}

void EMapEditWidget::onSlotClickedChoose()
{
    const QString path = FileChooser::openFileName(this, tr("Select a map"), QStringLiteral("."),
                                                   tr("Image Files(*.jpg *.bmp *.png)"));
    if (!path.isEmpty())
        m_pathEdit->setText(path);
}

// Reverses the substitution made in setMapInfo: while the field still shows m_storedShown, the
// stored url is meant, and any other text is taken as a path. Callers need this instead of the
// field's text, since "Lobby" alone names no file.
QString EMapEditWidget::chosenPath() const
{
    const QString shown = m_pathEdit->text();
    return !m_storedShown.isEmpty() && shown == m_storedShown ? storeText(m_info.url) : shown;
}

QString EMapEditWidget::checkInput(const QString &name, const QString &path) const
{
    if (name.isEmpty() && path.isEmpty())
        return tr("Map can't be null!");
    if (path.isEmpty())
        return tr("Url can't be null!");
    if (name.isEmpty())
        return tr("Map name can't be null!");
    // The limit is in UTF-8 bytes, not characters, and leaves one byte for the terminating zero:
    // ten characters of three bytes each need 31.
    if (name.toUtf8().size() >= int(sizeof m_info.name))
        return tr("name is too long!");
    return QString();
}

QString EMapEditWidget::checkPictureAndName(OutsidePicture::Check picture, const QString &name) const
{
    switch (picture) {
    case OutsidePicture::Ok:
        break;
    case OutsidePicture::TooLarge:
        return tr("The picture is larger than 64 megapixels,please choose another!");
    case OutsidePicture::TooSlow:
    case OutsidePicture::Incomplete:
    case OutsidePicture::TooMuchMemory:
    case OutsidePicture::FileTooLarge:
        return OutsidePicture::refusalText(picture);
    case OutsidePicture::NotAPicture:
    case OutsidePicture::OnWindowThread:
        return tr("Pictures are not supported,please choose another!");
    }
    // Asked only when adding, because an edited map would find its own row under its unchanged
    // name and could never be saved.
    if (m_addMode) {
        MapDBInfo *rows = nullptr;
        int count = 0;
        SqlEmapDatabase::instance()->selectMaps(MapDBInfo(), rows, count);
        // Releases the rows on each way out, including the return from inside the loop.
        const auto release = qScopeGuard([&] { releaseRecordBuffer(rows, count); });
        for (int i = 0; i < count; ++i) {
            if (storeText(rows[i].name) == name)
                return tr("Hot zone already exists!");
        }
    }
    return QString();
}

void EMapEditWidget::onSlotClickedSave()
{
    // Clicks are queued, so a second one can arrive after the first has already disabled the
    // button; it must not start another check.
    if (isCheckingPicture())
        return;
    const QString refused = checkInput(m_nameEdit->text(), chosenPath());
    if (!refused.isEmpty()) {
        ZMessageBox::showMessage(refused, ZMessageBox::Ok);
        return;
    }
    // The picture is read on a picture worker; the dialog waits with only
    // Cancel to be used. It is decoded as the map shows it, at its own
    // size, so that a picture the map could not show is refused here.
    setInputEnabled(false);
    m_pictureCheck->load(chosenPath(), QSize(), true);
}

void EMapEditWidget::onPictureChecked(const QString &path, OutsidePicture::Check check, const QImage &picture,
                                      const QByteArray &, const QByteArray &bytes)
{
    // Done first, so that each early return below leaves the dialog usable.
    setInputEnabled(true);
    // setMapInfo or a caller of pathEdit can change the field while it is disabled; a result for a
    // path no longer chosen is dropped.
    if (path != chosenPath())
        return;
    const QString name = m_nameEdit->text();
    const QString refused = checkPictureAndName(check, name);
    if (!refused.isEmpty()) {
        ZMessageBox::showMessage(refused, ZMessageBox::Ok);
        return;
    }
    // An edit that keeps its picture keeps its url and stores no file; an added map stores its
    // picture in any case.
    QString url = storeText(m_info.url);
    if (m_addMode || path != url) {
        // The bytes the worker checked: the file may have been replaced since.
        url = MapPictureFile::store(bytes);
        // A path cut to fit the record would name no file.
        if (url.isEmpty() || url.toUtf8().size() >= int(sizeof m_info.url)) {
            ZMessageBox::showMessage(tr("img save fail!"), ZMessageBox::Ok);
            return;
        }
        // m_info is first changed here, after the last check that can refuse, so a failed save
        // leaves the record untouched.
        setStoreText(m_info.url, url);
    }
    setStoreText(m_info.name, name);
    setStoreText(m_info.mark, m_describeEdit->toPlainText());
    // Set before accept, so the picture is ready for takePicture as soon as the dialog returns to
    // its caller.
    m_picture = picture;
    accept();
}

void EMapEditWidget::onSlotClickedCancel()
{
    m_pictureCheck->cancel();
    // Otherwise the input is unlocked only when a check reports back, so a cancelled one needs it
    // here, or the dialog could come up locked next time.
    setInputEnabled(true);
    reject();
}

