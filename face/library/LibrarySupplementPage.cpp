/*
 * Fills a dialog with the libraries and persons of one device and puts a captured picture into a
 * face position of the chosen person. Choosing a library queries its persons and keeps them in
 * m_persons; choosing a person shows the stored details and face pictures. A click on a position
 * only previews the capture there and records it in m_chosen. OK starts m_reader and returns;
 * captureRead then changes the device and ends the dialog with 1, while Cancel ends it with 0.
 * loadLibraries has to come first, as it sets the device id the queries use.
 */
#include "LibrarySupplementPage.h"

#include "CCommon.h"
#include "CFaceManager.h"
#include "CPicLabel.h"
#include "FramelessDrag.h"
#include "FacePictureFile.h"
#include "OutsidePictureLoader.h"
#include "FaceText.h"
#include "KORNET_FACE_LIBRARY.h"
#include "KORNET_FACE_PERSON_COND.h"
#include "FaceDialogs.h"
#include "MyPushButton.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>
#include <memory>
#include <vector>

using FaceDialogs::message;

namespace {


const char *kComboStyle =
    "QComboBox{border:1px solid #bbbbbb;}"
    "QComboBox::drop-down{width:12px;border-top-right-radius:3px;border-bottom-right-radius:3px;}"
    "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
    "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}";

} // namespace

