/*
 * Dialog that adds a person with face pictures to the checked terminals, or edits a person on one
 * terminal. In Add mode slotOK runs addTo for each target, and m_written remembers what each
 * terminal accepted. In the other mode setPersonInfo has to load the person first, and saveEdit
 * then sends the differences in the pictures, followed by the record. A failure leaves the dialog
 * open for another OK. m_changed notes that a terminal was written, which decides the result
 * slotCancel gives.
 */
#include "AddPersonWidget.h"

#include "CGateGuardManager.h"
#include "ClickedLabel.h"
#include "DeviceTree.h"
#include "FramelessDrag.h"
#include "GateNameFilter.h"
#include "GateText.h"
#include "Label.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

AddPersonWidget::AddPersonWidget(int mode, QWidget *parent)
    : ShadowPop(parent, true)
    , m_mode(mode)
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    // Zeroed so that the text fields of the record read as empty until setPersonInfo fills it.
    std::memset(&m_person, 0, sizeof m_person);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    m_name = new QLineEdit(this);
    m_name->setFixedSize(180, 23);
    // This stops typed characters only. Text set by the program passes the validator by, which is
    // why slotNameFilter also watches textChanged.
    m_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[\\x{4e00}-\\x{9fa5}a-zA-Z]+$")), m_name));
    m_ic = new QLineEdit(this);
    m_ic->setFixedSize(180, 23);
    // One to 24 digits. slotOK tests only the name for being empty, so this field may be left
    // blank.
    m_ic->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([0-9]{1,24})$")), m_ic));
    auto *fields = new QGridLayout;
    fields->setSpacing(20);
    fields->setContentsMargins(30, 35, 10, 0);
    auto *nameLabel = new QLabel(tr("Name"), this);
    auto *icLabel = new QLabel(tr("IC Number"), this);
    for (QLabel *label : {nameLabel, icLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 2);
    fields->addWidget(icLabel, 1, 0);
    fields->addWidget(m_ic, 1, 1, 1, 2);

    auto *pictures = new QHBoxLayout;
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = new ClickedLabel(this);
        m_slots[i]->setFixedSize(160, 150);
        m_slots[i]->setJpegWithin(CGateGuardManager::kMaxFaceBytes);
        connect(m_slots[i], &ClickedLabel::loadingChanged, this, &AddPersonWidget::followPictureReads);
        pictures->addWidget(m_slots[i]);
    }

    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_ok->setFixedSize(80, 23);
    m_cancel->setFixedSize(80, 23);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *column = new QVBoxLayout;
    column->addLayout(fields);
    column->addLayout(pictures);
    column->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    if (m_mode == Add) {
        // Made without a parent; once its column is added to the dialog's layout, Qt makes the
        // dialog its parent and so its owner.
        m_tree = new DeviceTree(nullptr);
        m_tree->setFixedWidth(180);
        m_tree->setCheckable(true, false);
        m_tree->setShowType(DeviceTreeShow::GateTerminals);
        auto *left = new QVBoxLayout;
        left->setContentsMargins(0, 35, 0, 0);
        auto *caption = new Label(tr("Chose Device Sync"), this);
        caption->setFixedSize(180, 22);
        left->addWidget(caption);
        left->addWidget(m_tree);
        layout->addLayout(left);
        resize(700, 480);
        setTitle(tr("Add Person"));
    } else {
        resize(500, 400);
        setTitle(tr("Edit Person"));
    }
    layout->addLayout(column);

    connect(m_ok, &QPushButton::clicked, this, &AddPersonWidget::slotOK);
    setMainButton(m_ok);
    connect(m_cancel, &QPushButton::clicked, this, &AddPersonWidget::slotCancel);
    connect(m_name, &QLineEdit::textChanged, this, &AddPersonWidget::slotNameFilter);
    connect(m_name, &QLineEdit::inputRejected, this, &AddPersonWidget::tellNameRule);
}

AddPersonWidget::~AddPersonWidget() = default;

