/*
 * Collects a person's details and a face picture and stores them as a new person together with the
 * face's feature values. The picture comes from an alarm notice while a capture is on, or from a
 * chosen file; in both cases the loader reads it, pictureRead judges the answer and takeFeature
 * puts the features into m_person. save needs them and the required fields, then writes the
 * picture file, inserts the record and hands the features to the devices, in that order. m_reading
 * tells pictureRead which source it is answering, and so must be set before each load.
 */
#include "GuestEditWindow.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "FieldCaption.h"
#include "FileChooser.h"
#include "FramelessDrag.h"
#include "IAddRefAble.h"
#include "Kavo_Proto_t.h"
#include "Label.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "OrgCode.h"
#include "OutsidePictureLoader.h"
#include "ReadingSign.h"
#include "PushButton.h"
#include "ShadowMargin.h"
#include "SqlVisitorDatabase.h"
#include "StoreText.h"
#include "TextWidth.h"
#include "UserRights.h"
#include "ZMenu.h"
#include "ZMessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace {

// The only nSubKind of an alarm event from which dispatch takes a picture.
constexpr int kFaceUnknown = 151;

// Organisation names come from operators: "&" in a menu or on a button is
// shown as itself, never as the mark of a shortcut.
QString shownAsItself(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The fields of table_person, less the closing NUL.
constexpr int kMaxNameBytes = int(sizeof(PersonDBInfo::name)) - 1;
constexpr int kMaxNumberBytes = int(sizeof(PersonDBInfo::certificate)) - 1;
constexpr int kMaxUnitBytes = int(sizeof(PersonDBInfo::company)) - 1;

// Assigning a fresh PersonDBInfo drops the old texts and features. Of the marks set after it, org
// matters most: -2 means that nothing is chosen and is refused by save, while -1 is the black list
// and is accepted.
void clearPerson(PersonDBInfo &person)
{
    person = PersonDBInfo();
    person.personId = -1;
    person.sex = -1;
    person.org = -2;
    person.type = -1;
}

} // namespace

GuestEditWindow::GuestEditWindow(QWidget *parent)
    : QWidget(parent)
    , m_pictureReader(new OutsidePictureLoader(this))
    , m_rootMenu(new ZMenu(this))
{
    connect(m_pictureReader, &OutsidePictureLoader::loaded, this, &GuestEditWindow::pictureRead);
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    // close() therefore also ends the object's life. Qt deletes it later from the event loop, so
    // save and onSlotClose can still return normally after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(543, 544);
    clearPerson(m_person);
    setReceiveLevel(0);
    MessageCenter::instance()->addDispatcher(this);
    m_registered = true;
    loadOrganizations();
    buildWidgets();
    // 543 x 544, wider where the marked captions and their fields need it.
    TextWidth::fixSize(this, 543, 544);
    connect(m_rootMenu, &ZMenu::signalPressed, this, &GuestEditWindow::onSlotOrgPressed);
}

GuestEditWindow::~GuestEditWindow()
{
    unregister();
}

// Reached from save, onSlotClose and the destructor. The flag makes every call after the first
// return at once, so the dispatcher is removed just once; a MessageCenter that no longer exists is
// skipped.
void GuestEditWindow::unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    if (MessageCenter *center = MessageCenter::existing())
        center->removeDispatcher(this);
}

