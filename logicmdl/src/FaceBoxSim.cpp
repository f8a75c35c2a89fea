/*
 * Simulates face-match boxes: libraries, persons, face pictures, a match history, and tasks that
 * export or import persons. Records are kept as raw bytes in the layout callers exchange, and the
 * offsets below address their fields. A box is filled from its SimDevice on first use by box().
 * Tasks go through startTask(), runTask() and then advanceTasks() once per tick, with endTick()
 * after the reports. m_mutex guards boxes and tasks, s_paceMutex the test-controlled pace; the two
 * are never held together.
 */
#include "FaceBoxSim.h"

#include "KORNET_FACE_RESULT.h"
#include "KavoText.h"
#include "TestPicture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextCodec>

#include <cstring>

namespace {

// Library record
constexpr int kLibId = 0;
constexpr int kLibPersons = 32;
constexpr int kLibName = 36;
// Offsets count bytes from the start of the record. The layout is shared with the callers, so a
// changed value breaks the records they pass in and read.
constexpr int kLibThreshold = 68;
// Person record
constexpr int kPersonLib = 0;
constexpr int kPersonId = 32;
constexpr int kPersonName = 64;
constexpr int kPersonSex = 96;
constexpr int kPersonAge = 100;
constexpr int kPersonIdType = 104;
constexpr int kPersonIdNumber = 136;
constexpr int kPersonRemark = 296;
constexpr int kPersonFaceCount = 812;
// The slots start right after the 4-byte face count at 812. Slot 2, for example, begins at 816 + 2
// * 88 = 992.
constexpr int kPersonFaces = 816;
constexpr int kFaceSlots = 4;
// 64 bytes of face id and six 4-byte integers for the time of registration: 64 + 24 = 88.
constexpr int kFaceSize = 88;
constexpr int kTextSize = 32;
// Transfer requests
constexpr int kRequestPath = 32;
constexpr int kRequestPathSize = 260;
// Follows the path, which starts at 32 and takes 260 bytes.
constexpr int kBatchNaming = 292;
// Search condition
constexpr int kCondBegin = 8;
// A time takes 28 bytes, so the end follows the begin at 8 + 28 = 36.
constexpr int kCondEnd = 36;
constexpr int kCondName = 64;
constexpr int kCondPicture = 448;
constexpr int kCondPictureLength = 456;

constexpr char kExportMagic[] = "KFLX";
constexpr qint64 kMaxPictureBytes = 1024 * 1024;
constexpr int kHistoryRecords = 24;

// Names in the records and paths in the requests are GBK text. Where Qt has no such codec, the
// local encoding takes its place.
QByteArray gbk(const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec ? codec->fromUnicode(text) : text.toLocal8Bit();
}

QString fromGbk(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec ? codec->toUnicode(bytes) : QString::fromLocal8Bit(bytes);
}

QByteArray text(const QByteArray &rec, int offset, int size = kTextSize)
{
    return KavoText::read(rec.constData() + offset, size_t(size));
}

void setText(QByteArray &rec, int offset, const QByteArray &value, int size = kTextSize)
{
    KavoText::write(rec.data() + offset, size_t(size), value);
}

// For the optional id outputs: a null pointer or a size of 0 means that the caller does not want
// the id.
void copyOut(char *out, int size, const QByteArray &value)
{
    if (out && size > 0)
        KavoText::write(out, size_t(size), value);
}

// Reads six integers, year to second, from 4 bytes past the offset. A year of 0 or below gives an
// invalid time, which search() takes as "no limit on this side".
QDateTime timeOf(const char *cond, int offset)
{
    const int y = KavoText::readInt(cond, offset + 4);
    if (y <= 0)
        return {};
    return QDateTime(QDate(y, KavoText::readInt(cond, offset + 8), KavoText::readInt(cond, offset + 12)),
                     QTime(KavoText::readInt(cond, offset + 16), KavoText::readInt(cond, offset + 20),
                           KavoText::readInt(cond, offset + 24)));
}

// The stem of a result's picture name and index: unique across runs of the
// module, so that a restarted module never writes over the pictures of
// alarms stored before (the box's counter starts again with every run). The
// time of the result, the process and the counter, in base 36, fit the
// result's 31 characters of picture name.
QByteArray resultStem(int n)
{
    return QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + '_'
           + QByteArray::number(QCoreApplication::applicationPid(), 36) + '_' + QByteArray::number(n, 36);
}

// Builds one face slot: the id, then the date and time from byte 64 on.
QByteArray faceSlot(const QByteArray &faceId, const QDateTime &when)
{
    QByteArray slot(kFaceSize, '\0');
    setText(slot, 0, faceId, 64);
    const QDate d = when.date();
    const QTime t = when.time();
    const int values[] = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    for (int i = 0; i < 6; ++i)
        KavoText::writeInt(slot.data(), size_t(64 + 4 * i), values[i]);
    return slot;
}

} // namespace

