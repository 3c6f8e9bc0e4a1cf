#pragma once

namespace tinyvale::program {
// "Playground": a demo template of the engine's toys — balls on a hinged seesaw, confetti bursts, a bouncing
// animal and sounds — opened with `open-game Playground`.
void RegisterPlayground();
}
