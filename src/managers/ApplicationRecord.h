// The application-wide record: platform flags and the few values that live for one run.
// ApplicationManager owns one; the store raises unreadDiaryEvents on every diary insertion.
#pragma once

namespace quivera {

struct ApplicationRecord {
    bool isSimulator = false;
    bool isAndroid = false;
    bool isIPAD = false;
    bool isFirstLaunch = false;
    bool hasNotifiedNomination = false;
    int unreadDiaryEvents = 0;
    bool disableAdsOnResume = false;
    // The camera's choices, kept while the app runs: the backdrop (0 before the first is drawn)
    // and the phrase (1-based).
    int cameraBackdrop = 0;
    int cameraPhrase = 1;

    // Fills the platform flags from what the device reports.
    void setPlatform(const char* platformName, const char* model, bool simulator);
};

}  // namespace quivera