void GuestEditWindow::buildWidgets()
{
    auto *title = new Label(tr("Add Guest"), this);
    setWindowTitle(title->caption());
    title->move(27, 15);

    auto *nameLabel = new QLabel(tr("Name:"), this);
    nameLabel->setMinimumWidth(40);
    m_name = new QLineEdit(this);
    m_name->setFixedWidth(100);
    auto *genderLabel = new QLabel(tr("Gender:"), this);
    m_gender = new QComboBox(this);
    m_gender->addItems({tr("Male"), tr("Female")});
    TextWidth::fixWidth(m_gender, 50);
    auto *orgLabel = new QLabel(tr("Organization:"), this);
    orgLabel->setMinimumWidth(40);
    m_org = new QPushButton(tr("Please Select"), this);
    m_org->setMinimumWidth(100);
    m_org->setMenu(m_rootMenu);
    auto *credLabel = new QLabel(tr("Cred:"), this);
    credLabel->setMinimumWidth(40);
    m_credential = new QComboBox(this);
    m_credential->addItems({tr("ID Card"), tr("Passport"), tr("Driver's license")});
    TextWidth::fixWidth(m_credential, 100);
    auto *numberLabel = new QLabel(tr("Number:"), this);
    m_number = new QLineEdit(this);
    m_number->setFixedWidth(155);
    auto *unitLabel = new QLabel(tr("Unit:"), this);
    unitLabel->setMinimumWidth(40);
    m_unit = new QLineEdit(this);
    for (QLabel *required : {nameLabel, orgLabel, numberLabel, unitLabel})
        FieldCaption::markRequired(required);

    auto *form = new QGridLayout;
    form->setContentsMargins(0, 50, 0, 0);
    form->setVerticalSpacing(10);
    form->setHorizontalSpacing(6);
    form->addWidget(nameLabel, 0, 0);
    form->addWidget(m_name, 0, 1, Qt::AlignLeft);
    form->addWidget(genderLabel, 0, 2, Qt::AlignRight);
    form->addWidget(m_gender, 0, 3, Qt::AlignLeft);
    form->addWidget(orgLabel, 1, 0);
    form->addWidget(m_org, 1, 1, Qt::AlignLeft);
    form->addWidget(credLabel, 2, 0, Qt::AlignRight);
    form->addWidget(m_credential, 2, 1, Qt::AlignLeft);
    form->addWidget(numberLabel, 2, 2, Qt::AlignRight);
    form->addWidget(m_number, 2, 3, Qt::AlignLeft);
    form->addWidget(unitLabel, 3, 0);
    form->addWidget(m_unit, 3, 1, 1, 3);
    // The form sits about 70 px in from each side, less where its texts
    // need the room.
    auto *formRow = new QHBoxLayout;
    formRow->setContentsMargins(0, 0, 0, 0);
    // The stretches are shares of the spare width, not pixels: 137 px to spare become 70 on the
    // left and 67 on the right, and a form that needs the whole width leaves nothing for either.
    formRow->addStretch(70);
    formRow->addLayout(form);
    formRow->addStretch(67);

    auto *picLabel = new QLabel(tr("Picinfo:"), this);
    FieldCaption::markRequired(picLabel);
    m_idCard = new QLabel(this);
    m_idCard->setFixedSize(271, 198);
    // The picture is scaled to the label's size, so the fixed size has to be set first.
    m_idCard->setPixmap(QPixmap(QStringLiteral(":/vistor/idcard")).scaled(m_idCard->size()));
    m_idCard->setStyleSheet(QStringLiteral("border: 2px dashed rgb(200,201,204);"));
    m_photo = new QLabel(this);
    m_photo->setFixedSize(160, 200);
    m_photo->setStyleSheet(QStringLiteral("border: 2px dashed rgb(200,201,204);"));
    m_photo->setToolTip(tr("Click to choose a picture file"));
    // A QLabel has no click signal: eventFilter turns a left-button release on it into the file
    // chooser.
    m_photo->installEventFilter(this);
    m_takePic = new QPushButton(tr("Take Pic"), this);
    m_takePic->setMinimumWidth(54);
    m_takePicAgain = new PushButton(this);
    m_takePicAgain->setText(tr("Take Pic Again"));
    m_takePicAgain->setPicName(QStringLiteral(":/vistor/reback"));
    m_takePicAgain->setTextVisible(true);
    m_takePicAgain->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_takePicAgain->setFixedWidth(qMax(100, m_takePicAgain->width()));
    auto *takeRow = new QHBoxLayout;
    takeRow->setContentsMargins(0, 10, 0, 10);
    // Its own spacing: the grid's 0 would have the two buttons touch.
    takeRow->setSpacing(6);
    takeRow->addWidget(m_takePicAgain);
    takeRow->addWidget(m_takePic);
    auto *pictures = new QGridLayout;
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->setSpacing(0);
    pictures->addWidget(picLabel, 0, 1);
    pictures->addWidget(m_idCard, 1, 0);
    pictures->addWidget(m_photo, 1, 1);
    pictures->addLayout(takeRow, 2, 1);

    m_saveAndContinue = new QPushButton(tr("Save and Continue"), this);
    TextWidth::fixSize(m_saveAndContinue, 128, 24);
    m_save = new QPushButton(tr("Save"), this);
    TextWidth::fixSize(m_save, 128, 24);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 20);
    buttons->addWidget(m_saveAndContinue);
    buttons->addWidget(m_save);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 3, 5, 7);
    outer->addLayout(formRow);
    outer->addLayout(pictures);
    // The room under the pictures gives way where the form's rows run taller
    // (Chinese fonts): the photo's buttons stay under its frame.
    outer->addStretch();
    outer->addLayout(buttons);

    m_close = new QPushButton(QStringLiteral("X"), this);
    m_close->setStyleSheet(QStringLiteral("QPushButton::hover{ background:rgb(217,43,43); }"));
    // 15 x 15 at the top right, wider where the cross needs it.
    m_close->setFixedSize(qMax(15, TextWidth::buttonWidth(m_close)), 15);
    m_close->move(width() - 7 - m_close->width(), 10);

    // The button is not checkable, so checked is false and save gets 0, which closes the window
    // after a successful save.
    connect(m_save, &QPushButton::clicked, this, [this](bool checked) { save(checked ? 1 : 0); });
    connect(m_saveAndContinue, &QPushButton::clicked, this, &GuestEditWindow::onSlotSaveAndContinue);
    connect(m_close, &QPushButton::clicked, this, &GuestEditWindow::onSlotClose);
    connect(m_takePic, &QPushButton::clicked, this, &GuestEditWindow::onSlotTakePic);
    UserRights::enableWith(m_save, UserRights::kResources);
    UserRights::enableWith(m_saveAndContinue, UserRights::kResources);
}

