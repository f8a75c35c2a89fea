#pragma once

#include <QString>

// How often the simulated terminals report passes by themselves: every
// passIntervalMs one terminal that is listened to reports a pass, of a
// stranger in strangerPercent of the cases, else of one of its persons with
// a face (accepted, or refused outside the person's time permission).
// KPX_Init reads them from "ferolasdk.json" in the working folder:
//   {"passIntervalMs": 5000, "strangerPercent": 25}
// What the file does not name keeps its default: the values below, or none
// when the environment variable TAVREX_STANDIN_RATES is "none" (the test
// runs set it, so that nothing happens that a test did not ask for).
struct FerolaRates
{
    static constexpr int kDefaultPassIntervalMs = 5000;
    static constexpr int kDefaultStrangerPercent = 25;
    static constexpr char kFileName[] = "ferolasdk.json";

    int passIntervalMs = kDefaultPassIntervalMs;
    int strangerPercent = kDefaultStrangerPercent;

    static FerolaRates defaults();
    // The defaults with what the file in that folder sets; *error says why a
    // file that is there was not used.
    static FerolaRates load(const QString &folder, QString *error = nullptr);
    static bool ratesOff();
};
