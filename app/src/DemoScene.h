#pragma once

namespace tinyvale::program {
// A small scene that proves the main loop until the app's own screens are registered.
void RegisterDemoScene();
}