// The caller must hold m_mutex, for the lookup and for as long as it uses the reference. The
// device matters only on the first call for an index; afterwards the box keeps its own state, and
// later changes to the SimDevice have no effect on it.
FaceBoxSim::Box &FaceBoxSim::box(int index, const SimDevice &device)
{
    auto it = m_boxes.find(index);
    if (it != m_boxes.end())
        return it.value();
    Box &b = m_boxes[index];
    for (const SimDevice::FaceLibrary &lib : device.faceLibraries) {
        QByteArray rec(kLibrarySize, '\0');
        setText(rec, kLibId, lib.id.toLocal8Bit());
        setText(rec, kLibName, gbk(lib.name));
        KavoText::writeInt(rec.data(), kLibThreshold, 70);
        KavoText::writeInt(rec.data(), 584, 1);
        b.libraries.append(rec);
        for (const SimDevice::Person &p : lib.persons) {
            // The buffer starts at the name, as newPerson() expects, so each offset is reduced by
            // kPersonName: the sex at 96 is written at 32.
            QByteArray data(kPersonSize - kPersonName, '\0');
            KavoText::write(data.data(), kTextSize, gbk(p.name));
            KavoText::writeInt(data.data(), kPersonSex - kPersonName, p.sex);
            KavoText::writeInt(data.data(), kPersonAge - kPersonName, p.age);
            QByteArray person = newPerson(b, lib.id.toLocal8Bit(), data.constData());
            const QByteArray faceId = "F" + QByteArray::number(b.nextFace++);
            // Replaces exactly as many bytes as it inserts; another length would shift the fields
            // behind it.
            person.replace(kPersonFaces, kFaceSize,
                           faceSlot(faceId, QDateTime::currentDateTime().addDays(-30)));
            KavoText::writeInt(person.data(), kPersonFaceCount, 1);
            b.pictures.insert(faceId, TestPicture::jpeg(QSize(160, 200), QString(), 0, p.name));
            b.persons.append(person);
        }
    }
    countPersons(b);
    // A day of past matches, so that a history search finds something.
    const QDateTime now = QDateTime::currentDateTime();
    // One record per hour backwards, from 1 to 24 hours ago, going round the persons: with 3
    // persons the fourth record is the first person again. A box without persons starts with an
    // empty history. qMax avoids a division by zero for a device without channels.
    for (int i = 0; i < kHistoryRecords && !b.persons.isEmpty(); ++i) {
        const QByteArray *person = &b.persons[i % b.persons.size()];
        b.history.append(resultFor(b, person, i % qMax(1, device.channels),
                                   now.addSecs(-3600 * (i + 1)).toSecsSinceEpoch()));
    }
    return b;
}

// The pointer leads into the box's list and holds only until the list changes or the lock is
// released. Null when no library has the id.
QByteArray *FaceBoxSim::findLibrary(Box &b, const QByteArray &libId)
{
    for (QByteArray &rec : b.libraries) {
        if (text(rec, kLibId) == libId)
            return &rec;
    }
    return nullptr;
}

QByteArray *FaceBoxSim::findPerson(Box &b, const QByteArray &personId)
{
    for (QByteArray &rec : b.persons) {
        if (text(rec, kPersonId) == personId)
            return &rec;
    }
    return nullptr;
}

// Counts afresh instead of adjusting the old numbers, so it also corrects a person who changed
// library. Methods that add or remove single persons call it afterwards, as the count is part of
// the record that libraries() hands out.
void FaceBoxSim::countPersons(Box &b)
{
    for (QByteArray &lib : b.libraries) {
        int n = 0;
        for (const QByteArray &p : b.persons)
            n += text(p, kPersonLib) == text(lib, kLibId) ? 1 : 0;
        KavoText::writeInt(lib.data(), kLibPersons, n);
    }
}

// Makes a record with a new id and no faces, but does not add it to the box; that is up to the
// caller. data must point at the name field, not at the start of a record, and supply 812 - 64 =
// 748 bytes, name to remark.
QByteArray FaceBoxSim::newPerson(Box &b, const QByteArray &libId, const char *data)
{
    QByteArray rec(kPersonSize, '\0');
    std::memcpy(rec.data() + kPersonName, data, size_t(kPersonFaceCount - kPersonName));
    setText(rec, kPersonLib, libId);
    setText(rec, kPersonId, "P" + QByteArray::number(b.nextPerson++));
    return rec;
}

// Stores the caller's record, which must be kLibrarySize bytes long, under an id of the box's own.
// The methods share their result codes: 0 is done, -2 a missing input, -4 something not found, and
// -5 a file or picture that cannot be used.
int FaceBoxSim::addLibrary(int index, const SimDevice &device, const char *record, char *idOut,
                           int idSize)
{
    if (!record)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    QByteArray rec(record, kLibrarySize);
    const QByteArray id = QByteArray::number(b.nextLibrary++);
    // Whatever id and person count the caller had in the record are overwritten.
    setText(rec, kLibId, id);
    KavoText::writeInt(rec.data(), kLibPersons, 0);
    b.libraries.append(rec);
    copyOut(idOut, idSize, id);
    return 0;
}

