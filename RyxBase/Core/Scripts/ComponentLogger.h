#pragma once
#include <string>

#include "engine/core/Component.h"

namespace RyxBase::Core::Scripts {

// Lets template events leave a trace in the developer log.
class ComponentLogger : public engine::Component {
public:
    void Log(const std::string& message);
};

} // namespace RyxBase::Core::Scripts
