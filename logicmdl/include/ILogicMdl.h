#pragma once

// Interface of the logic module, the library that speaks to the devices. Only
// CCommon holds the interface object; every other part of the client reaches
// the module through CCommon.
//
// Conventions of the direct operations: device ids are decimal text, channels
// are 0-based, native window handles are ints, out-parameters are pointers.
// Playback and local-file controls are keyed by the window handle.

#include "Kavo_Proto_t.h"
#include "KORNET_FACE_RESULT.h"

#include <cstdint>

#if defined(LOGICMDL_BUILD)
#  define LOGICMDL_EXPORT __attribute__((visibility("default")))
#else
#  define LOGICMDL_EXPORT
#endif

// Face-library records of the module, exchanged by pointer as plain bytes;
// their layouts belong to the face pages that fill and read them.
struct KORNET_FACE_LIBRARY;        // 716 bytes
struct KORNET_FACE_PERSON;         // 1168 bytes
struct KORNET_FACE_PERSON_COND;    // 300 bytes
struct KORNET_FACE_SEARCH_COND;
struct KORNET_FACELIB_TRANSFER;    // 548 bytes
struct KORNET_FACE_BATCH_ADD;      // 556 bytes

// Called on the module's own threads; the record is valid only during the call.
typedef void (*LogicMsgCallback)(const Kavo_Proto_t *msg, void *user);

class ILogicMdl
{
public:
    virtual void Reserved00() {}
    virtual int SetMsgCallback(LogicMsgCallback callback, void *user) = 0;
    virtual int Shutdown() = 0;
    virtual void Reserved03() {}
    virtual void Reserved04() {}
    // The module copies what it needs during the call; an attachment in pBuffer
    // passes to the module. The reply comes later through the callback.
    virtual int SendCommand(const Kavo_Proto_t *command, int flag) = 0;
    virtual void Reserved06() {}
    virtual void Reserved07() {}

    // Stream sound: one sound is open at a time.
    virtual int OpenSound(const char *devId, int channel, int hWnd) = 0;
    virtual int CloseSound() = 0;
    virtual int SetVolume(const char *devId, int channel, int hWnd, int volume) = 0;
    // *volume is 0 while the window's sound is closed.
    virtual int GetVolume(const char *devId, int channel, int hWnd, int *volume) = 0;

    // Device playback speed, keyed by the playing window.
    virtual int PlaybackFast(int hWnd) = 0;
    virtual int PlaybackSlow(int hWnd) = 0;
    virtual int PlaybackNormal(int hWnd) = 0;
    virtual int PlaybackStepFrame(int hWnd, int back) = 0;
    virtual void Reserved16() {}

    // Local record files played into a window.
    virtual int LocalPlayOpenFile(int hWnd, const char *path, int flag) = 0;
    virtual int LocalPlayStop(int hWnd) = 0;
    virtual int LocalPlayPause(int hWnd) = 0;
    virtual int LocalPlayFast(int hWnd) = 0;
    virtual int LocalPlaySlow(int hWnd) = 0;
    virtual int LocalPlayNormal(int hWnd) = 0;
    virtual int LocalPlayStepFrame(int hWnd, int back) = 0;

    // *state is 1 when the device is logged in and usable.
    virtual int GetDeviceState(const char *devId, int *state, int *out2, int *out3, int *out4,
                               int *out5) = 0;
    // streamKind 0 main, 1 sub. 1 or 0 in each: *out1 a live stream of that channel
    // and kind is open, *out2 a device playback of it is open, *out3 a local
    // recording of the channel runs, *out4 a talkback with it runs.
    virtual int GetChannelState(const char *devId, int channel, int streamKind, int *out1,
                                int *out2, int *out3, int *out4) = 0;
    // mode 0 live, 1 device playback, 2 local file, 3 alarm video kept by the module.
    // *out1 open, *out2 paused, *out3 speed not normal, *out4 speed value (25
    // normal; 1, 3, 6, 12 slower, 50, 75, 100, 125 faster), *out5 the window's
    // sound is open, *out6 stream kind. With nothing of the mode open the first
    // five are 0 and *out6 keeps the caller's value. Returns the play position.
    virtual int64_t GetWindowPlayState(int mode, int hWnd, int *out1, int *out2, int *out3,
                                       int *out4, int *out5, int *out6) = 0;
    // devIdText receives at most 64 bytes; *state 1 means a stream sound is open.
    virtual int GetSoundStatus(int *kind, int *out2, int *state, char *devIdText, int *channel,
                               int *hWnd, int *out7) = 0;
    virtual int GetVideoSize(int hWnd, int *streamType, int *width, int *height) = 0;
    // The channel arrives as the caller's way number; the window handle decides.
    virtual int GetStreamInfo(int hWnd, const char *devId, int wayNum, int *streamType,
                              int *bytesPerSecond) = 0;

