#include "core/InAppReview.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/Review.h"

engine::Event<>& InAppReview::OnInAppReviewClosed() {
    static engine::Event<> closed;
    return closed;
}

void InAppReview::ShowReview() { StartCoroutine(RequestReview()); }

namespace {
// What the service's callbacks hand back to the waiting routine.
struct ReviewSteps {
    bool requested = false, launched = false;
    std::optional<engine::ReviewInfo> info;
    engine::ReviewErrorCode error = engine::ReviewErrorCode::NoError;
};
} // namespace

engine::Routine InAppReview::RequestReview() {
    auto steps = std::make_shared<ReviewSteps>();
    engine::ReviewService::Get().RequestReviewFlow([steps](std::optional<engine::ReviewInfo> info, engine::ReviewErrorCode error) {
        steps->info = info;
        steps->error = error;
        steps->requested = true;
    });
    co_await engine::WaitUntil([steps] { return steps->requested; });
    if (steps->error == engine::ReviewErrorCode::NoError && steps->info) {
        engine::ReviewService::Get().LaunchReviewFlow(*steps->info, [steps](engine::ReviewErrorCode) { steps->launched = true; });
        co_await engine::WaitUntil([steps] { return steps->launched; });
    } else {
        engine::Log::Warning(std::string("In-app review not available: ") + engine::ReviewErrorCodeName(steps->error));
    }
    OnInAppReviewClosed().Invoke();
}
