#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Compiles a vertex and a fragment stage (each "#version 300 es", then `defines`, then its source) and
// links them. What the driver says about a stage that does not compile or a program that does not link
// is logged under `what`. Returns the program (0 when the driver could not make one).
uint32_t BuildShaderProgram(std::string_view what, std::string_view vertex, std::string_view fragment,
                            std::string_view defines = {});
// How many programs have been built since start: building one is a costly step, so tests and
// benchmarks watch when it happens.
int ShaderProgramsBuilt();

} // namespace engine
