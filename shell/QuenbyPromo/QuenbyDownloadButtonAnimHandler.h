#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

// The promotion's download button asks for attention: every 2 seconds its scale punches by 0.2
// for 2 seconds, without end.
class QuenbyDownloadButtonAnimHandler : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    const engine::Sequence& sequence() const { return sequence_; }

private:
    engine::Sequence sequence_;
};
