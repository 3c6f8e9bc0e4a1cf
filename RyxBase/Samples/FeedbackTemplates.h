#pragma once

namespace RyxBase::Samples {

// Ready-made art for the feedback and hint components, as object templates:
//   "VictoryStar"  a star that pops in, spins up and fades, then removes itself;
//   "TapParticle"  a small burst of stars for tap feedback;
//   "HintHand"     a pointing hand that glides from a start to a goal while it fades.
inline constexpr const char* kVictoryStar = "VictoryStar";
inline constexpr const char* kTapParticle = "TapParticle";
inline constexpr const char* kHintHand = "HintHand";

void RegisterFeedbackTemplates();

} // namespace RyxBase::Samples
