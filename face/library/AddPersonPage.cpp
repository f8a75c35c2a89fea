/*
 * Collects a person's data and up to three face pictures and sends them to the box as the operator
 * works. A new person is sent either by OK or by the first picture chosen, because a picture can
 * be uploaded only under a person id. From then on m_person.szPersonId is filled, and OK modifies
 * that person instead of adding another. Pictures are read asynchronously, and
 * followPictureReads() locks the form meanwhile. setPersonInfo() must run before the dialog is
 * shown, since it fills the library list.
 */
#include "AddPersonPage.h"

#include "CCommon.h"
#include "CFaceManager.h"
#include "ClickedLabel.h"
#include "FramelessDrag.h"
#include "FacePictureFile.h"
#include "FaceText.h"
#include "KORNET_FACE_LIBRARY.h"
#include "FaceDialogs.h"
#include "MyPushButton.h"
#include "OutsidePictureLoader.h"
#include "TextWidth.h"
#include "ZMessageBox.h"
#include "UserRights.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

using FaceDialogs::formLabel;
using FaceDialogs::message;

AddPersonPage::AddPersonPage(int deviceId, int mode, QWidget *parent)
    : ShadowPop(parent, true)
    , m_deviceId(deviceId)
    , m_mode(mode)
    , m_library(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_sex(new QComboBox(this))
    , m_age(new QLineEdit(this))
    , m_idType(new QComboBox(this))
    , m_idNumber(new QLineEdit(this))
    , m_address(new QPlainTextEdit(this))
    , m_remark(new QPlainTextEdit(this))
    , m_ok(new MyPushButton(tr("OK"), this))
    , m_cancel(new MyPushButton(tr("Cancel"), this))
    , m_okReader(new OutsidePictureLoader(this))
{
    m_okReader->setJpegWithin(FacePictureFile::kMaxBytes);
    m_okReader->setWaitedFor(true);
    // slotOK() starts this reader and returns; the rest of adding the person happens in
    // okPictureRead().
    connect(m_okReader, &OutsidePictureLoader::loaded, this, &AddPersonPage::okPictureRead);
    // An empty szPersonId means that the person is not on the box yet. slotOK() and
    // slotPiclableClick() both decide by it, so it has to start as zeros.
    std::memset(&m_person, 0, sizeof m_person);
    resize(800, 600);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setTitle(mode == ModifyPerson ? tr("Modify Person") : tr("Add Person"));
    // The library can be picked only in this mode. followPictureReads() repeats the condition when
    // it enables the fields again.
    m_library->setEnabled(mode == AddFromRealtime);

    m_library->setObjectName(QStringLiteral("library"));
    m_name->setObjectName(QStringLiteral("name"));
    m_sex->setObjectName(QStringLiteral("sex"));
    m_age->setObjectName(QStringLiteral("age"));
    m_idType->setObjectName(QStringLiteral("idType"));
    m_idNumber->setObjectName(QStringLiteral("idNumber"));
    m_address->setObjectName(QStringLiteral("address"));
    m_remark->setObjectName(QStringLiteral("remark"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    // The position in this list is the stored value of nSex: 0 blank, 1 male, 2 female. The order
    // must not change.
    m_sex->addItems({QStringLiteral(" "), tr("Male"), tr("Female")});
    // Unlike the sex, the ID type is stored as its text. With the empty first entry slotOK() does
    // not ask for an ID number.
    m_idType->addItems({QString(), tr("ID Card"), tr("Passport"), tr("Officers Card"),
                        tr("Army Identity Card")});
    m_age->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_age));
    m_idNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]+$")), m_idNumber));
    for (QWidget *w : {static_cast<QWidget *>(m_library), static_cast<QWidget *>(m_name),
                       static_cast<QWidget *>(m_sex), static_cast<QWidget *>(m_age),
                       static_cast<QWidget *>(m_idType)})
        w->setFixedSize(180, 23);
    // The choices grow to their longest entry.
    for (QComboBox *box : {m_sex, m_idType})
        TextWidth::fixSize(box, 180, 23);
    m_address->setFixedHeight(46);

    auto *grid = new QGridLayout;
    const QString labels[] = {tr("FaceLib"), tr("Name"), tr("Sex"), tr("Age"), tr("ID Type"),
                              tr("ID Number"), tr("Address"), tr("Remark")};
    QWidget *fields[] = {m_library, m_name, m_sex, m_age, m_idType, m_idNumber, m_address, m_remark};
    for (int row = 0; row < 8; ++row) {
        grid->addWidget(formLabel(labels[row], this), row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);

    auto *pictureRow = new QHBoxLayout;
    for (int i = 0; i < kPictureSlots; ++i) {
        m_pictures[i] = new ClickedLabel(this);
        m_pictures[i]->setObjectName(QStringLiteral("picture%1").arg(i));
        m_pictures[i]->setFixedSize(260, 200);
        m_pictures[i]->setJpegWithin(FacePictureFile::kMaxBytes);
        // A slot that starts or ends reading a file locks or unlocks the form through this signal.
        connect(m_pictures[i], &ClickedLabel::loadingChanged, this, &AddPersonPage::followPictureReads);
        pictureRow->addWidget(m_pictures[i]);
        connect(m_pictures[i], &ClickedLabel::clicked, this, &AddPersonPage::slotPiclableClick);
        connect(m_pictures[i], &ClickedLabel::closeclicked, this, &AddPersonPage::slotPiclableClose);
    }


    auto *page = new QVBoxLayout(this);
    page->addSpacing(40);
    page->addLayout(grid);
    page->addLayout(pictureRow);
    page->addSpacing(10);
    page->addLayout(FaceDialogs::buttonRow(m_ok, m_cancel));
    page->addSpacing(10);

    connect(m_ok, &QPushButton::clicked, this, &AddPersonPage::slotOK);
    setMainButton(m_ok);
    UserRights::enableWith(m_ok, UserRights::kResources);
    connect(m_cancel, &QPushButton::clicked, this, &AddPersonPage::slotCancel);
    new FramelessDrag(this);
}

AddPersonPage::~AddPersonPage() = default;

// Loads the libraries of the box first and fills the form only if there is at least one. On -1
// m_person keeps its zeros and the fields stay blank.
int AddPersonPage::setPersonInfo(KORNET_FACE_PERSON person, QString picturePath)
{
    std::vector<KORNET_FACE_LIBRARY> libraries(kLibraryCapacity);
    int count = 0;
    const int result = CCommon::instance()->GetFaceLibraries(m_deviceId, libraries.data(), kLibraryCapacity,
                                                             &count, kLibraryWait);
    const QString wanted = FaceText::id(person.szLibId);
    // The entry shows the library's name and carries its id, which addPerson() sends. The entry
    // just added is the last one, hence count() - 1 for a match. Without a match the first entry
    // stays current, as Qt selects the first item put into an empty combo box.
    for (int i = 0; i < count; ++i) {
        const QString id = FaceText::id(libraries[size_t(i)].szLibId);
        m_library->addItem(FaceText::gbk(libraries[size_t(i)].szLibName), id);
        if (id == wanted)
            m_library->setCurrentIndex(m_library->count() - 1);
    }
    if (result < 0 || count <= 0) {
        message(tr("No FaceLib!Please add a FaceLib!"));
        return -1;
    }
    if (m_library->currentText().isEmpty())
        m_library->setCurrentIndex(0);

    m_person = person;
    m_name->setText(FaceText::gbk(m_person.szName));
    m_idType->setCurrentText(FaceText::gbk(m_person.szIdType));
    m_idNumber->setText(FaceText::gbk(m_person.szIdNumber));
    m_address->setPlainText(FaceText::gbk(m_person.szAddress));
    m_remark->setPlainText(FaceText::gbk(m_person.szRemark));
    m_age->setText(QString::number(m_person.nAge));
    // A value outside the list leaves the blank entry selected; a stored 5, for example, is not
    // below the count of 3.
    if (m_person.nSex >= 0 && m_person.nSex < m_sex->count())
        m_sex->setCurrentIndex(m_person.nSex);

    // An existing person shows the registered faces and the given path is ignored. For a new
    // person the path goes into slot 0, the one that slotOK() reads.
    if (m_mode == ModifyPerson) {
        const int faces = qBound(0, m_person.nFaceCount, kPictureSlots);
        for (int i = 0; i < faces; ++i)
            showRegisteredFace(i);
    } else if (!picturePath.isEmpty()) {
        m_pictures[0]->setPicture(picturePath);
        m_shown[0] = m_pictures[0]->picturePath();
    }
    return 0;
}

// Sets the slot back to what the record says, empty if the slot is free or the picture cannot be
// had. It also serves to undo a change on the label after the box has refused a deletion.
void AddPersonPage::showRegisteredFace(int slot)
{
    QString path;
    if (!FaceText::isFreeSlot(m_person.stFaces[slot])
        && CFaceManager::instance()->getFaceLibPicture(m_deviceId, &m_person.stFaces[slot], &path, false))
        m_pictures[slot]->setPicture(path);
    else
        m_pictures[slot]->setPicture(QString());
    // The path is read back from the label, so m_shown holds what the label reports after the
    // call.
    m_shown[slot] = m_pictures[slot]->picturePath();
}

// Gives -1 for a label that is not one of the slots; the callers then do nothing.
int AddPersonPage::slotIndex(ClickedLabel *label) const
{
    for (int i = 0; i < kPictureSlots; ++i) {
        if (m_pictures[i] == label)
            return i;
    }
    return -1;
}

// Copies the fields into m_person but leaves person id, library id and faces alone. It must run
// before addPerson() or ModifyPerson(), which send m_person. An empty age becomes 0.
void AddPersonPage::writeFields(bool trimName)
{
    m_person.nAge = m_age->text().toInt();
    m_person.nSex = m_sex->currentIndex();
    FaceText::setGbk(m_person.szName, trimName ? m_name->text().trimmed() : m_name->text());
    FaceText::setGbk(m_person.szIdType, m_idType->currentText());
    FaceText::setGbk(m_person.szIdNumber, m_idNumber->text());
    FaceText::setGbk(m_person.szAddress, m_address->toPlainText());
    FaceText::setGbk(m_person.szRemark, m_remark->toPlainText());
}

// Sends m_person to the selected library and receives the new person's id in szPersonId. The
// library id enters the record only after success.
bool AddPersonPage::addPerson()
{
    // The byte array is a named local so that constData() stays valid during the call.
    const QByteArray libId = m_library->currentData().toString().toLocal8Bit();
    const int result = CCommon::instance()->AddPerson(m_deviceId, libId.constData(), m_person.personData(),
                                                      m_person.szPersonId, int(sizeof m_person.szPersonId));
    if (result < 0) {
        // Whatever the failed call left in the buffer must go, or the next OK would take the
        // person for one already on the box and try to modify it.
        std::memset(m_person.szPersonId, 0, sizeof m_person.szPersonId);
        message(tr("Add Person Failed!"));
        return false;
    }
    // Ends the id inside its array even if the box filled it to the last byte.
    m_person.szPersonId[sizeof m_person.szPersonId - 1] = '\0';
    FaceText::setId(m_person.szLibId, m_library->currentData().toString());
    return true;
}

bool AddPersonPage::isReadingPicture() const
{
    if (m_okReader->isLoading())
        return true;
    for (const ClickedLabel *picture : m_pictures) {
        if (picture->isLoading())
            return true;
    }
    return false;
}

// Brings the form in line with the present reading state. It can be called at any time, as it asks
// the readers anew and does not count starts and ends.
void AddPersonPage::followPictureReads()
{
    const bool reading = isReadingPicture();
    // Qt takes the focus from a widget when it is disabled, so the hold comes before the fields
    // are locked. Giving back waits until they are enabled, since a disabled widget cannot take
    // the focus.
    if (reading)
        m_keyboard.hold();
    for (QWidget *field : {static_cast<QWidget *>(m_library), static_cast<QWidget *>(m_name),
                           static_cast<QWidget *>(m_sex), static_cast<QWidget *>(m_age),
                           static_cast<QWidget *>(m_idType), static_cast<QWidget *>(m_idNumber),
                           static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_remark)})
        field->setEnabled(!reading && (field != m_library || m_mode == AddFromRealtime));
    // While a slot reads, that slot stays enabled and the others are locked. While the reader for
    // OK works, no slot is reading and so the three are locked.
    for (ClickedLabel *picture : m_pictures)
        picture->setEnabled(!reading || picture->isLoading());
    m_ok->setEnabled(!reading && UserRights::granted(UserRights::kResources));
    if (!reading)
        m_keyboard.giveBack();
}

