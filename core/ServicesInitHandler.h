#pragma once

// Starts the analytics, crash-reporting and remote-configuration services once per run. The splash
// screen calls Init on its first frame; the rest runs on service worker threads.
class ServicesInitHandler {
public:
    // Returns at once. Needs the RemoteConfigManager of the first scene; a second call for the same
    // manager is ignored.
    static void Init();
};