void GuestEditWindow::loadOrganizations()
{
    m_orgs.clear();
    // Without a store the list stays empty, and the menu then shows only the hint.
    if (SqlVisitorDatabase *store = SqlVisitorDatabase::instance())
        store->selectOrgs(m_orgs);
    buildOrgMenu();
}

void GuestEditWindow::buildOrgMenu()
{
    // Without an organisation the box would open nothing: it tells where the
    // first one is made instead.
    if (m_orgs.isEmpty())
        m_rootMenu->addAction(noOrganizationHint())->setEnabled(false);
    for (const OrgDBInfo &org : qAsConst(m_orgs)) {
        const QString code = OrgCode::make(org.parentId, org.orgId);
        if (org.parentId != 0 || code.isEmpty())
            continue;
        auto *menu = new ZMenu(shownAsItself(org.name), m_rootMenu);
        // The object name carries the code through the menu tree: addChildOrgMenus reads the
        // organisation's id back from it and compares it when looking for circles.
        menu->setObjectName(code);
        m_rootMenu->addMenu(menu);
        // Each menu passes presses on to the one above it, so a press at any depth reaches the
        // root menu and from there onSlotOrgPressed.
        connect(menu, &ZMenu::signalPressed, m_rootMenu, &ZMenu::signalPressed);
        addChildOrgMenus(menu);
    }
}

// Scans the whole list for organisations whose parent is the one named by this menu, and calls
// itself for each match. With A (id 1, parent 0) and B (id 2, parent 1), buildOrgMenu adds A, the
// scan for A adds B, and the scan for B finds nothing and ends the branch.
void GuestEditWindow::addChildOrgMenus(QMenu *parent)
{
    const int parentId = OrgCode::orgIdOf(parent->objectName());
    for (const OrgDBInfo &org : qAsConst(m_orgs)) {
        const QString code = OrgCode::make(org.parentId, org.orgId);
        if (org.parentId != parentId || code.isEmpty())
            continue;
        // A stored circle of parents would nest menus without end.
        bool above = false;
        // Climbs by QObject parents up to the root menu, which works because each submenu is
        // constructed with the menu above it as its parent; keep that when changing how menus are
        // made.
        for (QObject *up = parent; up && up != m_rootMenu; up = up->parent())
            above = above || up->objectName() == code;
        if (above)
            continue;
        auto *menu = new ZMenu(shownAsItself(org.name), parent);
        menu->setObjectName(code);
        parent->addMenu(menu);
        if (auto *zParent = qobject_cast<ZMenu *>(parent))
            connect(menu, &ZMenu::signalPressed, zParent, &ZMenu::signalPressed);
        addChildOrgMenus(menu);
    }
}

QString GuestEditWindow::noOrganizationHint()
{
    return tr("No organisation yet: on the Profile page, right-click the empty part of the "
              "Organization panel and choose \"Add Group\".");
}

