/*
 * Gives objects a string ID that can be read and replaced; nothing here checks that it is unique.
 */
#pragma once
#include <string>

namespace RyxBase::Core::Scripts {

class IUniqueIDObject {
public:
    virtual ~IUniqueIDObject() = default;
    virtual std::string UniqueID() const = 0;
    virtual void SetUniqueID(std::string id) = 0;
};

} // namespace RyxBase::Core::Scripts
