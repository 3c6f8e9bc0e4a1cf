#pragma once
#include <memory>
#include <mutex>

namespace engine {

// Holds the app-wide instance of one service interface: the working local implementation unless
// the program or a test installed another. Get hands out a reference, so replace a service only at
// start-up or between tests.
template <class Interface>
class ServiceSlot {
public:
    template <class Default>
    Interface& GetOr() {
        std::lock_guard lock(m_);
        if (!service_) service_ = std::make_shared<Default>();
        return *service_;
    }
    void Set(std::shared_ptr<Interface> service) {
        std::lock_guard lock(m_);
        service_ = std::move(service);
    }

private:
    std::mutex m_;
    std::shared_ptr<Interface> service_;
};

} // namespace engine
