#pragma once

namespace PopToChomp {

// "PopToChomp": three friends blow food bubbles; a tapped one bursts and its food flies into the
// friend's mouth.
inline constexpr const char* kTemplate = "PopToChomp";

void RegisterPopToChomp();

} // namespace PopToChomp
