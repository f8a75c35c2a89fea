/*
 * Moves persons between a folder and a terminal in a timer-driven run, one person per tick. slotOK
 * starts or stops the run: an import first scans the folder into m_work, while an export uses up
 * the list given to setPersonList. An import tick reads the first person's pictures one by one
 * through the loader, then creates the person and uploads the faces. An export tick takes the next
 * record, looks up its pictures and writes the files. The timer rests during each step and is
 * started again only while m_running is set, which stopRun clears.
 */
#include "PersonTransportWidget.h"

#include "CGateGuardManager.h"
#include "FileChooser.h"
#include "GatePersonKey.h"
#include "GateText.h"
#include "OutsidePictureLoader.h"
#include "ZMessageBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>

#include <cstring>

namespace {

bool isJpeg(const QFileInfo &file)
{
    const QString suffix = file.suffix();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// The person a file or folder name stands for, under its key.
QString keyOf(const QString &name, TransportPersonInfo *person)
{
    // The key is rebuilt from the parsed parts instead of using the name itself, so imports and
    // exports form their keys through the same make().
    const GatePersonKey::Parts parts = GatePersonKey::parse(name);
    person->name = parts.name;
    person->icNumber = parts.icNumber;
    person->index = parts.index;
    return GatePersonKey::make(parts.name, parts.icNumber, parts.index);
}

} // namespace

PersonTransportWidget::PersonTransportWidget(int mode, int deviceId, QWidget *parent)
    : ShadowPop(parent, true)
    , m_mode(mode)
    , m_deviceId(deviceId)
    , m_timer(this)
    , m_faceReader(new OutsidePictureLoader(this))
{
    m_faceReader->setJpegWithin(CGateGuardManager::kMaxFaceBytes);
    connect(m_faceReader, &OutsidePictureLoader::loaded, this, &PersonTransportWidget::faceRead);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    resize(500, 200);
    setTitle(m_mode == Import ? tr("Batch Add Person") : tr("Export Person"));

    m_path = new QLineEdit(this);
    m_browse = new QPushButton(tr("Browse"), this);
    m_browse->setFixedSize(70, 22);
    m_progress = new QProgressBar(this);
    // Shows value, maximum and percentage, such as "3/12 = 25%".
    m_progress->setFormat(QStringLiteral("%v/%m = %p%"));
    m_progress->setAlignment(Qt::AlignCenter);
    m_start = new QPushButton(tr("Start"), this);
    m_start->setFixedSize(70, 22);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 40, 20, 20);
    grid->addWidget(new QLabel(tr("Path"), this), 0, 0);
    grid->addWidget(m_path, 0, 1, 1, 2);
    grid->addWidget(m_browse, 0, 3);
    int row = 1;
    // Only an import has the naming box. In an export m_naming stays null, which code using it has
    // to check, and the progress row moves up by one.
    if (m_mode == Import) {
        m_naming = new QComboBox(this);
        m_naming->addItems({tr("Picture Name"), tr("Subfolder Name")});
        grid->addWidget(new QLabel(tr("Naming Pattern"), this), row, 0);
        grid->addWidget(m_naming, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(new QLabel(tr("Progress"), this), row, 0);
    grid->addWidget(m_progress, row, 1, 1, 2);
    grid->addWidget(m_start, row, 3);

    connect(m_browse, &QPushButton::clicked, this, &PersonTransportWidget::slotBrowseBtnClicked);
    connect(m_start, &QPushButton::clicked, this, &PersonTransportWidget::slotOK);
    connect(&m_timer, &QTimer::timeout, this, &PersonTransportWidget::slotProcessTimeout);
}

PersonTransportWidget::~PersonTransportWidget() = default;

// An export takes persons off this list as it goes, so a run started after a stop goes on with
// those still in it.
void PersonTransportWidget::setPersonList(const QList<KpxPersonInfo> &persons)
{
    m_exportList = persons;
}

void PersonTransportWidget::slotBrowseBtnClicked(bool)
{
    const QString folder = FileChooser::existingFolder(this, tr("Chose Folder"), QString());
    if (!folder.isEmpty())
        m_path->setText(folder);
}

// Ends a run whether it was finished, stopped by the user or given up after a failure. m_imported
// and m_nextIndex are kept, because the next start needs them to avoid importing a person twice or
// reusing a file name.
void PersonTransportWidget::stopRun()
{
    m_timer.stop();
    m_faceReader->cancel();
    m_faces.clear();
    m_running = 0;
    m_start->setText(tr("Start"));
    m_progress->setValue(0);
    m_progress->reset();
}

void PersonTransportWidget::slotOK(bool)
{
    if (m_running) {
        stopRun();
        return;
    }
    // With no path typed in, the folder chooser opens; if it is cancelled the path is still empty
    // and no run starts.
    if (m_path->text().isEmpty())
        slotBrowseBtnClicked();
    if (m_path->text().isEmpty())
        return;
    if (m_mode == Import) {
        if (!scanImportFolder())
            return;
        // Persons this dialog has already put on the terminal are not created again.
        for (auto it = m_work.begin(); it != m_work.end();) {
            // erase() already returns the following entry, so the iterator is advanced only when
            // the entry stays.
            if (m_imported.contains(importedKey(it.key())))
                it = m_work.erase(it);
            else
                ++it;
        }
        // Counts only what is left to do: 10 persons found with 4 already imported give 6. With
        // none left, the first tick reports the import as finished.
        m_total = m_work.size();
    } else {
        if (!prepareExportFolder())
            return;
        m_total = m_exportList.size();
    }
    m_progress->setRange(0, m_total);
    m_timer.start(kTickMs);
    m_running = 1;
    m_start->setText(tr("Stop"));
}

bool PersonTransportWidget::prepareExportFolder()
{
    const QString folder = m_path->text();
    {
        // Creating a real file shows whether the folder can be written to. The inner block removes
        // the probe before the folder is listed below, where hidden files are included and it
        // would be parsed as a person.
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".export-XXXXXX")));
        if (!QFileInfo(folder).isDir() || !probe.open()) {
            ZMessageBox::showMessage(tr("Write directory failed!"), ZMessageBox::Ok);
            return false;
        }
    }
    // Persons of the same name and IC number exported by an earlier run into
    // this folder keep their files: this run numbers on after them.
    // A link is no file of an export: it is replaced where a file goes.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        const GatePersonKey::Parts parts = GatePersonKey::parse(file.baseName());
        // Index 0 gives one common key to all persons of the same name and IC number, under which
        // their next free index is kept.
        const QString same = GatePersonKey::make(parts.name, parts.icNumber, 0);
        // The highest index counts, not the number of files: indexes 0, 2 and 1 take the next
        // index to 1, 3 and 3.
        m_nextIndex.insert(same, qMax(m_nextIndex.value(same, 0), parts.index + 1));
    }
    return true;
}