// Needs a person id in m_person, so addPerson() must have succeeded before. Empty data counts as a
// failure without a call to the box. A failure clears the slot on the form but leaves the person
// registered; success stores the new face id in the slot's record.
bool AddPersonPage::uploadPicture(int slot, const QByteArray &bytes)
{
    QString faceId;
    if (bytes.isEmpty()
        || FacePictureFile::upload(m_deviceId, FaceText::id(m_person.szPersonId), bytes, &faceId) < 0) {
        message(tr("Add Face Image Failed!"));
        m_pictures[slot]->setPicture(QString());
        m_shown[slot].clear();
        return false;
    }
    FaceText::setId(m_person.stFaces[slot].szFaceId, faceId);
    m_shown[slot] = m_pictures[slot]->picturePath();
    return true;
}

void AddPersonPage::slotOK(bool)
{
    // A picture still being read is not there yet.
    if (isReadingPicture() || !UserRights::check(UserRights::kResources))
        return;
    if (m_name->text().trimmed().isEmpty()) {
        message(tr("Name can't be empty!"));
        return;
    }
    // A number is demanded once a type is chosen; a number without a type passes.
    if (!m_idType->currentText().isEmpty() && m_idNumber->text().isEmpty()) {
        message(tr("Please enter the ID Number!"));
        return;
    }
    writeFields(true);
    // A person already on the box (modified, or added when a picture was
    // chosen) takes what the fields show now.
    if (m_mode == ModifyPerson || m_person.szPersonId[0] != '\0') {
        const QByteArray personId = FaceText::id(m_person.szPersonId).toLocal8Bit();
        // After a failure the dialog stays open with the fields as they are, so OK can be tried
        // again.
        if (CCommon::instance()->ModifyPerson(m_deviceId, personId.constData(), m_person.personData()) >= 0)
            done(1);
        else
            message(tr("Modify Person Failed!"));
        return;
    }
    const QString picture = m_pictures[0]->picturePath();
    if (picture.isEmpty()) {
        // The dialog stays open for a picture. The person now has an id, so the next OK takes the
        // modify branch above and closes the dialog if the box accepts.
        if (addPerson()) {
            m_changed = true;
            message(tr("Add Person Succeed, please add face image!"));
        }
        return;
    }
    // The picture goes to the box as its file is now: it is read again, on a
    // picture worker, before the person goes, so that a picture that cannot
    // be sent adds nobody.
    m_okReader->load(picture, QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide), false);
    // Called after load(), because it asks the reader whether it is busy.
    followPictureReads();
}