int FaceBoxSim::libraries(int index, const SimDevice &device, char *buffer, int capacity,
                          int *count)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    // A capacity below 0 counts as 0. Libraries beyond the capacity are left out, and the count
    // tells only how many were copied.
    const int n = qMin(qMax(0, capacity), b.libraries.size());
    for (int i = 0; i < n && buffer; ++i)
        std::memcpy(buffer + i * kLibrarySize, b.libraries[i].constData(), kLibrarySize);
    if (count)
        *count = buffer ? n : 0;
    return 0;
}

int FaceBoxSim::modifyLibrary(int index, const SimDevice &device, const char *record)
{
    if (!record)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    QByteArray rec(record, kLibrarySize);
    // The id inside the record selects the library, so a library's id cannot be changed this way.
    QByteArray *lib = findLibrary(b, text(rec, kLibId));
    if (!lib)
        return -4;
    // The person count is the device's own.
    KavoText::writeInt(rec.data(), kLibPersons, KavoText::readInt(lib->constData(), kLibPersons));
    *lib = rec;
    return 0;
}

int FaceBoxSim::deleteLibrary(int index, const SimDevice &device, const QByteArray &libId)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    int found = -1;
    for (int i = 0; i < b.libraries.size(); ++i)
        found = text(b.libraries[i], kLibId) == libId ? i : found;
    if (found < 0)
        return -4;
    b.libraries.removeAt(found);
    // From the back, because removeAt() moves the later entries forward; going up would skip the
    // one after each removal. The other libraries' counts are not affected.
    for (int i = b.persons.size() - 1; i >= 0; --i) {
        if (text(b.persons[i], kPersonLib) == libId)
            b.persons.removeAt(i);
    }
    return 0;
}

int FaceBoxSim::addPerson(int index, const SimDevice &device, const QByteArray &libId,
                          const char *data, char *idOut, int idSize)
{
    if (!data)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    // A person always enters through an existing library; an unknown id adds nothing and uses up
    // no person id.
    if (!findLibrary(b, libId))
        return -4;
    const QByteArray rec = newPerson(b, libId, data);
    b.persons.append(rec);
    countPersons(b);
    copyOut(idOut, idSize, text(rec, kPersonId));
    return 0;
}

int FaceBoxSim::modifyPerson(int index, const SimDevice &device, const QByteArray &personId,
                             const char *data)
{
    if (!data)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    QByteArray *rec = findPerson(b, personId);
    if (!rec)
        return -4;
    // Name to remark; the registered faces are the device's own.
    std::memcpy(rec->data() + kPersonName, data, size_t(kPersonFaceCount - kPersonName));
    return 0;
}

int FaceBoxSim::deletePerson(int index, const SimDevice &device, const QByteArray &personId)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    int found = -1;
    for (int i = 0; i < b.persons.size(); ++i)
        found = text(b.persons[i], kPersonId) == personId ? i : found;
    if (found < 0)
        return -4;
    b.persons.removeAt(found);
    countPersons(b);
    return 0;
}

// Copies the matching persons until the buffer is full. The library must match exactly; the other
// conditions count only when they are set. A count equal to the capacity can mean that more would
// have matched.
int FaceBoxSim::queryPersons(int index, const SimDevice &device, const char *condition,
                             char *buffer, int capacity, int *count)
{
    if (!condition)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    const QByteArray libId = KavoText::read(condition + kPersonLib, kTextSize);
    const QByteArray name = KavoText::read(condition + kPersonName, kTextSize);
    const int sex = KavoText::readInt(condition, kPersonSex);
    // The condition has the layout of a person record up to the age. There it holds two ages, from
    // and to, so the fields behind it lie 4 bytes further on than in the record: the id type at
    // 108 instead of 104.
    const int ageFrom = KavoText::readInt(condition, 100);
    const int ageTo = KavoText::readInt(condition, 104);
    const QByteArray idType = KavoText::read(condition + 108, kTextSize);
    const QByteArray idNumber = KavoText::read(condition + 140, kTextSize);
    int n = 0;
    for (const QByteArray &p : qAsConst(b.persons)) {
        if (n >= capacity || !buffer)
            break;
        const int age = KavoText::readInt(p.constData(), kPersonAge);
        // Name is a partial match, id type and id number are exact. With both ages at 0 the age is
        // not looked at; with 0 and 30 the persons up to and including 30 match.
        if (text(p, kPersonLib) != libId
            || (!name.isEmpty() && !text(p, kPersonName).contains(name))
            || (sex > 0 && KavoText::readInt(p.constData(), kPersonSex) != sex)
            || ((ageFrom > 0 || ageTo > 0) && (age < ageFrom || age > ageTo))
            || (!idType.isEmpty() && text(p, kPersonIdType) != idType)
            || (!idNumber.isEmpty() && text(p, kPersonIdNumber) != idNumber))
            continue;
        std::memcpy(buffer + n * kPersonSize, p.constData(), kPersonSize);
        ++n;
    }
    if (count)
        *count = n;
    return 0;
}