// Joins folder, naming pattern and person key. The canonical path makes a folder reached through a
// link or a relative path count as the same one, while another folder or naming pattern makes the
// person count as new.
QString PersonTransportWidget::importedKey(const QString &key) const
{
    return QFileInfo(m_path->text()).canonicalFilePath() + QLatin1Char('/')
           + QString::number(m_naming ? m_naming->currentIndex() : 0) + QLatin1Char('/') + key;
}

// Builds m_work anew from the folder at each start, so files added or removed since the last run
// are taken into account.
bool PersonTransportWidget::scanImportFolder()
{
    m_work.clear();
    const QString folder = m_path->text();
    const QFileInfo info(folder);
    if (!info.isDir()) {
        ZMessageBox::showMessage(tr("Read directory failed!"), ZMessageBox::Ok);
        return false;
    }
    if (m_naming && m_naming->currentIndex() == SubfolderName)
        scanSubfolders(folder);
    else
        scanPictureNames(folder);
    if (m_work.isEmpty()) {
        ZMessageBox::showMessage(tr("Directory is empty!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}

// Files whose names parse to the same key become one person. A .txt file adds a person without
// adding a picture, which is how an export leaves someone who has none.
void PersonTransportWidget::scanPictureNames(const QString &folder)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files) {
        const bool jpeg = isJpeg(file);
        if (!jpeg && file.suffix() != QLatin1String("txt"))
            continue;
        TransportPersonInfo person;
        const QString key = keyOf(file.baseName(), &person);
        auto it = m_work.find(key);
        if (it == m_work.end())
            it = m_work.insert(key, person);
        // Files come sorted by name, so the first three JPEGs of a person are taken and later ones
        // are left out.
        if (jpeg && it->pictureCount < kPictures)
            it->pictures[it->pictureCount++] = file.absoluteFilePath();
    }
}

void PersonTransportWidget::scanSubfolders(const QString &folder)
{
    const QFileInfoList folders =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &sub : folders) {
        TransportPersonInfo person;
        // A folder's whole name is parsed, dots included, whereas picture files are parsed only up
        // to their first dot.
        const QString key = keyOf(sub.fileName(), &person);
        const QFileInfoList files =
            QDir(sub.absoluteFilePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo &file : files) {
            if (isJpeg(file) && person.pictureCount < kPictures)
                person.pictures[person.pictureCount++] = file.absoluteFilePath();
        }
        // The person is added even when the folder holds no JPEG.
        m_work.insert(key, person);
    }
}

void PersonTransportWidget::slotProcessTimeout()
{
    // A tick that waits for an answer must not let the timer start another.
    m_timer.stop();
    // An import tick returns while the pictures are still being read, so importPerson starts the
    // timer again when it is done. An export tick has finished its person on return and is
    // followed by the restart below.
    if (m_mode == Import) {
        importTick();
        return;
    }
    exportTick();
    // exportTick may have ended the run; starting the timer regardless would bring it back to
    // life.
    if (m_running)
        m_timer.start(kTickMs);
}

void PersonTransportWidget::importTick()
{
    // Set before a person is created, so that closing the dialog reports a change even when the
    // import was stopped halfway.
    m_changed = 1;
    if (m_work.isEmpty()) {
        ZMessageBox::showMessage(tr("Import finished"), ZMessageBox::Ok);
        stopRun();
        done(1);
        return;
    }
    // The person's pictures are read first, one after the other, on a
    // picture worker; the dialog goes on when the last one is read.
    m_faces.clear();
    readNextFace();
}

// The number of faces read so far is also the index of the next picture. With two pictures it
// loads 0, then 1, and the third call goes on to importPerson; without pictures the first call
// does.
void PersonTransportWidget::readNextFace()
{
    const TransportPersonInfo &person = m_work.first();
    if (m_faces.size() >= person.pictureCount) {
        importPerson();
        return;
    }
    m_faceReader->load(person.pictures[m_faces.size()], QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide),
                       false);
}

