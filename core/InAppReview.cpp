/*
 * Turns the review service's two callbacks into one routine: request a flow, wait, launch it with
 * the info received, wait again. The closed event is raised on both paths, so a listener also
 * hears when no prompt could be launched.
 */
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
    // Shared by the routine and both callbacks, so a callback that arrives after the routine is
    // gone still writes to live memory.
    auto steps = std::make_shared<ReviewSteps>();
    engine::ReviewService::Get().RequestReviewFlow([steps](std::optional<engine::ReviewInfo> info, engine::ReviewErrorCode error) {
        steps->info = info;
        steps->error = error;
        steps->requested = true;
    });
    // Named waits: GCC 12 may destroy a capturing lambda twice when it is a temporary of the co_await.
    engine::WaitUntil requested([steps] { return steps->requested; });
    co_await requested;
    if (steps->error == engine::ReviewErrorCode::NoError && steps->info) {
        // The launch's own error code is ignored; any answer ends the wait.
        engine::ReviewService::Get().LaunchReviewFlow(*steps->info, [steps](engine::ReviewErrorCode) { steps->launched = true; });
        engine::WaitUntil launched([steps] { return steps->launched; });
        co_await launched;
    } else {
        engine::Log::Warning(std::string("In-app review not available: ") + engine::ReviewErrorCodeName(steps->error));
    }
    OnInAppReviewClosed().Invoke();
}
