#pragma once

namespace engine {

// Makes renderer and camera properties animatable by clips (sprite colour and swaps, line colours and
// width, camera size and background). Called when the render system starts; registering again is harmless.
void RegisterRenderAnimationBindings();

} // namespace engine