int FaceBoxSim::addFaceImage(int index, const SimDevice &device, const QByteArray &personId,
                             const QByteArray &picture, char *idOut, int idSize)
{
    if (picture.isEmpty())
        return -2;
    // The box finds no face in anything but a picture.
    if (!isJpeg(picture))
        return -5;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    QByteArray *rec = findPerson(b, personId);
    if (!rec)
        return -4;
    const int faces = KavoText::readInt(rec->constData(), kPersonFaceCount);
    // Takes the first slot whose id is empty. Deleted faces leave gaps, so the face count does not
    // tell which slot is free.
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        const int offset = kPersonFaces + slot * kFaceSize;
        if (!text(*rec, offset, 64).isEmpty())
            continue;
        const QByteArray faceId = "F" + QByteArray::number(b.nextFace++);
        rec->replace(offset, kFaceSize, faceSlot(faceId, QDateTime::currentDateTime()));
        KavoText::writeInt(rec->data(), kPersonFaceCount, faces + 1);
        b.pictures.insert(faceId, picture);
        copyOut(idOut, idSize, faceId);
        return 0;
    }
    // Four faces are registered already.
    return -3;
}

int FaceBoxSim::writeFaceImage(int index, const SimDevice &device, const QByteArray &faceId,
                               const QString &path, int *size)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    const auto it = b.pictures.constFind(faceId);
    if (it == b.pictures.constEnd())
        return -4;
    // Creates the missing folders of the path. The file is written while the lock is held, so the
    // picture cannot be removed meanwhile.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
        return -5;
    if (size)
        *size = it.value().size();
    return 0;
}

int FaceBoxSim::deleteFaceImage(int index, const SimDevice &device, const QByteArray &faceId)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    if (!b.pictures.remove(faceId))
        return -4;
    for (QByteArray &rec : b.persons) {
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            const int offset = kPersonFaces + slot * kFaceSize;
            if (text(rec, offset, 64) == faceId) {
                // An all-zero slot reads as an empty id, which makes it free for addFaceImage().
                // The other faces keep their slots.
                rec.replace(offset, kFaceSize, QByteArray(kFaceSize, '\0'));
                KavoText::writeInt(rec.data(), kPersonFaceCount,
                                   KavoText::readInt(rec.constData(), kPersonFaceCount) - 1);
            }
        }
    }
    return 0;
}

// Only registers a task and returns its handle; nothing is read or written until runTask(). Code
// 921 exports a library to the path, 922 imports one from it, and the remaining code adds persons
// from a folder of pictures. An unknown library or an empty path gives -4 and no handle.
int FaceBoxSim::startTask(int code, int index, const SimDevice &device, const QString &devId,
                          const char *request)
{
    if (!request)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    Task t;
    t.code = code;
    t.box = index;
    t.devId = devId;
    t.libId = KavoText::read(request, kTextSize);
    t.path = fromGbk(KavoText::read(request + kRequestPath, kRequestPathSize));
    // Only this request goes on behind the path, so the field is not read for the others.
    if (code == 923)
        t.naming = KavoText::readInt(request, kBatchNaming);
    if (!findLibrary(b, t.libId) || t.path.isEmpty())
        return -4;
    const int handle = m_nextTask++;
    m_tasks.insert(handle, t);
    return handle;
}

// Lists the pictures that a batch will add. With naming 1 they come from the sub-folders,
// otherwise from the folder itself. Folders and files are sorted by name, so the persons get their
// ids in a repeatable order.
QStringList FaceBoxSim::batchFiles(const QString &folder, int naming)
{
    // Only regular files, never through a link: the folder itself, and with
    // sub-folder naming the folders directly in it.
    QStringList folders;
    const QFileInfo root(folder);
    if (root.isSymLink() || !root.isDir())
        return {};
    if (naming == 1) {
        const QFileInfoList subs = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &sub : subs) {
            if (!sub.isSymLink())
                folders << sub.absoluteFilePath();
        }
    } else {
        folders << root.absoluteFilePath();
    }
    QStringList files;
    for (const QString &f : qAsConst(folders)) {
        const QFileInfoList entries = QDir(f).entryInfoList(
            {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.JPG"), QStringLiteral("*.JPEG")},
            QDir::Files, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink() || !entry.isFile() || entry.size() > kMaxPictureBytes)
                continue;
            // Only pictures count; a file that is none is left out.
            QFile file(entry.absoluteFilePath());
            // Each file is read and decoded here, because the number of usable pictures is the
            // total that the progress is measured against.
            if (file.open(QIODevice::ReadOnly) && isJpeg(file.read(kMaxPictureBytes)))
                files << entry.absoluteFilePath();
        }
    }
    return files;
}

