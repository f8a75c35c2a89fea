// Face libraries and features of face-match boxes, guests and visitors handed
// to devices, the access gate, alarm pictures and alarm recording, the local
// alarm-video pause, alarm-picture rules and sub-stations. GUI thread.

#include "CCommon.h"

#include "CoreLog.h"
#include "GlobalDataCenter.h"

#include "CoreText.h"
#include "ILogicMdl.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RecordAttribute.h"

#include <QDebug>

#include <cstring>

namespace {

constexpr int kTextBound = 255;
constexpr int kRulePathBytes = 260;
constexpr int kSlaveUserBlockSize = 912;
// Layout of the sub-station user block: the action at offset 0, the name in bytes 8 to 23 and the
// password in bytes 24 to 911, since 24 + 888 = 912. These values must change together.
constexpr int kSlaveNameOffset = 8;
constexpr int kSlaveNameBytes = 16;
constexpr int kSlavePasswordOffset = 24;
constexpr int kSlavePasswordBytes = 888;
// Returned when there is no logic module. It equals the plain -1 used for refused input in
// sendSlaveUser, so callers cannot tell the two apart there.
constexpr int kNoInterface = -1;
// Face features are counted in 4-byte units; no box has more than this.
constexpr unsigned kMaxFaceFeatureUnits = 4096;

QByteArray idText(int devId)
{
    return QString::number(devId).toLocal8Bit();
}

// The module reports how many records it wrote; the callers walk that many.
int clampCount(int result, int *count, int capacity, const char *operation)
{
    // Only the count is corrected; the module's result passes through unchanged. With room for 10,
    // a reported 12 becomes 10 and a reported -3 becomes 0. A negative capacity is treated as 0,
    // so qBound gets a valid range.
    if (count && (*count < 0 || *count > capacity)) {
        qCWarning(lcCore) << "CCommon:" << operation << "reported" << *count << "records for room of" << capacity;
        *count = qBound(0, *count, qMax(0, capacity));
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Face libraries: the box's id as decimal text, everything else unchanged.

#define FACE_CALL(operation, ...)                                                               \
    (m_pLogicMdl ? m_pLogicMdl->operation(idText(devId).constData(), __VA_ARGS__) : kNoInterface)

// FACE_CALL picks up devId by name, so each wrapper must call its parameter that. The id text is a
// temporary that lives until the module call returns, so the module gets a pointer good for that
// call only. Without a module the result is kNoInterface and the output buffers are left
// untouched.
int CCommon::AddFaceLibrary(int devId, const KORNET_FACE_LIBRARY *library, char *idOut,
                            int idOutSize)
{
    return FACE_CALL(AddFaceLibrary, library, idOut, idOutSize);
}

int CCommon::GetFaceLibraries(int devId, KORNET_FACE_LIBRARY *buffer, int capacity, int *count,
                              int waitMs)
{
    // The module call is an argument, so it has finished before clampCount runs. Because count is
    // passed as a pointer, clampCount sees the value the module has just written. Without a module
    // it checks the caller's own starting value, which should therefore be initialised.
    return clampCount(FACE_CALL(GetFaceLibraries, buffer, capacity, count, waitMs), count, capacity,
                      "GetFaceLibraries");
}

int CCommon::ModifyFaceLibrary(int devId, const KORNET_FACE_LIBRARY *library)
{
    return FACE_CALL(ModifyFaceLibrary, library);
}

int CCommon::DeleteFaceLibrary(int devId, const char *libId)
{
    return FACE_CALL(DeleteFaceLibrary, libId);
}

int CCommon::AddPerson(int devId, const char *libId, const void *personData, char *personIdOut,
                       int outSize)
{
    return FACE_CALL(AddPerson, libId, personData, personIdOut, outSize);
}

int CCommon::ModifyPerson(int devId, const char *personId, const void *personData)
{
    return FACE_CALL(ModifyPerson, personId, personData);
}

int CCommon::DeletePerson(int devId, const char *personId)
{
    return FACE_CALL(DeletePerson, personId);
}

int CCommon::QueryPersons(int devId, const KORNET_FACE_PERSON_COND *condition,
                          KORNET_FACE_PERSON *buffer, int capacity, int *count)
{
    // The count is bounded by the capacity given to the module, so a caller walking the buffer
    // stays inside it.
    return clampCount(FACE_CALL(QueryPersons, condition, buffer, capacity, count), count, capacity,
                      "QueryPersons");
}

int CCommon::AddFaceImage(int devId, const char *personId, const char *picture, int length,
                          char *faceIdOut, int outSize)
{
    return FACE_CALL(AddFaceImage, personId, picture, length, faceIdOut, outSize);
}

int CCommon::GetFaceImage(int devId, const KORNET_FACE_IMAGE *face, const char *localPath,
                          int pathLength, int *sizeOut)
{
    return FACE_CALL(GetFaceImage, face, localPath, pathLength, sizeOut);
}

int CCommon::DeleteFaceImage(int devId, const KORNET_FACE_IMAGE *face)
{
    return FACE_CALL(DeleteFaceImage, face);
}

int CCommon::StartFaceLibExport(int devId, const KORNET_FACELIB_TRANSFER *request)
{
    return FACE_CALL(StartFaceLibExport, request);
}

int CCommon::ExportFaceLibData(int devId, int handle, int run)
{
    return FACE_CALL(ExportFaceLibData, handle, run);
}

int CCommon::StartFaceLibImport(int devId, const KORNET_FACELIB_TRANSFER *request)
{
    return FACE_CALL(StartFaceLibImport, request);
}

int CCommon::ImportFaceLibData(int devId, int handle, int run)
{
    return FACE_CALL(ImportFaceLibData, handle, run);
}

int CCommon::StartBatchAddPerson(int devId, const KORNET_FACE_BATCH_ADD *request)
{
    return FACE_CALL(StartBatchAddPerson, request);
}

int CCommon::BatchAddPersonData(int devId, int handle, int run)
{
    return FACE_CALL(BatchAddPersonData, handle, run);
}

int CCommon::SearchFaceRecords(int devId, const KORNET_FACE_SEARCH_COND *condition,
                               KORNET_FACE_RESULT *buffer, int capacity, int *count)
{
    return clampCount(FACE_CALL(SearchFaceRecords, condition, buffer, capacity, count), count, capacity,
                      "SearchFaceRecords");
}

#undef FACE_CALL

// Returns a number of 4-byte units, not bytes: the largest accepted value, 4096, stands for 16384
// bytes. Zero means that there is no usable size, either because the module is missing or because
// its answer was refused.
unsigned CCommon::GetFaceFeatureSize()
{
    const unsigned units = m_pLogicMdl ? m_pLogicMdl->GetFaceFeatureSize() : 0;
    if (units > kMaxFaceFeatureUnits) {
        qCWarning(lcCore) << "CCommon: a face feature of" << units << "units is refused";
        return 0;
    }
    return units;
}

int CCommon::ExtractFaceFeature(const char *picPathUtf8, const unsigned char *rgb24, int arg3,
                                int arg4, int width, int height, int byteCount, void *feature)
{
    // This call has no device id, so it goes to the module directly and checks for it here.
    if (!m_pLogicMdl)
        return kNoInterface;
    return m_pLogicMdl->ExtractFaceFeature(picPathUtf8, rgb24, arg3, arg4, width, height, byteCount,
                                           feature);
}

// ---------------------------------------------------------------------------
// Commands, send flag 0.

void CCommon::AddGuestToDevice(int value, void *guest)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_GUEST_ADD;
    rec.nArg1 = value;
    // The same command adds and removes a guest: 1 here adds, and 0 in RemoveGuestFromDevice
    // removes.
    rec.nArg2 = 1;
    // The caller's pointer itself goes into the record; no copy is made here.
    rec.pBuffer = guest;
    SendCommand(rec, 0);
}

void CCommon::RemoveGuestFromDevice(int personId)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    // Removal reuses the add command with nArg2 at 0. The person id takes the place of the value
    // in nArg1 and no buffer is attached.
    rec.nCode = LM_GUEST_ADD;
    rec.nArg1 = personId;
    rec.nArg2 = 0;
    SendCommand(rec, 0);
}

int CCommon::GetGateDeviceId() const
{
    // Negative ids are turned into 0, so callers have a single value to test for no gate.
    return qMax(0, GlobalDataCenter::instance()->getGateDeviceId());
}

void CCommon::SendVisitorRecord(int value, void *record, int value2, int value3)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_VISITOR_LEAVE;
    rec.nArg1 = value;
    rec.nArg2 = value2;
    rec.pBuffer = record;
    rec.nArg4 = value3;
    rec.nArg5 = 1;
    SendCommand(rec, 0);
}

