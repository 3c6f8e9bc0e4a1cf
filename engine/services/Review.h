#pragma once
#include <functional>
#include <memory>
#include <optional>

namespace engine {

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, InvalidRequest };
const char* ReviewErrorCodeName(ReviewErrorCode code);

// A granted review flow, to be launched once.
struct ReviewInfo {
    int id = 0;
};

// The in-app review prompt. Callbacks arrive on the main thread on a later frame.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    // Asks for a review flow: the info on success, or no info and the error.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> onReady) = 0;
    // Shows the prompt; calls back once it is gone, whether or not a review was left.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> onDone) = 0;

    static ReviewService& Get();
    static void Set(std::shared_ptr<ReviewService> service);
};

// The working prompt: a small card the UI draws while CardShowing(); the UI (or a time-out) closes it.
// "review.available" false makes every request fail as if no store were present.
class LocalReview : public ReviewService {
public:
    LocalReview();
    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> onReady) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> onDone) override;

    // Scripts for tests.
    void SetRequestError(ReviewErrorCode code) { requestError_ = code; }
    void SetLaunchError(ReviewErrorCode code) { launchError_ = code; }
    void SetAutoCloseSeconds(float seconds) { autoClose_ = seconds; }

    bool CardShowing() const { return static_cast<bool>(onDone_); }
    int Stars() const { return stars_; }
    // The UI's answer: the stars given (0: closed without rating).
    void CloseCard(int stars = 0);

private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
    ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
    float autoClose_ = 5;
    int nextId_ = 1;
    int usedId_ = 0;
    int stars_ = 0;
    std::function<void(ReviewErrorCode)> onDone_;
};

} // namespace engine