void GuestEditWindow::onSlotOrgPressed(const QString &title, const QString &code)
{
    // A press in the root menu outside every organisation names none.
    if (!OrgCode::isOrganization(code))
        return;
    m_rootMenu->close();
    m_org->setText(title);
    m_person.org = OrgCode::orgIdOf(code);
}

// The -1 set here passes save's test for a missing organisation. The flag is needed later too:
// setInputEnabled uses it to keep the organisation button off, and onSlotSaveAndContinue to put -1
// back after clearing the person.
void GuestEditWindow::setBlackPerson(bool black)
{
    m_black = black;
    if (black) {
        m_org->setText(tr("Black Person"));
        m_org->setEnabled(false);
        m_person.org = -1;
    }
}

// Starts waiting for a face alarm. An earlier picture stops counting at once, so save refuses
// until a new one has been read. The button stays off until pictureRead succeeds, be it with an
// alarm's picture or with a chosen file.
void GuestEditWindow::onSlotTakePic()
{
    m_capturing = !m_capturing;
    if (m_capturing) {
        m_hasFeature = false;
        m_takePic->setText(tr("recing"));
        m_takePic->setEnabled(false);
    }
}

void GuestEditWindow::dispatch(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!m_capturing || !notice || notice->nKind != LM_ALARM_EVENT || notice->nSubKind != kFaceUnknown)
        return;
    // One alarm's picture at a time; the alarms meanwhile pass by.
    if (isReadingPicture())
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    const QSize kept(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide);
    // Picture bytes carried by the notice go before its path. This QByteArray constructor copies
    // them, so a load that goes on after dispatch returns does not depend on the notice's buffer.
    if (notice->pPicture && notice->nPicLen > 0) {
        m_reading = Source::AlarmBytes;
        m_pictureReader->loadData(
            QByteArray(reinterpret_cast<const char *>(notice->pPicture), int(notice->nPicLen)), QString(), kept);
    } else {
        m_reading = Source::AlarmFile;
        m_pictureReader->load(notice->strPicPath, kept);
    }
}

void GuestEditWindow::onSlotPictureFromFile()
{
    choosePicture(FileChooser::openFileName(this, tr("Chose Picture"), QDir::currentPath(),
                                            tr("Pictures (*.jpg *.jpeg *.png *.bmp)")));
}

void GuestEditWindow::choosePicture(const QString &path)
{
    // An empty path changes nothing: the picture and features taken before remain.
    if (path.isEmpty())
        return;
    m_reading = Source::ChosenFile;
    // The inputs stay locked until pictureRead answers, which unlocks them before it looks at the
    // result, so a failed read does not leave them off. The close button is not among them and
    // works throughout.
    setInputEnabled(false);
    if (!m_readingSign)
        m_readingSign = new ReadingSign(m_photo);
    m_readingSign->setReading(true);
    m_pictureReader->load(path, QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide));
}

bool GuestEditWindow::isReadingPicture() const
{
    return m_pictureReader->isLoading();
}

void GuestEditWindow::setInputEnabled(bool enabled)
{
    // Comes before the loop because a widget that is disabled loses the keyboard focus; giveBack
    // comes after it because a disabled widget cannot take the focus again.
    if (!enabled)
        m_keyboard.hold();
    for (QWidget *input : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_gender),
                           static_cast<QWidget *>(m_credential), static_cast<QWidget *>(m_number),
                           static_cast<QWidget *>(m_unit), static_cast<QWidget *>(m_photo),
                           static_cast<QWidget *>(m_saveAndContinue), static_cast<QWidget *>(m_save)})
        input->setEnabled(enabled);
    // These two depend on more than the lock: a black-listed person's organisation stays fixed,
    // and a running capture keeps its button off.
    m_org->setEnabled(enabled && !m_black);
    m_takePic->setEnabled(enabled && !m_capturing);
    if (enabled)
        m_keyboard.giveBack();
}

