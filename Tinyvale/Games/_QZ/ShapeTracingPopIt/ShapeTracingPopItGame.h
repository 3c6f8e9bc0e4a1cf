#pragma once
#include <string>
#include <vector>

namespace _QZ::Games::ShapeTracingPopIt::Scripts {

inline constexpr const char* kShapeTracingTemplate = "ShapeTracingPopIt";

// The shape templates ("TracingPopIt_<name>"), in play order.
const std::vector<std::string>& TracingShapes();
void RegisterShapeTracingPopIt();

} // namespace _QZ::Games::ShapeTracingPopIt::Scripts