    virtual int SetStorePaths(const char *alarmPicPath, const char *alarmVideoPath,
                              const char *intelComparePath) = 0;
    virtual int SetKeepSize(int64_t bytes) = 0;

    // Face features: the size counts 4-byte units; extraction answers 1 on success.
    virtual unsigned GetFaceFeatureSize() = 0;
    virtual int ExtractFaceFeature(const char *picPathUtf8, const unsigned char *rgb24, int arg3,
                                   int arg4, int width, int height, int byteCount,
                                   void *feature) = 0;
    virtual void Reserved34() {}
    virtual void Reserved35() {}
    virtual void Reserved36() {}

    // Sub-stations: the 14080-byte linked-channel block and the 912-byte user block.
    virtual int SetSlaveChannels(const char *devId, void *channels) = 0;
    virtual int SetSlaveUser(const char *devId, void *userBlock) = 0;

    virtual int LocalPlaySetPos(int hWnd, float fraction) = 0;
    virtual double LocalPlayGetPos(int hWnd) = 0;
    virtual int LocalPlayGetTotalTime(int hWnd) = 0;
    virtual int LocalPlayGetPlayedTime(int hWnd) = 0;
    virtual void Reserved43() {}

    virtual int SetAlarmVideoLocalAbility(const char *devId, bool enable) = 0;
    // *pause 1 pauses, 0 resumes the alarm video the module plays of that channel.
    virtual int SetAlarmVideoLocalPause(const char *devId, int channel, int *pause) = 0;

    // Face libraries of a face-match box; negative results are failures.
    virtual int AddFaceLibrary(const char *devId, const KORNET_FACE_LIBRARY *library, char *idOut,
                               int idOutSize) = 0;
    virtual int GetFaceLibraries(const char *devId, KORNET_FACE_LIBRARY *buffer, int capacity,
                                 int *count, int waitMs) = 0;
    virtual int ModifyFaceLibrary(const char *devId, const KORNET_FACE_LIBRARY *library) = 0;
    virtual int DeleteFaceLibrary(const char *devId, const char *libId) = 0;
    // personData points at byte 64 (the name) of a KORNET_FACE_PERSON.
    virtual int AddPerson(const char *devId, const char *libId, const void *personData,
                          char *personIdOut, int outSize) = 0;
    virtual int ModifyPerson(const char *devId, const char *personId, const void *personData) = 0;
    virtual int DeletePerson(const char *devId, const char *personId) = 0;
    virtual int QueryPersons(const char *devId, const KORNET_FACE_PERSON_COND *condition,
                             KORNET_FACE_PERSON *buffer, int capacity, int *count) = 0;
    virtual int AddFaceImage(const char *devId, const char *personId, const char *picture,
                             int length, char *faceIdOut, int outSize) = 0;
    virtual int GetFaceImage(const char *devId, const KORNET_FACE_IMAGE *face,
                             const char *localPath, int pathLength, int *sizeOut) = 0;
    virtual int DeleteFaceImage(const char *devId, const KORNET_FACE_IMAGE *face) = 0;
    // Start* answer a task handle above 0; the *Data calls run (1) or stop (0) the
    // task, whose progress arrives as reports 921 (export), 922 (import), 923 (batch).
    virtual int StartFaceLibExport(const char *devId, const KORNET_FACELIB_TRANSFER *request) = 0;
    virtual int ExportFaceLibData(const char *devId, int handle, int run) = 0;
    virtual int StartFaceLibImport(const char *devId, const KORNET_FACELIB_TRANSFER *request) = 0;
    virtual int ImportFaceLibData(const char *devId, int handle, int run) = 0;
    virtual int StartBatchAddPerson(const char *devId, const KORNET_FACE_BATCH_ADD *request) = 0;
    virtual int BatchAddPersonData(const char *devId, int handle, int run) = 0;
    virtual int SearchFaceRecords(const char *devId, const KORNET_FACE_SEARCH_COND *condition,
                                  KORNET_FACE_RESULT *buffer, int capacity, int *count) = 0;
    // Fills the 168-byte rule block with up to two figures stored with an alarm picture.
    virtual int GetPictureRuleInfo(const char *path, int pathLength, void *ruleBlock, int mode,
                                   int *out) = 0;
    virtual void Reserved65() {}
    // Channel control. Mode 1, io an int: the channel's PTZ-link partner, its
    // 0-based channel, or -1 when it has none. Mode 2, io four int32 (left,
    // top, right, bottom in 1/8192 of the picture): the partner looks there.
    virtual int SwitchStream(const char *devId, int channel, int mode, void *io) = 0;

protected:
    virtual ~ILogicMdl() = default;
};

extern "C" {
LOGICMDL_EXPORT int InitLogicMdl();
LOGICMDL_EXPORT ILogicMdl *CreateLogicMdl();
LOGICMDL_EXPORT void DestroyLogicMdl(ILogicMdl *mdl);
LOGICMDL_EXPORT void UninitLogicMdl();
}
