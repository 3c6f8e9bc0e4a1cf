#pragma once

namespace MemoryBoxPop {

// "MemoryBoxPop": boxes show balloons and close; a character thinks of one; the right box gives it to them.
inline constexpr const char* kTemplate = "MemoryBoxPop";
inline constexpr const char* kBoxTemplate = "MemoryBox";

void RegisterMemoryBoxPop();

} // namespace MemoryBoxPop