int CCommon::ControlGate(int door, int state, int devId)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_GATE_OPEN;
    // Doors count from 1 in the callers and from 0 in the record, so door 1 is sent as 0.
    rec.nArg1 = door - 1;
    rec.nArg2 = state;
    writeFieldText(rec.szText1, QString::number(devId));
    return SendCommand(rec, 0);
}

int CCommon::DownloadAlarmPic(int devId, const char *index)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_PIC_DOWNLOAD;
    writeFieldText(rec.szText1, kTextBound, QString::number(devId));
    // A null index is sent as an empty text. The result below is 0 whatever SendCommand returns,
    // so it does not tell whether the download began.
    writeFieldText(rec.szText2, kTextBound, QString::fromLocal8Bit(index ? index : ""));
    SendCommand(rec, 0);
    return 0;
}

void CCommon::StartAlarmRecord(const QString &devId, int wayNum, int hWnd,
                               const RecordAttribute *segment, int extra)
{
    // The segment is read below and so must not be null. The channel must be at least 1, because
    // it is sent less one.
    if (devId.isEmpty() || wayNum <= 0 || hWnd <= 0 || !segment) {
        qCDebug(lcCore) << "------CCommon::StartAlarmRecord------ Invalid param!!!";
        return;
    }
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_RECORD_START;
    rec.nArg0 = extra;
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    writeFieldText(rec.szText1, kTextBound, devId);
    // The segment is copied byte by byte into the record, so the caller may drop its own
    // afterwards. RecordAttribute must stay a plain structure without pointers to owned data, and
    // must fit szData.
    std::memcpy(rec.szData, segment, sizeof(RecordAttribute));
    SendCommand(rec, 0);
}

