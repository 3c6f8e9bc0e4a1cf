#pragma once

namespace tinyvale::program {
// Connects the outside-service layers to the platform: settings file, crash reports, the event
// stream, web fetches for remote configuration and analytics, and network reachability.
void WirePlatformServices(bool headless, bool logJson);
}