LibrarySupplementPage::LibrarySupplementPage(QWidget *parent)
    : ShadowPop(parent, true)
    , m_library(new QComboBox(this))
    , m_person(new QComboBox(this))
    , m_sex(new QLineEdit(this))
    , m_age(new QLineEdit(this))
    , m_idType(new QLineEdit(this))
    , m_idNumber(new QLineEdit(this))
    , m_capture(new CPicLabel(this, QStringLiteral("3")))
    , m_ok(new MyPushButton(tr("OK"), this))
    , m_cancel(new MyPushButton(tr("Cancel"), this))
    , m_reader(new OutsidePictureLoader(this))
{
    resize(800, 600);
    setTitle(tr("Library Supplement"));
    // The bytes that reach captureRead are uploaded as they come, so the size limit for a face
    // picture file is set on the reader beforehand.
    m_reader->setJpegWithin(FacePictureFile::kMaxBytes);
    m_reader->setWaitedFor(true);
    connect(m_reader, &OutsidePictureLoader::loaded, this, &LibrarySupplementPage::captureRead);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    m_library->setObjectName(QStringLiteral("library"));
    m_person->setObjectName(QStringLiteral("person"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_library->setStyleSheet(QLatin1String(kComboStyle));
    m_person->setStyleSheet(QLatin1String(kComboStyle));
    for (QLineEdit *edit : {m_sex, m_age, m_idType, m_idNumber})
        edit->setReadOnly(true);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(50, 0, 150, 0);
    grid->setAlignment(Qt::AlignCenter);
    // The grid has three equally stretched columns with the caption in the first. A span of 2
    // fills both field columns, while sex and age take one.
    auto addRow = [&](int row, const QString &label, QWidget *field, int span) {
        grid->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(field, row, 1, 1, span);
    };
    addRow(0, tr("FaceLib"), m_library, 2);
    addRow(1, tr("Name"), m_person, 2);
    addRow(2, tr("Sex"), m_sex, 1);
    addRow(3, tr("Age"), m_age, 1);
    addRow(4, tr("ID Type"), m_idType, 2);
    addRow(5, tr("ID Number"), m_idNumber, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);

    auto *captureRow = new QHBoxLayout;
    m_capture->setFixedSize(260, 200);
    m_capture->setObjectName(QStringLiteral("capture"));
    m_capture->setPicture(QString());
    captureRow->addWidget(m_capture);
    auto *positionRow = new QHBoxLayout;
    // Each label carries its index as text, "0" to "2", which slotPiclableClick turns back into an
    // array index. The capture label carries "3" and is not connected, so a click on it chooses
    // nothing.
    for (int i = 0; i < kPositions; ++i) {
        m_positions[i] = new CPicLabel(this, QString::number(i));
        m_positions[i]->setObjectName(QStringLiteral("position%1").arg(i));
        m_positions[i]->setFixedSize(260, 200);
        m_positions[i]->setPicture(QString());
        positionRow->addWidget(m_positions[i]);
        connect(m_positions[i], &CPicLabel::clicked, this, &LibrarySupplementPage::slotPiclableClick);
    }

    auto *page = new QVBoxLayout(this);
    page->addSpacing(40);
    page->addLayout(grid);
    page->addLayout(captureRow);
    page->addLayout(positionRow);
    page->addStretch();
    page->addLayout(FaceDialogs::buttonRow(m_ok, m_cancel));
    page->addSpacing(10);

    connect(m_library, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LibrarySupplementPage::slotLibIndexChanged);
    connect(m_person, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LibrarySupplementPage::slotPersonIndexChanged);
    connect(m_ok, &QPushButton::clicked, this, &LibrarySupplementPage::slotOK);
    setMainButton(m_ok);
    // OK replaces a face of a library person: resource management.
    UserRights::enableWith(m_ok, UserRights::kResources);
    connect(m_cancel, &QPushButton::clicked, this, &LibrarySupplementPage::slotCancel);
    new FramelessDrag(this);
}

LibrarySupplementPage::~LibrarySupplementPage() = default;

// Lists at most 64 libraries, with the name as text and the id as item data, from which the other
// methods read it back. A non-zero result or an empty list gives a message and false.
bool LibrarySupplementPage::loadLibraries(int deviceId)
{
    // Set before the list is filled: the first item added to an empty combo box becomes current,
    // so slotLibIndexChanged already runs inside the loop and queries this device.
    m_deviceId = deviceId;
    std::vector<KORNET_FACE_LIBRARY> libraries(kLibraryCapacity);
    int count = 0;
    const int result =
        CCommon::instance()->GetFaceLibraries(deviceId, libraries.data(), kLibraryCapacity, &count, 3500);
    for (int i = 0; i < count; ++i)
        m_library->addItem(FaceText::gbk(libraries[size_t(i)].szLibName), FaceText::id(libraries[size_t(i)].szLibId));
    if (result != 0 || count < 1) {
        message(tr("Get FaceLib Failed"));
        return false;
    }
    m_library->setCurrentIndex(0);
    return true;
}

// Keeps the path and shows the picture. The file is read for the upload only after OK, so it has
// to stay in place until then.
void LibrarySupplementPage::setCapturePicture(const QString &path)
{
    m_capturePath = path;
    m_capture->setPicture(path);
    m_capture->setText(tr("Chose a position below to add this picture"));
}

// Runs on each library change before the new persons are known, so that a library without persons
// leaves no details, pictures or chosen position of the former person behind.
void LibrarySupplementPage::showEmptyPerson()
{
    for (QLineEdit *edit : {m_sex, m_age, m_idType, m_idNumber})
        edit->clear();
    for (int i = 0; i < kPositions; ++i) {
        m_positionPaths[i].clear();
        m_positions[i]->setPicture(QString());
    }
    m_chosen = -1;
}

void LibrarySupplementPage::slotLibIndexChanged(int index)
{
    {
        // Clearing changes the current index, which would otherwise call slotPersonIndexChanged in
        // the middle of the rebuild.
        const QSignalBlocker block(m_person);
        m_person->clear();
    }
    showEmptyPerson();
    if (index < 0)
        return;
    const QString libId = m_library->itemData(index).toString();
    // A library is queried when first chosen and served from m_persons afterwards. One that gave
    // no person is not stored, so choosing it again asks the device again; a query that fails and
    // leaves count at 0 ends the same way.
    if (!m_persons.contains(libId)) {
        // Room for 30720 records is too much for the stack, so it comes from the heap; the
        // trailing parentheses zero the records.
        std::unique_ptr<KORNET_FACE_PERSON[]> persons(new KORNET_FACE_PERSON[kPersonCapacity]());
        KORNET_FACE_PERSON_COND condition;
        std::memset(&condition, 0, sizeof condition);
        FaceText::setId(condition.szLibId, libId);
        int count = 0;
        CCommon::instance()->QueryPersons(m_deviceId, &condition, persons.get(), kPersonCapacity, &count);
        if (count < 1) {
            message(tr("No Person In this FaceLib!"));
        } else {
            // The map sorts by person id, and the combo box takes over that order instead of the
            // order of the records. If an id comes twice, the later record replaces the earlier
            // one.
            QMap<QString, KORNET_FACE_PERSON> byId;
            for (int i = 0; i < count; ++i)
                byId.insert(FaceText::id(persons[i].szPersonId), persons[i]);
            m_persons.insert(libId, byId);
        }
    }
    const auto cached = m_persons.constFind(libId);
    if (cached == m_persons.constEnd())
        return;
    {
        const QSignalBlocker block(m_person);
        for (auto it = cached->constBegin(); it != cached->constEnd(); ++it)
            m_person->addItem(FaceText::gbk(it->szName), it.key());
    }
    // With signals blocked, the first person became current without a report, and setting index 0
    // again changes nothing. The direct call is what fills in the details.
    if (m_person->count() > 0) {
        m_person->setCurrentIndex(0);
        slotPersonIndexChanged(0);
    }
}

// Looks the record up by the ids of the two current items and gives nullptr when none is stored
// under them. The pointer leads into m_persons itself, so captureRead can change the stored faces
// through it; it must not be kept across a change of the map.
KORNET_FACE_PERSON *LibrarySupplementPage::currentPerson()
{
    const auto lib = m_persons.find(m_library->currentData().toString());
    if (lib == m_persons.end())
        return nullptr;
    const auto person = lib->find(m_person->currentData().toString());
    return person == lib->end() ? nullptr : &person.value();
}

// An age of 0 is shown as blank. A position stays blank, with an empty path, when its slot is free
// or its picture cannot be fetched.
void LibrarySupplementPage::slotPersonIndexChanged(int)
{
    const KORNET_FACE_PERSON *person = currentPerson();
    if (!person)
        return;
    if (person->nSex == 0)
        m_sex->clear();
    else if (person->nSex == 1 || person->nSex == 2)
        m_sex->setText(FaceText::sexText(person->nSex));
    m_age->setText(person->nAge == 0 ? QString() : QString::number(person->nAge));
    m_idType->setText(FaceText::gbk(person->szIdType));
    m_idNumber->setText(FaceText::gbk(person->szIdNumber));
    for (int i = 0; i < kPositions; ++i) {
        m_positionPaths[i].clear();
        m_positions[i]->setPicture(QString());
        QString path;
        if (!FaceText::isFreeSlot(person->stFaces[i])
            && CFaceManager::instance()->getFaceLibPicture(m_deviceId, &person->stFaces[i], &path, false)) {
            m_positionPaths[i] = path;
            m_positions[i]->setPicture(path);
        }
    }
    // The refill has overwritten the preview of the capture, so the choice that went with it is
    // dropped too.
    m_chosen = -1;
}

// Moves the preview without touching the device. With position 0 chosen, a click on 2 gives
// position 0 its own picture back, shows the capture at 2 and sets m_chosen to 2. Another click on
// 2 is ignored, as is text that is not a number from 0 to 2.
void LibrarySupplementPage::slotPiclableClick(const QString &position)
{
    bool ok = false;
    const int clicked = position.toInt(&ok);
    if (!ok || clicked < 0 || clicked >= kPositions || clicked == m_chosen)
        return;
    if (m_chosen >= 0)
        m_positions[m_chosen]->setPicture(m_positionPaths[m_chosen]);
    m_positions[clicked]->setPicture(m_capturePath);
    m_chosen = clicked;
}

void LibrarySupplementPage::slotOK(bool)
{
    if (isReadingPicture() || !UserRights::check(UserRights::kResources))
        return;
    if (m_chosen < 0) {
        message(tr("Chose a position below to add this picture"));
        return;
    }
    if (!currentPerson()) {
        done(1);
        return;
    }
    // The captured picture is read whole, and made what the box takes,
    // before the face at the position goes.
    setReading(true);
    // The controls are locked before the load starts because captureRead unlocks them; in the
    // other order, a result that came at once would leave them locked.
    m_reader->load(m_capturePath, QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide), false);
}

bool LibrarySupplementPage::isReadingPicture() const
{
    return m_reader->isLoading();
}

// Locks the library, the person and the positions during a read, because captureRead looks up the
// person and m_chosen again and must find what was chosen at OK. Unlocking gives OK back only if
// the right is granted at that moment.
void LibrarySupplementPage::setReading(bool reading)
{
    if (reading)
        m_keyboard.hold();
    for (QWidget *control : {static_cast<QWidget *>(m_library), static_cast<QWidget *>(m_person)})
        control->setEnabled(!reading);
    for (CPicLabel *position : m_positions)
        position->setEnabled(!reading);
    m_ok->setEnabled(!reading && UserRights::granted(UserRights::kResources));
    if (!reading)
        m_keyboard.giveBack();
}

void LibrarySupplementPage::captureRead(const QString &, OutsidePicture::Check check, const QImage &,
                                        const QByteArray &bytes)
{
    // Done first, so that the early returns below leave a dialog that can be used again.
    setReading(false);
    KORNET_FACE_PERSON *person = currentPerson();
    if (!person || m_chosen < 0)
        return;
    // A refused picture ends here, before the device is touched, so the old face stays.
    if (check != OutsidePicture::Ok) {
        message(OutsidePicture::refusalText(check));
        return;
    }
    // This refers to the record in m_persons, so zeroing it after the deletion also frees the slot
    // for later choices of this person.
    KORNET_FACE_IMAGE &face = person->stFaces[m_chosen];
    if (!FaceText::isFreeSlot(face)) {
        if (CCommon::instance()->DeleteFaceImage(m_deviceId, &face) < 0) {
            // The old face is still on the device, so its picture takes the place of the preview.
            m_positions[m_chosen]->setPicture(m_positionPaths[m_chosen]);
            message(tr("Delete Face Image Failed!"));
            return;
        }
        // The face is gone on the box: a second try must not delete it again.
        std::memset(&face, 0, sizeof face);
        m_positionPaths[m_chosen].clear();
    }
    // The position is empty on the device by now. A failed upload blanks the picture to show that,
    // while m_chosen is kept so that OK can try the same position again.
    if (FacePictureFile::upload(m_deviceId, FaceText::id(person->szPersonId), bytes, nullptr) < 0) {
        message(tr("Add Face Image Failed!"));
        m_positions[m_chosen]->setPicture(QString());
        return;
    }
    done(1);
}

void LibrarySupplementPage::slotCancel(bool)
{
    // Stopped before the dialog closes, so that a read under way does not go on to the deletion
    // and upload in captureRead.
    m_reader->cancel();
    setReading(false);
    done(0);
}
