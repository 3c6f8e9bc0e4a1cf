#pragma once

namespace tinyvale::program {
// Headless ads demo: asks for an interstitial every 15 seconds (so it shows once its interval has
// passed and not before) and reports on the event stream which house ads are on screen, and where.
void StartAdsDemo();
} // namespace tinyvale::program
