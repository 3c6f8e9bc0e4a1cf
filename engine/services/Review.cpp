/*
 * Simulates a store's review prompt with a card whose state is held here and drawn elsewhere. A
 * request hands out a numbered ReviewInfo, a launch with it opens the card, and CloseCard ends it
 * and reports to the caller. The stored onDone_ callback doubles as the sign that a card is open.
 */
#include "engine/services/Review.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {
ServiceSlot<ReviewService> g_slot;
} // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    }
    // Reached only by a value outside the named codes, such as a cast integer.
    return "?";
}

ReviewService& ReviewService::Get() { return g_slot.GetOr<LocalReview>(); }
void ReviewService::Set(std::shared_ptr<ReviewService> service) { g_slot.Set(std::move(service)); }

LocalReview::LocalReview() { autoClose_ = static_cast<float>(AppConfig::GetDouble("ads.house.autoCloseSeconds", 5.0)); }

void LocalReview::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> onReady) {
    ReviewErrorCode error = requestError_;
    if (error == ReviewErrorCode::NoError && !AppConfig::GetBool("review.available", true))
        error = ReviewErrorCode::StoreNotFound;
    int id = nextId_++;
    DelayedCalls::PostWhileAlive(0, life_, [error, id, onReady = std::move(onReady)] {
        if (!onReady) return;
        if (error != ReviewErrorCode::NoError) onReady(std::nullopt, error);
        else onReady(ReviewInfo{id}, ReviewErrorCode::NoError);
    });
}

void LocalReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> onDone) {
    ReviewErrorCode error = launchError_;
    // Each granted flow launches once, and only one card shows at a time.
    if (error == ReviewErrorCode::NoError && (info.id <= 0 || info.id >= nextId_ || info.id == usedId_ || CardShowing()))
        error = ReviewErrorCode::InvalidRequest;
    if (error != ReviewErrorCode::NoError) {
        DelayedCalls::PostWhileAlive(0, life_, [error, onDone = std::move(onDone)] {
            if (onDone) onDone(error);
        });
        return;
    }
    usedId_ = info.id;
    stars_ = 0;
    // An empty callback is replaced by one that does nothing, because CardShowing() tests onDone_
    // and would otherwise report no card.
    onDone_ = onDone ? std::move(onDone) : [](ReviewErrorCode) {};
    // The id keeps an old timer away from a newer card: if card 1 was closed by hand and card 2 is
    // open, timer 1 sees usedId_ 2 and does nothing. With autoClose_ at 0 or below, the card waits
    // for CloseCard.
    if (autoClose_ > 0) DelayedCalls::PostWhileAlive(autoClose_, life_, [this, id = info.id] {
        if (CardShowing() && usedId_ == id) CloseCard(0);
    });
}

void LocalReview::CloseCard(int stars) {
    // Emptied before the call, so the callback sees no open card and may launch the next flow. A
    // repeated close returns without changing stars_.
    auto done = std::exchange(onDone_, nullptr);
    if (!done) return;
    stars_ = stars;
    done(ReviewErrorCode::NoError);
}

} // namespace engine
