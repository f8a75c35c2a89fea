// PTZ moves, lens, presets, 3D positioning, line scan and tracks. None checks
// the device: the module refuses a command for an offline device. GUI thread.

#include "CCommon.h"

#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"

namespace {

// Fills in what the PTZ commands share. The way number goes into nArg2 counted from 0, so way 3 is
// sent as 2. nArg1, nArg4, nArg5 and szText2 are left to the caller; szText1 is taken by the
// device id.
Kavo_Proto_t ptzCommand(int code, int devId, int wayNum)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg2 = wayNum - 1;
    writeFieldText(rec.szText1, QString::number(devId));
    return rec;
}

} // namespace

// Returns the result of SendCommand, which the other PTZ calls drop.
int CCommon::PtzMove(const int &devId, const int &direction, const int &wayNum, const int &speed,
                     int on)
{
    Kavo_Proto_t rec = ptzCommand(LM_PTZ_CONTROL, devId, wayNum);
    rec.nArg1 = direction;
    rec.nArg4 = speed;
    rec.nArg5 = on;
    return SendCommand(rec, 0);
}

void CCommon::PtzLens(const int &devId, const int &wayNum, const int &operation, const int &item,
                      const int &speed, int on)
{
    Kavo_Proto_t rec = ptzCommand(LM_PTZ_LENS, devId, wayNum);
    rec.nArg1 = operation;
    rec.nArg4 = item;
    rec.nArg5 = speed;
    // Both nArg4 and nArg5 are in use here, so the switch travels in llArg instead of nArg5 as in
    // PtzMove.
    rec.llArg = int64_t(on);
    SendCommand(rec, 0);
}

void CCommon::PtzPreset(const int &devId, const int &wayNum, const int &command,
                        const QString &name, const int &number)
{
    Kavo_Proto_t rec = ptzCommand(LM_PTZ_PRESET, devId, wayNum);
    rec.nArg1 = command;
    rec.nArg4 = number;
    // The name has to go into szText2 because szText1 holds the device id.
    writeFieldText(rec.szText2, name);
    SendCommand(rec, 0);
}

void CCommon::Ptz3DPosition(const int &devId, int wayNum, int code, int x, int y)
{
    Kavo_Proto_t rec = ptzCommand(LM_PTZ_3D_POSITION, devId, wayNum);
    rec.nArg1 = code;
    // The coordinates are sent unscaled.
    rec.nArg4 = x;
    rec.nArg5 = y;
    SendCommand(rec, 0);
}

void CCommon::PtzLineScan(const int &devId, int wayNum, int command, bool start)
{
    Kavo_Proto_t rec = ptzCommand(LM_PTZ_LINE_SCAN, devId, wayNum);
    rec.nArg1 = command;
    // The flag is inverted on the wire: start sends 0, stop sends 1.
    rec.nArg4 = start ? 0 : 1;
    SendCommand(rec, 0);
}

void CCommon::PtzLocus(const int &devId, int wayNum, int command, const QString &name,
                       const int &number, bool start)
{
    Kavo_Proto_t rec = ptzCommand(LM_PTZ_LOCUS, devId, wayNum);
    rec.nArg1 = command;
    // Inverted as in PtzLineScan; this leaves nArg5 for the track number.
    rec.nArg4 = start ? 0 : 1;
    rec.nArg5 = number;
    writeFieldText(rec.szText2, name);
    SendCommand(rec, 0);
}
