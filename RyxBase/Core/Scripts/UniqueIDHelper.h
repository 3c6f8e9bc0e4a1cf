#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace RyxBase::Core::Scripts {

// A marker that templates place on objects; it has no behaviour of its own.
class UniqueIDHelper : public engine::Component {
public:
    bool CopyFieldsFrom(const Component& other) override { return dynamic_cast<const UniqueIDHelper*>(&other) != nullptr; }
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<UniqueIDHelper>(); }
};

} // namespace RyxBase::Core::Scripts
