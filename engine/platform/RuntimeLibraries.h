#pragma once

#include <string>
#include <vector>

namespace engine {

// Libraries opened on first use instead of at start (what is never used costs no memory), kept
// loaded for the rest of the run. A missing library or function is logged once, with what fails
// without it.
class RuntimeLibraries {
public:
    // `needs` says who needs them ("Video needs"); `without` says what happens then.
    RuntimeLibraries(std::vector<const char*> files, std::string needs, std::string without);
    bool loaded() const { return loaded_; }
    // The function from the first library that has it; null (logged) when none has.
    void* Find(const char* name) const;

private:
    std::vector<void*> handles_;
    std::string without_;
    bool loaded_ = false;
};

} // namespace engine