// Starts a registered task, or with run 0 cancels and forgets it. The start prepares the data and
// the total; the work itself is done bit by bit in advanceTasks(). Finished tasks are gone from
// the map, so cancelling one gives -4.
int FaceBoxSim::runTask(int handle, int run)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_tasks.find(handle);
    if (it == m_tasks.end())
        return -4;
    Task &t = it.value();
    if (!run) {
        // What was done stays; a half-written export is not left behind.
        if (t.code == 921 && t.done < t.total)
            QFile::remove(t.path + QStringLiteral(".part"));
        m_tasks.erase(it);
        return 0;
    }
    // A second start changes nothing and does not begin the task again.
    if (t.running)
        return 0;
    // startTask() has already built the box, and clear() drops tasks and boxes together, so this
    // finds an existing entry.
    Box &b = m_boxes[t.box];
    // The whole export is put together now: 4 bytes of mark, a 4-byte person count, then the
    // entries. It is a snapshot, and persons added while the task runs are not in it.
    if (t.code == 921) {
        t.data = QByteArray(kExportMagic, 4);
        QByteArray entries;
        int n = 0;
        for (const QByteArray &p : qAsConst(b.persons)) {
            if (text(p, kPersonLib) != t.libId)
                continue;
            entries += exportEntry(b, p);
            ++n;
        }
        QByteArray count(4, '\0');
        KavoText::writeInt(count.data(), 0, n);
        t.data += count + entries;
        t.total = t.data.size();
        QDir().mkpath(QFileInfo(t.path).absolutePath());
        // Opening for writing empties a partial file left from before; advance() then only
        // appends. It also shows at once whether the path can be written.
        QFile part(t.path + QStringLiteral(".part"));
        if (!part.open(QIODevice::WriteOnly))
            return -5;
    } else if (t.code == 922) {
        QFile in(t.path);
        if (!QFileInfo(t.path).isFile() || !in.open(QIODevice::ReadOnly))
            return -4;
        t.data = in.readAll();
        // The file is checked as a whole before the first person is added, so a damaged one is
        // refused here and not halfway through.
        if (!parseExport(t.data, &t.entries))
            return -5;
        t.total = t.data.size();
    } else {
        t.files = batchFiles(t.path, t.naming);
        if (t.files.isEmpty())
            return -4;
        // Progress counts files here, but bytes for an export or import.
        t.total = t.files.size();
    }
    t.running = true;
    return 0;
}

// One person in an export: the record, then a 4-byte size and the bytes of the picture for each of
// the four slots. An empty slot still writes a size of 0, as parseExport() reads four sizes per
// person.
QByteArray FaceBoxSim::exportEntry(const Box &b, const QByteArray &person) const
{
    QByteArray entry = person;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        const QByteArray faceId = text(person, kPersonFaces + slot * kFaceSize, 64);
        const QByteArray picture = faceId.isEmpty() ? QByteArray() : b.pictures.value(faceId);
        QByteArray size(4, '\0');
        KavoText::writeInt(size.data(), 0, picture.size());
        entry += size + picture;
    }
    return entry;
}

// Splits an export into entries, checking each length against the end of the file before it is
// used. Bytes after the last entry are ignored. On false, entries may already hold the persons
// read so far.
bool FaceBoxSim::parseExport(const QByteArray &file, QList<Entry> *entries)
{
    if (!file.startsWith(kExportMagic) || file.size() < 8)
        return false;
    const int n = KavoText::readInt(file.constData(), 4);
    if (n < 0)
        return false;
    // 64 bits, so that adding a size read from the file cannot overflow before the comparison.
    qint64 at = 8;
    for (int i = 0; i < n; ++i) {
        if (at + kPersonSize > file.size())
            return false;
        Entry e;
        e.person = file.mid(int(at), kPersonSize);
        at += kPersonSize;
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            if (at + 4 > file.size())
                return false;
            const int size = KavoText::readInt(file.constData(), size_t(at));
            at += 4;
            if (size < 0 || at + size > file.size())
                return false;
            e.pictures << file.mid(int(at), size);
            at += size;
        }
        // The position just behind this person's last picture; advance() adds the person once that
        // many bytes count as read.
        e.end = at;
        entries->append(e);
    }
    return true;
}

// Adds an exported person under new person and face ids, so that an import into a box that still
// has the originals does not collide with them. The library is the task's, not the one in the
// record.
void FaceBoxSim::addImported(Box &b, const QByteArray &libId, const Entry &e)
{
    QByteArray person = newPerson(b, libId, e.person.constData() + kPersonName);
    int faces = 0;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        const int offset = kPersonFaces + slot * kFaceSize;
        person.replace(offset, kFaceSize, QByteArray(kFaceSize, '\0'));
        if (e.pictures.value(slot).isEmpty())
            continue;
        const QByteArray faceId = "F" + QByteArray::number(b.nextFace++);
        // The old slot is taken over for its registration time; only its id is replaced.
        person.replace(offset, kFaceSize, e.person.mid(offset, kFaceSize));
        setText(person, offset, faceId, 64);
        b.pictures.insert(faceId, e.pictures.value(slot));
        ++faces;
    }
    // Counts the pictures that really came along. A face whose picture was missing in the export
    // loses its slot.
    KavoText::writeInt(person.data(), kPersonFaceCount, faces);
    b.persons.append(person);
}

