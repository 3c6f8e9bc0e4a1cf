#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

// The store's own review prompt: asks for a review flow, launches it, and tells when it is over.
class InAppReview : public NUX::GameUtils::SingletonBehaviour<InAppReview> {
public:
    static engine::Event<>& OnInAppReviewClosed();

    void ShowReview();

private:
    engine::Routine RequestReview();
};
