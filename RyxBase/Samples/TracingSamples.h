#pragma once

namespace RyxBase::Samples {

// Two small games made of the tracing and colouring pieces, as object templates:
//   "TracingSample"   drag the brush along a letter of lines, a curve and a dot to reveal a rainbow;
//   "ColoringSample"  tap the parts of a little house to fill each with a growing splash of colour.
inline constexpr const char* kTracingSample = "TracingSample";
inline constexpr const char* kColoringSample = "ColoringSample";

void RegisterTracingSamples();

} // namespace RyxBase::Samples