// Keeps the whole record, since saveEdit needs the id and the fields the dialog does not show. If
// the faces cannot be queried, the name and number are still filled in and the slots stay empty.
void AddPersonWidget::setPersonInfo(int deviceId, KpxPersonInfo person)
{
    m_deviceId = deviceId;
    m_person = person;
    m_name->setText(GateText::read(person.name));
    m_ic->setText(GateText::read(person.icNumber));
    CGateGuardManager *gates = CGateGuardManager::instance();
    KpxFaceInfo faces[4];
    int count = 0;
    if (!gates || !gates->QueryFaces(deviceId, person.personId, faces, 4, &count))
        return;
    // Up to four faces are asked for, but only as many as there are slots are loaded. A face
    // without a slot gets no stored id, so saveEdit never deletes it.
    for (int i = 0; i < qMin(count, int(kSlots)); ++i) {
        const QString faceId = GateText::readGbk(faces[i].faceId);
        QString path;
        if (!gates->GetFacePicture(deviceId, faceId, faces[i].pictureRef, &path)) {
            ZMessageBox::showMessage(tr("Get Image Failed!"), ZMessageBox::Ok);
            // Slots from here on keep no stored id, so the faces that were not loaded stay
            // untouched on the terminal when the edit is saved.
            return;
        }
        // Path and face id form the baseline for saveEdit: a slot whose path still equals the
        // stored one causes no face call.
        m_storedPath[i] = path;
        m_storedFaceId[i] = faceId;
        m_slots[i]->setPicture(path);
    }
}

void AddPersonWidget::fillRecord(KpxPersonInfo *person) const
{
    GateText::write(person->name, m_name->text());
    GateText::write(person->icNumber, m_ic->text());
}

// Empty slots are left out. The path travels with the bytes because addTo uses it to recognise a
// picture it has already sent.
QList<AddPersonWidget::Chosen> AddPersonWidget::chosenPictures() const
{
    QList<Chosen> chosen;
    for (const ClickedLabel *slot : m_slots) {
        if (!slot->picturePath().isEmpty())
            chosen.append({slot->picturePath(), slot->jpeg()});
    }
    return chosen;
}

bool AddPersonWidget::isReadingPicture() const
{
    for (const ClickedLabel *slot : m_slots) {
        if (slot->isLoading())
            return true;
    }
    return false;
}

void AddPersonWidget::followPictureReads()
{
    const bool reading = isReadingPicture();
    // Disabling a widget takes its keyboard focus away, so hold() has to come before the loop
    // below, and giveBack() after the controls are enabled again.
    if (reading)
        m_keyboard.hold();
    for (QWidget *control : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_ic),
                             static_cast<QWidget *>(m_ok), static_cast<QWidget *>(m_tree)}) {
        // The tree exists in Add mode only.
        if (control)
            control->setEnabled(!reading);
    }
    // While a picture is being read, only the slots that are loading stay enabled; the others wait
    // until no slot is reading.
    for (ClickedLabel *slot : m_slots)
        slot->setEnabled(!reading || slot->isLoading());
    if (!reading)
        m_keyboard.giveBack();
}

void AddPersonWidget::slotOK(bool)
{
    // A picture still being read is not there yet.
    if (isReadingPicture() || !UserRights::check(UserRights::kResources))
        return;
    if (m_name->text().isEmpty()) {
        ZMessageBox::showMessage(tr("Name can't be empty!"), ZMessageBox::Ok);
        return;
    }
    if (m_mode != Add) {
        if (saveEdit())
            done(1);
        return;
    }
    QList<int> targets;
    m_tree->getCheckedDevices(targets);
    if (targets.isEmpty()) {
        ZMessageBox::showMessage(tr("Please select Gate Device!"), ZMessageBox::Ok);
        return;
    }
    // One record serves all targets in turn, so what CreatePerson writes into it for one terminal
    // goes along to the next.
    KpxPersonInfo carried;
    std::memset(&carried, 0, sizeof carried);
    fillRecord(&carried);
    for (int deviceId : qAsConst(targets)) {
        // The first failure ends the run. With targets A, B and C and a refusal at B, A stays in
        // m_written and C is not tried; the next OK sends A only what has changed, then goes on to
        // B.
        if (!addTo(deviceId, &carried))
            return;
    }
    m_person = carried;
    done(1);
}

