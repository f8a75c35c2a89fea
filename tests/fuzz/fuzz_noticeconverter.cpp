// Feeds the notice conversion records of every code with random fields and
// attachments of random, truncated and full sizes. Built as a libFuzzer
// target under clang (TAVREX_LIBFUZZER), else with FuzzDriver's seeded main.
// Any read, write or wipe past a block, any leak and any signed overflow is a
// finding of the sanitizers.

#include "AlarmQueue.h"
#include "DEVICENOTICE.h"
#include "FuzzInput.h"
#include "KORNET_FACE_RESULT.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "NoticeConverter.h"
#include "RecentTexts.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Every code of the protocol, and two that are none.
const int kCodes[] = {0,   201, 203, 206, 207, 208, 218, 219, 401, 402, 403, 408, 413, 414, 501,
                      502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 515, 516, 517, 518,
                      601, 602, 603, 604, 607, 609, 610, 701, 702, 703, 704, 801, 802, 804, 809,
                      810, 811, 903, 905, 908, 909, 910, 911, 912, 913, 914, 915, 916, 917, 918,
                      919, 920, 921, 922, 923, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                      1010, 1011, 1012, 1013, 1014, 1015, 1016, 9999};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(silenced);

    FuzzInput in(data, size);
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = kCodes[in.take<uint8_t>() % (sizeof kCodes / sizeof kCodes[0])];
    // Small numbers are the interesting ones for sub-kinds and counts; the
    // top bit of the selector lets a full 32-bit value through.
    for (int32_t *field : {&rec.nArg0, &rec.nArg1, &rec.nArg2, &rec.nArg3, &rec.nArg4, &rec.nArg5,
                           &rec.nArg6, &rec.nArg7}) {
        const int32_t raw = in.take<int32_t>();
        *field = (raw & 0x40000000) ? raw : raw % 16;
    }
    rec.llArg = in.take<int64_t>();
    in.fill(rec.szText1, in.take<uint8_t>() % 2 ? sizeof rec.szText1 : 8);
    in.fill(rec.szText2, in.take<uint8_t>() % 2 ? sizeof rec.szText2 : 8);
    in.fill(rec.szData, in.take<uint8_t>() % 2 ? sizeof rec.szData : 8);

    // The attachment: none, small, just short of the documented size, or
    // the documented size itself.
    const size_t documented = KavoReceivedBlockSize(rec);
    const uint32_t shape = in.take<uint32_t>();
    size_t bytes = 0;
    bool present = true;
    unsigned form = shape % 4;
    // Blocks of megabytes (scene plans, polling plans) cost more than all
    // the rest: they come whole or nearly whole in one input of sixteen.
    if (form >= 2 && documented > 65536 && (shape >> 12) % 16 != 0)
        form = 1;
    switch (form) {
    case 0: present = false; break;
    case 1: bytes = (shape >> 2) % 1024; break;
    case 2: bytes = documented - std::min<size_t>(documented, 1 + (shape >> 2) % 64); break;
    default: bytes = documented; break;
    }
    if (present) {
        rec.pBuffer = AllocKavoBlock(bytes);
        if (!rec.pBuffer)
            return 0;
        in.fill(static_cast<char *>(rec.pBuffer), std::min<size_t>(bytes, in.left()));
    }

    // An alarm as the alarm list converts it, with a detail block now and
    // then; the conversion takes nothing of the record.
    if (NoticeConverter::roadsOf(rec) & NoticeConverter::AlarmRoad) {
        KORNET_FACE_RESULT detail;
        std::memset(&detail, 0, sizeof detail);
        const bool withDetail = in.take<uint8_t>() % 2;
        if (withDetail) {
            in.fill(reinterpret_cast<char *>(&detail), std::min<size_t>(sizeof detail, in.left()));
            rec.pAlarmInfo = &detail;
        }
        auto *alarm = new DEVICENOTICE;
        alarm->AddRef();
        NoticeConverter::convertAlarm(rec, bytes, *alarm);
        alarm->Release();
        // The same alarm through the alarm list's queue, as its compact form,
        // where the block is as long as the module promises.
        AlarmQueue queue;
        AlarmQueue::Slice slice;
        if ((!rec.pBuffer || bytes >= KavoReceivedBlockSize(rec)) && queue.append(rec)) {
            queue.take(slice);
            auto *queued = new DEVICENOTICE;
            queued->AddRef();
            RecentTexts texts;
            NoticeConverter::convertAlarm(slice.at(0), *queued, texts);
            queued->Release();
        }
        rec.pAlarmInfo = nullptr;
    }

    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    if (rec.nCode == 804) {
        NoticeConverter::copyAlarmItems(QueuedAlarm::of(rec, bytes), *notice);
    } else {
        const NoticeActions act = NoticeConverter::convert(rec, bytes, *notice);
        // What the pump does next with a handed-on matrix block.
        if (act.virtualMatrixFollowUp && notice->pData) {
            const int screens = NoticeConverter::virtualScreenCount(notice->pData, notice->strDevId);
            for (int i = 0; i < screens; ++i)
                NoticeConverter::virtualScreenName(notice->pData, i);
        }
    }
    // The notice frees what it took; the record keeps what stays with the
    // module, freed here as the module would.
    notice->Release();
    if (rec.pBuffer)
        FreeKavoBlock(rec.pBuffer);
    return 0;
}
