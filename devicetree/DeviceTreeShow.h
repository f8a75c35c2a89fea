#pragma once

// What a device tree shows: devices of some kinds as its top rows, or the
// channel groups, and which of their channels hang below.
enum class DeviceTreeShow {
    // Nothing chosen yet: the tree is empty.
    None = -1,
    Groups = 0,
    // Encoders and face-match boxes, with video channels and alarm inputs.
    DevicesWithChannels = 1,
    DecodersWithOutputs = 2,
    FaceBoxes = 3,
    FaceBoxesWithVideo = 4,
    GateTerminals = 5,
    GroupsWithVideo = 6,
    GroupsWithAlarmInputs = 7,
    GroupsWithVideoAndInputs = 8,
};

// Whether the top rows are devices; any other show has the channel groups.
constexpr bool showsDevices(DeviceTreeShow show)
{
    return show >= DeviceTreeShow::DevicesWithChannels && show <= DeviceTreeShow::GateTerminals;
}