// The person on one terminal, created once; a later OK brings what that
// terminal holds in line with the dialog instead of creating it again.
bool AddPersonWidget::addTo(int deviceId, KpxPersonInfo *carried)
{
    CGateGuardManager *gates = CGateGuardManager::instance();
    const QString name = m_name->text();
    const QString ic = m_ic->text();
    auto it = m_written.find(deviceId);
    if (it == m_written.end()) {
        if (!gates || !gates->CreatePerson(deviceId, carried)) {
            ZMessageBox::showMessage(tr("Add Person Failed!"), ZMessageBox::Ok);
            return false;
        }
        m_changed = true;
        Written written;
        // Stops at the first zero byte or after 127 bytes, so a field without a terminator is not
        // read beyond that.
        written.personId = QByteArray(carried->personId, int(qstrnlen(carried->personId, 127)));
        written.name = name;
        written.icNumber = ic;
        it = m_written.insert(deviceId, written);
    } else if (it->name != name || it->icNumber != ic) {
        // Works on a copy, because this terminal's own person id must not get into the record that
        // is passed on to the next target.
        KpxPersonInfo update = *carried;
        GateText::write(update.personId, QString::fromUtf8(it->personId));
        if (!gates || !gates->UpdatePerson(deviceId, &update)) {
            ZMessageBox::showMessage(tr("Add Person Failed!"), ZMessageBox::Ok);
            return false;
        }
        m_changed = true;
        // Noted only after the terminal accepted the update, so a refused one is sent again at the
        // next OK.
        it->name = name;
        it->icNumber = ic;
    }
    const QList<Chosen> pictures = chosenPictures();
    // Faces whose path is in no slot any more go first. With a.jpg and b.jpg written and a.jpg and
    // c.jpg chosen, b.jpg is deleted here and the loop below sends c.jpg only.
    for (auto face = it->faces.begin(); face != it->faces.end();) {
        const bool kept = std::any_of(pictures.begin(), pictures.end(),
                                      [&face](const Chosen &chosen) { return chosen.path == face.key(); });
        if (kept) {
            ++face;
            continue;
        }
        if (!gates->DeleteFace(deviceId, face.value().toLocal8Bit().constData())) {
            ZMessageBox::showMessage(tr("Add Face Image Failed!"), ZMessageBox::Ok);
            return false;
        }
        m_changed = true;
        // erase() returns the following entry, so the loop must not advance by itself here.
        face = it->faces.erase(face);
    }
    for (const Chosen &picture : pictures) {
        // Also covers one file chosen in two slots: the first insert makes the second a repeat,
        // and the face is created once.
        if (it->faces.contains(picture.path))
            continue;
        QString faceId;
        if (!gates->CreateFace(deviceId, it->personId.constData(), picture.jpeg, &faceId)) {
            ZMessageBox::showMessage(tr("Add Face Image Failed!"), ZMessageBox::Ok);
            return false;
        }
        m_changed = true;
        it->faces.insert(picture.path, faceId);
    }
    return true;
}

// Each slot's stored state follows what the terminal accepted, so OK after a
// refusal repeats only what is still missing.
bool AddPersonWidget::saveEdit()
{
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates)
        return false;
    for (int i = 0; i < kSlots; ++i) {
        const QString current = m_slots[i]->picturePath();
        // A replaced picture takes both steps: the old face is deleted here, the new one created
        // below. A slot that was emptied takes only this one.
        if (!m_storedFaceId[i].isEmpty() && current != m_storedPath[i]) {
            if (!gates->DeleteFace(m_deviceId, m_storedFaceId[i].toLocal8Bit().constData())) {
                ZMessageBox::showMessage(tr("Modify Person Failed!"), ZMessageBox::Ok);
                return false;
            }
            m_changed = true;
            // Cleared before the new face is sent. If CreateFace then fails, the next OK finds no
            // stored id, skips the delete and repeats only the create.
            m_storedFaceId[i].clear();
            m_storedPath[i].clear();
        }
        if (!current.isEmpty() && current != m_storedPath[i]) {
            QString faceId;
            if (!gates->CreateFace(m_deviceId, m_person.personId, m_slots[i]->jpeg(), &faceId)) {
                ZMessageBox::showMessage(tr("Modify Person Failed!"), ZMessageBox::Ok);
                return false;
            }
            m_changed = true;
            m_storedPath[i] = current;
            m_storedFaceId[i] = faceId;
        }
    }
    // Starts from the loaded record, so the person id and the fields not shown go back unchanged.
    // The update is sent even when neither name nor number was edited.
    KpxPersonInfo edited = m_person;
    fillRecord(&edited);
    if (!gates->UpdatePerson(m_deviceId, &edited)) {
        ZMessageBox::showMessage(tr("Modify Person Failed!"), ZMessageBox::Ok);
        return false;
    }
    // m_changed needs no setting here, since a true result makes slotOK close with 1 anyway.
    m_person = edited;
    return true;
}

// A terminal already written keeps the person, so the page must look again.
void AddPersonWidget::slotCancel(bool)
{
    // A choice still being read is dropped with the dialog.
    for (ClickedLabel *slot : m_slots)
        slot->cancelChoice();
    done(m_changed ? 1 : 0);
}

// Runs when the validator rejects input, and puts the hint right below the name field.
void AddPersonWidget::tellNameRule()
{
    QToolTip::showText(m_name->mapToGlobal(QPoint(0, m_name->height())),
                       tr("A name takes letters only: no spaces, digits or marks."), m_name);
}

void AddPersonWidget::slotNameFilter(QString text)
{
    const QString kept = GateNameFilter::strip(text);
    // setText emits textChanged and so enters this slot again; the comparison ends that once
    // strip() has nothing more to remove.
    if (kept != text)
        m_name->setText(kept);
}