// Answers for all three sources, but only a chosen file had locked the inputs. A refused picture
// or a failed extraction returns with m_capturing unchanged, so a running capture goes on with the
// next alarm; success from any source ends it.
void GuestEditWindow::pictureRead(const QString &path, OutsidePicture::Check check, const QImage &picture)
{
    const Source source = m_reading;
    if (source == Source::ChosenFile) {
        setInputEnabled(true);
        if (m_readingSign)
            m_readingSign->setReading(false);
    }
    if (check != OutsidePicture::Ok) {
        ZMessageBox::showMessage(this, tr("picture load fail!") + QLatin1Char('\n') + OutsidePicture::refusalText(check),
                                 ZMessageBox::Ok);
        return;
    }
    if (!takeFeature(picture, source == Source::AlarmFile ? path : QString())) {
        // A failed extraction is reported only for a file the operator chose. During a capture it
        // passes silently, and the next alarm is tried.
        if (source == Source::ChosenFile)
            ZMessageBox::showMessage(this, tr("Feature extraction failed!"), ZMessageBox::Ok);
        return;
    }
    m_capturedPath = path;
    m_capturing = false;
    m_takePic->setText(tr("Take Pic"));
    m_takePic->setEnabled(true);
    ZMessageBox::showMessage(this, tr("Recognition Successfull!"), ZMessageBox::Ok);
}

// ExtractFaceFeature gets either the path or the pixels, with null for the other: a path only for
// an alarm's file, pixels for alarm bytes and chosen files. The photo, the features and
// m_hasFeature change only after a result of 1, so a failure keeps the earlier picture.
bool GuestEditWindow::takeFeature(const QImage &picture, const QString &alarmPath)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int units = int(CCommon::instance()->GetFaceFeatureSize());
    // Keeps the copy into m_person.feature within its bounds. Each value takes 4 bytes, so 128
    // values would make a buffer of 512.
    if (units <= 0 || units > PersonDBInfo::maxFeatureValues)
        return false;
    m_featureSize = units;
    std::vector<char> feature(size_t(units) * 4);
    const QByteArray pathUtf8 = alarmPath.toUtf8();
    const int result = CCommon::instance()->ExtractFaceFeature(
        alarmPath.isEmpty() ? nullptr : pathUtf8.constData(), alarmPath.isEmpty() ? rgb.constBits() : nullptr, 0, 0,
        rgb.width(), rgb.height(), int(rgb.sizeInBytes()), feature.data());
    if (result != 1)
        return false;
    m_hasFeature = true;
    m_capturedImage = picture;
    m_photo->setPixmap(QPixmap::fromImage(picture).scaled(m_photo->size(), Qt::IgnoreAspectRatio));
    std::memcpy(m_person.feature, feature.data(), feature.size());
    return true;
}

bool GuestEditWindow::savePicture(const QString &target) const
{
    // Creates the picture directory where it is missing. QImage then picks the format from the
    // file name's suffix, here .jpg.
    QDir().mkpath(QFileInfo(target).absolutePath());
    return m_capturedImage.save(target);
}

