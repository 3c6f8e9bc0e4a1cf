#pragma once

// The developers' test scene: the test panel's five buttons over an empty stage where a game's
// objects can be dropped to run on their own. Registered only with the "developer.testScene"
// setting on, as screen kTestScene; nothing in the app opens it.
inline constexpr int kTestScene = 5;
inline constexpr const char* kTestSceneSetting = "developer.testScene";

void BuildTestScene();
// Registers the scene when the setting asks for it; true when it did.
bool RegisterTestScene();