void FaceBoxSim::addFromPicture(Box &b, const Task &t, const QString &path)
{
    const QFileInfo info(path);
    // With naming 1, "in/Li/1.jpg" adds a person named "Li", otherwise one named "1". Only the
    // last extension is cut: "a.b.jpg" gives "a.b".
    const QString name = t.naming == 1 ? info.dir().dirName() : info.completeBaseName();
    QByteArray data(kPersonSize - kPersonName, '\0');
    KavoText::write(data.data(), kTextSize, gbk(name));
    QByteArray person = newPerson(b, t.libId, data.constData());
    QFile file(path);
    QByteArray picture;
    // Size and content are checked again, since the file may have changed since runTask() listed
    // it.
    if (file.size() <= kMaxPictureBytes && file.open(QIODevice::ReadOnly))
        picture = file.read(kMaxPictureBytes);
    // A file that is no picture adds nobody.
    if (!isJpeg(picture))
        return;
    const QByteArray faceId = "F" + QByteArray::number(b.nextFace++);
    person.replace(kPersonFaces, kFaceSize, faceSlot(faceId, QDateTime::currentDateTime()));
    KavoText::writeInt(person.data(), kPersonFaceCount, 1);
    b.pictures.insert(faceId, picture);
    b.persons.append(person);
}

bool FaceBoxSim::isJpeg(const QByteArray &bytes)
{
    // The two start bytes rule out other data cheaply; only then is the picture fully decoded,
    // which also refuses a damaged file.
    return bytes.startsWith("\xFF\xD8") && !QImage::fromData(bytes, "JPEG").isNull();
}

int FaceBoxSim::stepOf(const Task &t, int percent) const
{
    // Rounds up, and moves by at least 1 so that a task cannot stand still: 50 percent of 7 files
    // is (350 + 99) / 100 = 4. The product needs 64 bits, as the total can be the size of a large
    // export.
    if (percent >= 0)
        return qMax(1, int((qint64(t.total) * percent + 99) / 100));
    // A quarter per tick, rounded down: a total of 10 moves by 2 and takes five ticks, a total of
    // 3 moves by 1.
    return qMax(1, t.total / 4);
}

// Moves each running task on by one step and returns a progress entry for it, to be reported after
// the lock is released. Held, it does nothing unless a step is queued, and then moves the running
// tasks by that percentage.
QList<FaceBoxSim::Progress> FaceBoxSim::advanceTasks()
{
    QList<Progress> out;
    int percent = -1;
    {
        QMutexLocker pace(&s_paceMutex);
        if (s_held) {
            if (s_queuedPercent <= 0)
                return out;
            // Takes up all that is queued, so several steps queued before one tick act as one
            // larger step.
            percent = s_queuedPercent;
            s_queuedPercent = 0;
            ++s_stepsTaken;
        }
    }
    QMutexLocker lock(&m_mutex);
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        Task &t = it.value();
        if (!t.running) {
            ++it;
            continue;
        }
        const int from = t.done;
        t.done = qMin(t.total, t.done + stepOf(t, percent));
        const bool ok = advance(t, from);
        // A failed task reports 0 of 0, which sets it apart from a finished one, where both
        // numbers are the total.
        out.append(Progress{t.code, t.devId, it.key(), ok ? t.done : 0, ok ? t.total : 0});
        if (t.done >= t.total || !ok)
            it = m_tasks.erase(it);
        else
            ++it;
    }
    return out;
}

// Does the part of the work between from and t.done, which the caller has already moved on. False
// ends the task.
bool FaceBoxSim::advance(Task &t, int from)
{
    Box &b = m_boxes[t.box];
    if (t.code == 921) {
        QFile part(t.path + QStringLiteral(".part"));
        if (!part.open(QIODevice::Append)
            || part.write(t.data.mid(from, t.done - from)) != t.done - from)
            return false;
        part.close();
        if (t.done < t.total)
            return true;
        // QFile::rename() does not replace an existing file, so the old one goes first. Until then
        // the export grows under the ".part" name, and the final path never shows a half-written
        // one.
        QFile::remove(t.path);
        return QFile::rename(t.path + QStringLiteral(".part"), t.path);
    }
    if (t.code == 922) {
        // Whole persons only: those whose bytes have all been read.
        while (!t.entries.isEmpty() && t.entries.first().end <= t.done)
            addImported(b, t.libId, t.entries.takeFirst());
        countPersons(b);
        return true;
    }
    // For a batch the units are files: from 2 to 4 adds the pictures at 2 and 3.
    for (int i = from; i < t.done && i < t.files.size(); ++i)
        addFromPicture(b, t, t.files.at(i));
    countPersons(b);
    return true;
}

void FaceBoxSim::setHeld(bool held)
{
    QMutexLocker lock(&s_paceMutex);
    s_held = held;
    // Steps that no tick has taken up are dropped, whether the pace is now held or free.
    s_queuedPercent = 0;
}