void CCommon::StopAlarmRecord(const QString &devId, int wayNum, int hWnd, int extra)
{
    // The channel, window and extra value go into the same fields as in StartAlarmRecord; keep the
    // two in step.
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_RECORD_STOP;
    rec.nArg0 = extra;
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    writeFieldText(rec.szText1, kTextBound, devId);
    SendCommand(rec, 0);
    qCDebug(lcCore) << "------CCommon::StopAlarmRecord------" << hWnd << devId << wayNum;
}

// ---------------------------------------------------------------------------
// Direct calls.

void CCommon::SetAlarmVideoLocalPause(const QString &devId, int wayNum, int pause)
{
    if (devId.isEmpty() || wayNum < 0 || !m_pLogicMdl)
        return;
    const QByteArray id = devId.toLocal8Bit();
    // The module takes a pointer, so it gets a local copy; a value it might write there does not
    // reach the caller.
    int value = pause;
    m_pLogicMdl->SetAlarmVideoLocalPause(id.constData(), wayNum - 1, &value);
}

int CCommon::GetPictureRuleInfo(const QString &path, void *ruleBlock, int mode, int *out)
{
    if (!m_pLogicMdl)
        return kNoInterface;
    char gbkPath[kRulePathBytes] = {};
    qStringToGbk(path, gbkPath, kRulePathBytes);
    // The length is taken from the converted text, because GBK bytes and characters differ: one
    // Chinese character counts as two bytes.
    return m_pLogicMdl->GetPictureRuleInfo(gbkPath, int(qstrlen(gbkPath)), ruleBlock, mode, out);
}

int CCommon::SlaveServerControl(int devId, void *channels)
{
    if (!m_pLogicMdl)
        return kNoInterface;
    return m_pLogicMdl->SetSlaveChannels(idText(devId).constData(), channels);
}

// Shared by adding and modifying a sub-station user, which differ only in the action number. It
// builds the fixed block, passes it to the module and wipes it.
int CCommon::sendSlaveUser(int devId, int action, const QString &user, const QString &password)
{
    const QByteArray name = user.toUtf8();
    const QByteArray pass = password.toUtf8();
    // Sizes are compared in UTF-8 bytes and a text that is too long is refused, not cut, since a
    // shortened name or password would be a different one. A name of exactly 16 bytes fits but
    // fills its field with no closing NUL.
    if (name.size() > kSlaveNameBytes || pass.size() > kSlavePasswordBytes) {
        qCWarning(lcCore) << "CCommon: a sub-station user name or password does not fit its block";
        return -1;
    }
    if (!m_pLogicMdl)
        return kNoInterface;
    // Starting from zeros keeps stack contents out of the gap after the action and out of the
    // unused ends of both fields.
    char block[kSlaveUserBlockSize] = {};
    const int32_t act = action;
    std::memcpy(block, &act, sizeof act);
    std::memcpy(block + kSlaveNameOffset, name.constData(), size_t(name.size()));
    std::memcpy(block + kSlavePasswordOffset, pass.constData(), size_t(pass.size()));
    const int result = m_pLogicMdl->SetSlaveUser(idText(devId).constData(), block);
    // The block holds the password in plain form, so it is wiped before the stack is given up. The
    // result is saved first so that the wipe comes before the return.
    WipeKavoBlock(block, sizeof block);
    return result;
}

int CCommon::AddSlaveUser(int devId, const QString &user, const QString &password)
{
    // Action 0 adds the user; action 1, in ModifySlaveUser, changes it.
    return sendSlaveUser(devId, 0, user, password);
}

int CCommon::ModifySlaveUser(int devId, const QString &user, const QString &password)
{
    return sendSlaveUser(devId, 1, user, password);
}
