#pragma once

struct Kavo_Proto_t;

// Notes the files the logic module reports writing for a device at this
// client's request: snapshots (208, 517), local recordings (207) and
// downloads (512). Deleting a device with its data removes these and no other
// file, whoever else writes into the same folders. Called by the notice pump
// on the GUI thread, before the record is converted.
class DeviceFileLedger
{
public:
    static void noteAnswer(const Kavo_Proto_t &rec);
    // Forgets what this run noted already (tests that start over).
    static void reset();
};