// Queues a step for the next tick and waits until endTick() reports it delivered. False after
// waitMs, but the step stays queued and a later tick still takes it. Must not be called from the
// thread that runs the ticks, which could not deliver while it waits.
bool FaceBoxSim::queueStep(int percent, int waitMs)
{
    QMutexLocker lock(&s_paceMutex);
    s_held = true;
    s_queuedPercent += qMax(1, percent);
    // Steps queued before the same tick wait for the same number, since that tick takes them
    // together.
    const int target = s_stepsTaken + 1;
    // One deadline for the whole loop, so that waking for another step does not start the time
    // again.
    QDeadlineTimer deadline(waitMs);
    while (s_stepsDelivered < target) {
        if (!s_delivered.wait(&s_paceMutex, deadline))
            return false;
    }
    return true;
}

// To be called after the tick's progress has been reported; only then do the waiting queueStep()
// calls return. Ticks that took no step wake nobody.
void FaceBoxSim::endTick()
{
    QMutexLocker lock(&s_paceMutex);
    if (s_stepsDelivered != s_stepsTaken) {
        s_stepsDelivered = s_stepsTaken;
        s_delivered.wakeAll();
    }
}

// Builds a match record for the person, or a stranger's when person is null. It uses up a result
// number, but does not add the record to the history. The lock must be held.
QByteArray FaceBoxSim::resultFor(Box &b, const QByteArray *person, int channel, qint64 when)
{
    KORNET_FACE_RESULT r;
    // Clears the fields not set below as well, along with any padding, since the struct is handed
    // out as raw bytes.
    std::memset(&r, 0, sizeof r);
    const int n = b.nextResult++;
    const QByteArray stem = resultStem(n);
    KavoText::write(r.szPicName, "face_" + stem + ".jpg");
    KavoText::write(r.szPicIndex, "IDX-" + stem);
    r.nChannel = channel;
    if (person) {
        const QByteArray libId = text(*person, kPersonLib);
        QByteArray *lib = findLibrary(b, libId);
        // If the library no longer exists, its id stands in for the name.
        KavoText::write(r.szFaceLib, lib ? text(*lib, kLibName) : libId);
        KavoText::write(r.szPersonId, text(*person, kPersonId));
        KavoText::write(r.szPersonName, text(*person, kPersonName));
        r.nSex = KavoText::readInt(person->constData(), kPersonSex);
        r.nAge = KavoText::readInt(person->constData(), kPersonAge);
        KavoText::write(r.szIdType, text(*person, kPersonIdType));
        KavoText::write(r.szIdNumber, text(*person, kPersonIdNumber));
        KavoText::write(r.szPersonRemark, text(*person, kPersonRemark, 512));
        // Varies with the result number between 80 and 99; result 45 gets 80 + 5 = 85.
        r.nSimilarity = 80 + n % 20;
        // The match shows the person's first slot, even if that one is empty and a later slot is
        // in use.
        std::memcpy(&r.stFace, person->constData() + kPersonFaces, sizeof r.stFace);
    } else {
        r.nStrangerTimes = 1 + n % 3;
    }
    const QDateTime t = QDateTime::fromSecsSinceEpoch(when);
    const int detect[] = {t.date().year(), t.date().month(), t.date().day(),
                          t.time().hour(), t.time().minute(), t.time().second()};
    std::memcpy(r.stDetectTime, detect, sizeof detect);
    r.nTemperature = 36;
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
}

// Copies the history records within the time range, both ends included, until the buffer is full.
// A name is matched in part and, like a time limit, counts only when it is given.
int FaceBoxSim::search(int index, const SimDevice &device, const char *condition, char *results,
                       int capacity, int *count)
{
    if (!condition)
        return -2;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    const QDateTime begin = timeOf(condition, kCondBegin);
    const QDateTime end = timeOf(condition, kCondEnd);
    QByteArray name = KavoText::read(condition + kCondName, kTextSize);
    if (KavoText::readInt(condition, 0) == 1) {
        // A picture search needs its sample picture; it then finds every
        // match of the time range.
        const char *picture = nullptr;
        // The condition holds a pointer to the picture's path in the caller's memory. It is copied
        // out bytewise, as the buffer need not be aligned for a pointer.
        std::memcpy(&picture, condition + kCondPicture, sizeof picture);
        const int length = KavoText::readInt(condition, kCondPictureLength);
        // The path comes with a length and is not taken to be zero-terminated. Only the existence
        // of the file matters; its content is not compared.
        if (!picture || length <= 0 || !QFileInfo(fromGbk(QByteArray(picture, length))).isFile())
            return -4;
        name.clear();
    }
    int n = 0;
    for (const QByteArray &rec : qAsConst(b.history)) {
        if (n >= capacity || !results)
            break;
        const KORNET_FACE_RESULT *r = reinterpret_cast<const KORNET_FACE_RESULT *>(rec.constData());
        const QDateTime when(QDate(r->stDetectTime[0], r->stDetectTime[1], r->stDetectTime[2]),
                             QTime(r->stDetectTime[3], r->stDetectTime[4], r->stDetectTime[5]));
        if ((begin.isValid() && when < begin) || (end.isValid() && when > end)
            || (!name.isEmpty() && !KavoText::read(r->szPersonName).contains(name)))
            continue;
        std::memcpy(results + n * kResultSize, rec.constData(), kResultSize);
        ++n;
    }
    if (count)
        *count = n;
    return 0;
}

