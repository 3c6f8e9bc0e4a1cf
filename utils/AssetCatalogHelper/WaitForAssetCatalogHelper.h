#pragma once
#include <memory>

#include "engine/routine/Routine.h"

namespace NUX::AssetCatalogHelper {

// What a routine waits on while the helper starts or while one of its loads runs. An empty one
// stands for "nothing started": waiting on it goes on at the next frame.
//   auto wait = AssetCatalogHelper::Instance()->LoadAsset<engine::TextAsset>("Categories.json", onText);
//   co_await wait.Wait();
class WaitForAssetCatalogHelper {
public:
    // Empty.
    WaitForAssetCatalogHelper() = default;
    // Waiting, until StopWaiting.
    static WaitForAssetCatalogHelper Waiting();

    void StopWaiting() const {
        if (loading_) *loading_ = false;
    }
    // The engine polls this once a frame.
    bool keepWaiting() const { return loading_ && *loading_; }
    bool IsEmpty() const { return !loading_; }
    explicit operator bool() const { return !IsEmpty(); }

    // The wait to co_await: resumes on the first frame the wait is over (the next one at the earliest).
    engine::WaitWhile Wait() const {
        auto loading = loading_;
        return engine::WaitWhile([loading] { return loading && *loading; });
    }

private:
    std::shared_ptr<bool> loading_;
};

inline WaitForAssetCatalogHelper WaitForAssetCatalogHelper::Waiting() {
    WaitForAssetCatalogHelper w;
    w.loading_ = std::make_shared<bool>(true);
    return w;
}

} // namespace NUX::AssetCatalogHelper
