#pragma once

namespace RyxBase::Samples {

// Two small games made only of framework pieces, as object templates:
//   "FrameworkSorterSample"   drag three shapes into their matching boxes;
//   "ConnectTheDotsSample"    join five dots around a hidden star to reveal it.
inline constexpr const char* kSorterSample = "FrameworkSorterSample";
inline constexpr const char* kConnectTheDotsSample = "ConnectTheDotsSample";

void RegisterFrameworkSamples();

} // namespace RyxBase::Samples