// Creates a match as of now and keeps it in the history, where search() and snapshotOf() find it.
// person is an index into the box's list, as personsWithFaces() returns it; one outside the list,
// such as -1, makes a stranger.
QByteArray FaceBoxSim::makeResult(int index, const SimDevice &device, int channel, int person)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    const QByteArray *p = person >= 0 && person < b.persons.size() ? &b.persons[person] : nullptr;
    const QByteArray rec = resultFor(b, p, channel, QDateTime::currentSecsSinceEpoch());
    keepHistory(b, rec);
    return rec;
}

QList<int> FaceBoxSim::personsWithFaces(int index, const SimDevice &device)
{
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    QList<int> out;
    for (int i = 0; i < b.persons.size(); ++i) {
        for (int slot = 0; slot < kFaceSlots; ++slot) {
            // One slot with a stored picture is enough; the break keeps a person with several
            // faces from being listed twice.
            if (b.pictures.contains(text(b.persons[i], kPersonFaces + slot * kFaceSize, 64))) {
                out << i;
                break;
            }
        }
    }
    return out;
}

void FaceBoxSim::keepHistory(Box &b, const QByteArray &result)
{
    b.history.append(result);
    // A box that runs for days forgets its oldest matches.
    if (b.history.size() > kMaxHistory)
        b.history.erase(b.history.begin(), b.history.begin() + (b.history.size() - kMaxHistory));
}

// Returns a copy of the list, which the caller can use without the lock while the box changes.
QList<QByteArray> FaceBoxSim::libraryRecords(int index, const SimDevice &device)
{
    QMutexLocker lock(&m_mutex);
    return box(index, device).libraries;
}

QList<QByteArray> FaceBoxSim::personRecords(int index, const SimDevice &device)
{
    QMutexLocker lock(&m_mutex);
    return box(index, device).persons;
}

QByteArray FaceBoxSim::picture(int index, const SimDevice &device, const QByteArray &faceId)
{
    QMutexLocker lock(&m_mutex);
    return box(index, device).pictures.value(faceId);
}

// Replaces a person's whole record, face slots included, unlike modifyPerson(), which leaves the
// faces alone. The id in the record selects the person; an unknown id or a wrong size changes
// nothing.
bool FaceBoxSim::setPerson(int index, const SimDevice &device, const QByteArray &record)
{
    if (record.size() != kPersonSize)
        return false;
    QMutexLocker lock(&m_mutex);
    Box &b = box(index, device);
    QByteArray *rec = findPerson(b, text(record, kPersonId));
    if (!rec)
        return false;
    // A face that changes its id keeps its picture.
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        const int offset = kPersonFaces + slot * kFaceSize;
        const QByteArray before = text(*rec, offset, 64);
        const QByteArray after = text(record, offset, 64);
        // Pictures are stored under the face id, so the entry moves to the new one. A slot that is
        // emptied or filled moves nothing.
        if (!before.isEmpty() && !after.isEmpty() && before != after && b.pictures.contains(before))
            b.pictures.insert(after, b.pictures.take(before));
    }
    *rec = record;
    countPersons(b);
    return true;
}

QList<QByteArray> FaceBoxSim::historyRecords(int index, const SimDevice &device)
{
    QMutexLocker lock(&m_mutex);
    return box(index, device).history;
}

// The size must be exact, because search() and snapshotOf() read the bytes as a
// KORNET_FACE_RESULT.
bool FaceBoxSim::addHistory(int index, const SimDevice &device, const QByteArray &result)
{
    if (result.size() != kResultSize)
        return false;
    QMutexLocker lock(&m_mutex);
    keepHistory(box(index, device), result);
    return true;
}

// Finds the picture name and channel that belong to a picture index. Both outputs must be valid
// pointers and stay unchanged when it returns false.
bool FaceBoxSim::snapshotOf(int index, const SimDevice &device, const QByteArray &picIndex,
                            QByteArray *picName, int *channel)
{
    QMutexLocker lock(&m_mutex);
    for (const QByteArray &rec : qAsConst(box(index, device).history)) {
        const auto *r = reinterpret_cast<const KORNET_FACE_RESULT *>(rec.constData());
        if (KavoText::read(r->szPicIndex) == picIndex) {
            *picName = KavoText::read(r->szPicName);
            *channel = r->nChannel;
            return true;
        }
    }
    return false;
}

// Forgets boxes and tasks together, as a task refers to its box by index. The next call for a
// device builds its box anew from the SimDevice.
void FaceBoxSim::clear()
{
    QMutexLocker lock(&m_mutex);
    m_boxes.clear();
    m_tasks.clear();
}

// Static, so one pace applies to the whole process. s_stepsDelivered trails s_stepsTaken between
// the taking of a step and endTick(), and equals it otherwise.
QMutex FaceBoxSim::s_paceMutex;
QWaitCondition FaceBoxSim::s_delivered;
bool FaceBoxSim::s_held = false;
int FaceBoxSim::s_queuedPercent = 0;
int FaceBoxSim::s_stepsTaken = 0;
int FaceBoxSim::s_stepsDelivered = 0;