// Returns 0 once the person is stored and -1 when something stopped it. A keepOpen of 0 also
// closes the window after success.
int GuestEditWindow::save(int keepOpen)
{
    // A chosen picture still being read is not there yet.
    if ((isReadingPicture() && m_reading == Source::ChosenFile) || !UserRights::check(UserRights::kResources))
        return -1;
    struct Check
    {
        bool failed;
        QString message;
    };
    // The limits below count UTF-8 bytes, not characters: a name of three common Chinese
    // characters measures 9.
    const QByteArray name = m_name->text().toUtf8();
    const QByteArray number = m_number->text().toUtf8();
    const QByteArray unit = m_unit->text().toUtf8();
    // Every required field left empty is named at once, by its caption.
    const Check required[] = {
        {name.isEmpty(), FieldCaption::name(tr("Name:"))},
        {m_person.org == -2, FieldCaption::name(tr("Organization:"))},
        {number.isEmpty(), FieldCaption::name(tr("Number:"))},
        {unit.isEmpty(), FieldCaption::name(tr("Unit:"))},
        {!m_hasFeature, FieldCaption::name(tr("Picinfo:"))},
    };
    QStringList missing;
    for (const Check &check : required) {
        if (check.failed)
            missing << check.message;
    }
    if (!missing.isEmpty()) {
        QString message = tr("Fill in the fields marked *: %1").arg(missing.join(tr(", ")));
        if (m_person.org == -2 && m_orgs.isEmpty())
            message += QLatin1Char('\n') + noOrganizationHint();
        ZMessageBox::showMessage(this, message, ZMessageBox::Ok);
        return -1;
    }
    const Check checks[] = {
        // Longer texts would be cut by their fields.
        {name.size() > kMaxNameBytes, tr("Name is too long!")},
        {number.size() > kMaxNumberBytes, tr("Number is too long!")},
        {unit.size() > kMaxUnitBytes, tr("Unit is too long!")},
    };
    for (const Check &check : checks) {
        if (check.failed) {
            ZMessageBox::showMessage(this, check.message, ZMessageBox::Ok);
            return -1;
        }
    }
    setStoreText(m_person.name, m_name->text());
    setStoreText(m_person.certificate, m_number->text());
    setStoreText(m_person.company, m_unit->text());
    m_person.sex = m_gender->currentIndex();
    // Stored types count from 1, so Passport, index 1, becomes 2.
    m_person.type = m_credential->currentIndex() + 1;

    // A save the store refuses keeps the editor open with what was typed,
    // and leaves no picture behind.
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    if (!store) {
        ZMessageBox::showMessage(this, tr("Add Failed!"), ZMessageBox::Ok);
        return -1;
    }
    // Fetched before the picture is written because the id names the file: 12 gives facedb/12.jpg
    // under the current directory.
    m_person.personId = store->nextPersonId();
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("facedb/%1.jpg").arg(m_person.personId));
    // The file comes before the record, so that no record is inserted for a picture that could not
    // be written. A partly written file is removed.
    if (!savePicture(target)) {
        QFile::remove(target);
        ZMessageBox::showMessage(this, tr("Add Failed!"), ZMessageBox::Ok);
        return -1;
    }
    setStoreText(m_person.picturePath, target);
    if (store->insertPerson(m_person, m_featureSize) != 0) {
        QFile::remove(target);
        // Takes back the path set above, as the file it named has just been removed.
        std::memset(m_person.picturePath, 0, sizeof m_person.picturePath);
        ZMessageBox::showMessage(this, tr("Add Failed!"), ZMessageBox::Ok);
        return -1;
    }
    // The block goes with the command; the module frees it.
    void *block = AllocKavoBlock(size_t(m_featureSize) * 4);
    // The record is already stored here, so a null block skips only the handing over to the
    // devices.
    if (block) {
        std::memcpy(block, m_person.feature, size_t(m_featureSize) * 4);
        CCommon::instance()->AddGuestToDevice(m_person.personId, block);
    }
    emit guestSaved();
    ZMessageBox::showMessage(this, tr("Add Successfull!"), ZMessageBox::Ok);
    if (keepOpen == 0) {
        // Leaves the MessageCenter before closing, as the object lives on until the event loop
        // deletes it.
        unregister();
        close();
    }
    return 0;
}

void GuestEditWindow::onSlotSaveAndContinue()
{
    if (save(1) == -1)
        return;
    // Reached only after a successful save. clearPerson sets the organisation back to -2, so it
    // has to be chosen anew for the next person, except on the black list, where -1 is restored
    // below. Clearing m_hasFeature makes save ask for a new picture.
    m_capturedPath.clear();
    m_capturedImage = QImage();
    m_hasFeature = false;
    m_photo->clear();
    clearPerson(m_person);
    m_name->clear();
    m_number->clear();
    m_unit->clear();
    m_gender->setCurrentIndex(0);
    if (m_black) {
        m_person.org = -1;
    } else {
        m_org->setText(tr("Please Select"));
    }
}

void GuestEditWindow::onSlotClose()
{
    // A read may still be running, since the close button is not locked while a picture loads.
    m_pictureReader->cancel();
    unregister();
    close();
}

void GuestEditWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the editor as its "X" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onSlotClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GuestEditWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The constructor may widen the window after buildWidgets has placed the cross, so its place
    // is worked out again: a cross 15 wide in a window of 543 goes to x 521. Qt holds resize
    // events back while the window is hidden, so m_close exists by the first one.
    m_close->move(width() - 7 - m_close->width(), 10);
}

bool GuestEditWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_photo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        onSlotPictureFromFile();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GuestEditWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    m_margin->paint(painter);
    painter.fillRect(QRect(QPoint(5, 3), QPoint(w - 6, 5)), QColor(7, 130, 237));
    // A QRect made from two points includes both. The blue bar covers rows 3 to 5 and the white
    // starts at row 5, so painting white last leaves two blue rows, 3 and 4. At a width of 543
    // both run from x 5 to 537.
    painter.fillRect(QRect(QPoint(5, 5), QPoint(w - 6, h - 6)), Qt::white);
}
