/*
 * Opens a group of shared libraries and looks functions up in them by name, searching in the order
 * the files were listed.
 */
#include "engine/platform/RuntimeLibraries.h"

#include <dlfcn.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {

RuntimeLibraries::RuntimeLibraries(std::vector<const char*> files, std::string needs, std::string without)
    : without_(std::move(without)) {
    for (const char* file : files) {
        // RTLD_NOW resolves the library's functions at load, so an incomplete one fails here and
        // not at a later call.
        void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            Log::Error(needs + " " + file + ", which cannot be loaded (" + (why ? why : "?") + "); " + without_);
            return;
        }
        handles_.push_back(handle);
    }
    loaded_ = true;
}

void* RuntimeLibraries::Find(const char* name) const {
    for (void* handle : handles_)
        if (void* f = dlsym(handle, name)) return f;
    // After a failed load the constructor has already logged the cause, so a second message is
    // left out.
    if (loaded_) Log::Error(std::string("Loaded libraries lack ") + name + "; " + without_);
    return nullptr;
}

} // namespace engine