void PersonTransportWidget::faceRead(const QString &, OutsidePicture::Check check, const QImage &,
                                     const QByteArray &jpeg)
{
    // An answer that comes in after a stop belongs to no run and is dropped.
    if (!m_running || m_work.isEmpty())
        return;
    // Failed reads are appended as well: this keeps m_faces in step with the person's pictures and
    // lets the chain reach its end.
    m_faces.append({check, jpeg});
    readNextFace();
}

void PersonTransportWidget::importPerson()
{
    // Key and person are copied, so the loops below do not depend on the map entry while they wait
    // for the user's answers.
    const QString key = m_work.firstKey();
    const TransportPersonInfo person = m_work.first();
    KpxPersonInfo record;
    std::memset(&record, 0, sizeof record);
    GateText::write(record.name, person.name);
    GateText::write(record.icNumber, person.icNumber);
    CGateGuardManager *gates = CGateGuardManager::instance();
    // Repeats until the person is created or the user gives up. Giving up stops the run with the
    // person not marked as imported, so a later start tries again.
    while (!gates || !gates->CreatePerson(m_deviceId, &record)) {
        const QString question = person.name + QLatin1Char(',') + tr("Add Person Failed! Retry?");
        if (ZMessageBox::showMessage(question, ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes) {
            stopRun();
            return;
        }
    }
    // Marked as soon as the person exists and before the faces are sent, so trouble with a face
    // never leads to the same person being created twice.
    m_imported.insert(importedKey(key));
    // The record went in with an empty id, so the id read here is the one CreatePerson filled in;
    // the faces are attached to it.
    const QByteArray personId(record.personId, int(qstrnlen(record.personId, 127)));
    for (int i = 0; i < m_faces.size(); ++i) {
        while (!uploadFace(personId, person, person.pictures[i], m_faces.at(i))) {
            const QString question = person.name + QLatin1Char(',') + tr("Add Face Image Failed! Retry?");
            // Answering No gives up this picture only; the next ones are still uploaded.
            if (ZMessageBox::showMessage(question, ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
                break;
        }
    }
    m_work.remove(key);
    // Worked out from what remains: 6 in total with 4 left shows 2.
    m_progress->setValue(m_total - m_work.size());
    // The timer has been stopped since this person's tick began, so without this restart the
    // import would end here.
    if (m_running)
        m_timer.start(kTickMs);
}

// A picture that was refused is named with the reason; a retry could never
// succeed and a cut one would be a broken face.
bool PersonTransportWidget::uploadFace(const QByteArray &personId, const TransportPersonInfo &person,
                                       const QString &path, const Face &face)
{
    if (face.check != OutsidePicture::Ok) {
        const QString name = QFileInfo(path).fileName();
        QString refused;
        switch (face.check) {
        case OutsidePicture::TooLarge:
            refused = tr("%1 has more than 64 megapixels and is not added!").arg(name);
            break;
        case OutsidePicture::TooSlow:
            refused = tr("%1 takes too long to read and is not added!").arg(name);
            break;
        case OutsidePicture::TooMuchMemory:
            refused = tr("%1 takes too much memory to read and is not added!").arg(name);
            break;
        case OutsidePicture::FileTooLarge:
            refused = tr("%1 is larger than %2 MB and is not added!")
                          .arg(name)
                          .arg(OutsidePicture::kMaxFileBytes / (1024 * 1024));
            break;
        default:
            refused = tr("%1 is not a whole picture and is not added!").arg(name);
            break;
        }
        ZMessageBox::showMessage(person.name + QLatin1Char(',') + refused, ZMessageBox::Ok);
        // True means that the picture is dealt with, not that it was uploaded; it ends the retry
        // loop in importPerson.
        return true;
    }
    CGateGuardManager *gates = CGateGuardManager::instance();
    return gates && gates->CreateFace(m_deviceId, personId.constData(), face.jpeg);
}

// Leaves exactly one person in m_work, or none when the list is used up, which exportTick takes as
// the end of the run.
void PersonTransportWidget::prepareNextExport()
{
    m_work.clear();
    if (m_exportList.isEmpty())
        return;
    const KpxPersonInfo record = m_exportList.takeFirst();
    TransportPersonInfo person;
    person.name = GateText::read(record.name);
    person.icNumber = GateText::read(record.icNumber);
    // Persons with the same name and IC number are told apart by their index.
    const QString same = GatePersonKey::make(person.name, person.icNumber, 0);
    // Takes the next free index and moves it on: if the folder already holds indexes 0 and 1, two
    // more persons of the same name and IC number get 2 and 3.
    person.index = m_nextIndex.value(same, 0);
    m_nextIndex.insert(same, person.index + 1);
    KpxFaceInfo faces[kPictures];
    int count = 0;
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates || !gates->QueryFaces(m_deviceId, record.personId, faces, kPictures, &count))
        count = 0;
    // Keeps the count between 0 and 3, so the loop below stays inside both arrays whatever the
    // query reported.
    person.pictureCount = qBound(0, count, int(kPictures));
    for (int i = 0; i < person.pictureCount; ++i)
        person.pictures[i] = GateText::read(faces[i].pictureRef);
    m_work.insert(GatePersonKey::make(person.name, person.icNumber, person.index), person);
}

QString PersonTransportWidget::exportTarget(const QString &fileName) const
{
    // Returns an empty string when a link is in the way and cannot be removed; callers treat that
    // as a failed write.
    const QString target = QDir(m_path->text()).filePath(fileName);
    // A link put where a file goes is replaced, never written through.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return QString();
    return target;
}

void PersonTransportWidget::exportTick()
{
    prepareNextExport();
    if (m_work.isEmpty()) {
        ZMessageBox::showMessage(tr("Export finished"), ZMessageBox::Ok);
        stopRun();
        done(1);
        return;
    }
    const QString key = m_work.firstKey();
    const TransportPersonInfo person = m_work.first();
    CGateGuardManager *gates = CGateGuardManager::instance();
    for (int i = 0; i < person.pictureCount; ++i) {
        const QByteArray ref = person.pictures[i].toUtf8();
        for (;;) {
            // Worked out again on each try, so a link that has appeared in the meantime is dealt
            // with too. The files are named key_0.jpg, key_1.jpg and so on.
            QString path = exportTarget(QStringLiteral("%1_%2.jpg").arg(key, QString::number(i)));
            if (!path.isEmpty() && gates && gates->GetFacePicture(m_deviceId, QString(), ref.constData(), &path))
                break;
            if (ZMessageBox::showMessage(tr("Download Face Image Failed! Retry?"), ZMessageBox::Yes | ZMessageBox::No)
                != ZMessageBox::Yes) {
                // Giving up on a download ends the whole export, unlike an import, where only the
                // one picture is skipped.
                stopRun();
                return;
            }
        }
    }
    // An empty .txt file stands for a person without pictures, so that a later import by picture
    // name still finds the person.
    if (person.pictureCount == 0) {
        const QString path = exportTarget(key + QStringLiteral(".txt"));
        QFile empty(path);
        if (path.isEmpty() || !empty.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ZMessageBox::showMessage(tr("Write directory failed!"), ZMessageBox::Ok);
            stopRun();
            return;
        }
    }
    m_work.remove(key);
    // The person was taken off the list before the files were written, so 10 in total with 7 still
    // listed shows 3.
    m_progress->setValue(m_total - m_exportList.size());
}

void PersonTransportWidget::closeEvent(QCloseEvent *event)
{
    if (m_running)
        stopRun();
    // An import that has begun closes with result 1, as a finished one does, so the caller learns
    // that the terminal may hold new persons.
    if (m_changed) {
        event->accept();
        done(1);
        return;
    }
    ShadowPop::closeEvent(event);
}
