#pragma once

namespace SlideAndDrop {

// "PenguinSlide": penguins let go on the icy slides whoosh down into the sea and bob there.
inline constexpr const char* kSlideTemplate = "PenguinSlide";
// "PenguinDrop": penguins let go in the air drop to the foot of the wall under them, onto the ice or
// into the sea.
inline constexpr const char* kDropTemplate = "PenguinDrop";
// One penguin, and the splash each drop into the sea makes on it.
inline constexpr const char* kPenguinTemplate = "SlideAndDrop_Penguin";
inline constexpr const char* kSplashTemplate = "SlideAndDrop_Splash";

void RegisterSlideAndDrop();

} // namespace SlideAndDrop