// Second half of slotOK() for a new person with a picture: check the picture, add the person,
// upload the face, close. The person must come before the upload, which needs the new id.
void AddPersonPage::okPictureRead(const QString &, OutsidePicture::Check check, const QImage &,
                                  const QByteArray &bytes)
{
    // Unlocks the form first, as the failure paths below leave the dialog open for another try.
    followPictureReads();
    if (check != OutsidePicture::Ok) {
        message(OutsidePicture::refusalText(check));
        m_pictures[0]->setPicture(QString());
        m_shown[0].clear();
        return;
    }
    if (!addPerson())
        return;
    // Set before the upload: if that fails, the person is on the box all the same, and Cancel then
    // has to return 1.
    m_changed = true;
    if (!uploadPicture(0, bytes))
        return;
    done(1);
}

void AddPersonPage::slotCancel(bool)
{
    // Pending reads are dropped before the dialog closes, so that no person is added after Cancel.
    m_okReader->cancel();
    for (ClickedLabel *picture : m_pictures)
        picture->cancelChoice();
    // Cancel does not undo what the box has already taken. The result 1 tells the caller that
    // something may have changed there, 0 that nothing was.
    done(m_changed ? 1 : 0);
}

// Registers a chosen picture at once. A person without an id is added first; a slot already in use
// has its old face deleted before the new one is uploaded.
void AddPersonPage::slotPiclableClick(ClickedLabel *label)
{
    const int slot = slotIndex(label);
    if (slot < 0)
        return;
    // A picture choice adds the person or replaces a face on the box.
    if (!UserRights::check(UserRights::kResources)) {
        // The label already shows the new choice, so it is set back to the picture kept in
        // m_shown.
        label->setPicture(m_shown[slot]);
        return;
    }
    // The label takes a choice only once it was read whole and made what the
    // box takes; a refused one was told and changed nothing.
    if (m_person.szPersonId[0] == '\0') {
        if (m_name->text().isEmpty()) {
            message(tr("Name can't be empty!"));
            label->setPicture(QString());
            m_shown[slot].clear();
            return;
        }
        // The name is taken untrimmed here; a later OK writes it again trimmed and sends it with
        // ModifyPerson().
        writeFields(false);
        if (!addPerson()) {
            label->setPicture(QString());
            m_shown[slot].clear();
            return;
        }
    }
    m_changed = true;
    KORNET_FACE_IMAGE &face = m_person.stFaces[slot];
    if (!FaceText::isFreeSlot(face)) {
        // If the box keeps the old face, the new picture is not sent, and the slot shows the
        // registered face again.
        if (CCommon::instance()->DeleteFaceImage(m_deviceId, &face) < 0) {
            message(tr("Delete Face Image Failed!"));
            showRegisteredFace(slot);
            return;
        }
        QString old;
        // The local picture of the deleted face goes too. The lookup needs the face's data, so it
        // comes before the memset.
        if (CFaceManager::instance()->getFaceLibPicture(m_deviceId, &face, &old, true))
            QFile::remove(old);
        std::memset(&face, 0, sizeof face);
    }
    // The slot's record was emptied above, so if this upload fails the slot ends up empty on the
    // form and in the record.
    uploadPicture(slot, label->jpeg());
}

// Removes the face of a closed slot from the box. A slot without a registered face needs no call.
void AddPersonPage::slotPiclableClose(ClickedLabel *label)
{
    const int slot = slotIndex(label);
    if (slot < 0)
        return;
    if (!UserRights::check(UserRights::kResources)) {
        label->setPicture(m_shown[slot]);
        return;
    }
    m_changed = true;
    m_shown[slot].clear();
    KORNET_FACE_IMAGE &face = m_person.stFaces[slot];
    if (FaceText::isFreeSlot(face))
        return;
    if (CCommon::instance()->DeleteFaceImage(m_deviceId, &face) < 0) {
        message(tr("Delete Face Image Failed!"));
        // The face is still registered, so the picture and m_shown, cleared above, are restored
        // from the record.
        showRegisteredFace(slot);
        return;
    }
    // Cleared only after the box has deleted the face, so the record does not lose a face that
    // still exists there.
    std::memset(&face, 0, sizeof face);
}
