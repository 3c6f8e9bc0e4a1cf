#pragma once

namespace RyxBase::Samples {

// Ready-made art for the feedback and hint components, as object templates:
//   "VictoryStar"  a star that pops in, spins up and fades, then removes itself;
//   "TapParticle"  a small burst of stars for tap feedback;
//   "HintHand"     a pointing hand that glides from a start to a goal while it fades;
//   "HandTutorialHand"  a hand for tap and drag hint steps (answers "TAP" and "DOWN");
//   "TapHand"      a hand that jumps onto a target and taps or rubs.
inline constexpr const char* kVictoryStar = "VictoryStar";
inline constexpr const char* kHandTutorialHand = "HandTutorialHand";
inline constexpr const char* kTapHand = "TapHand";
inline constexpr const char* kTapParticle = "TapParticle";
inline constexpr const char* kHintHand = "HintHand";

void RegisterFeedbackTemplates();

} // namespace RyxBase::Samples
