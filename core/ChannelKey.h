#pragma once

// A channel of a device together with a node kind in one int:
// device id * 10000 + way number * 10 + kind. Unambiguous while the way number
// is below 1000 and the kind below 10: a key is made only then (and while it
// fits an int), else makeChannelKey gives kInvalidChannelKey, which no
// channel has.
constexpr int kMaxChannelsPerDevice = 999;
// The largest device id whose channels all have keys.
constexpr int kMaxKeyedDeviceId = (2147483647 - 9999) / 10000;
constexpr int kInvalidChannelKey = -1;
int makeChannelKey(int nDevId, int nWayNum, int nKind);
void splitChannelKey(int nKey, int &nDevId, int &nWayNum, int &nKind);
