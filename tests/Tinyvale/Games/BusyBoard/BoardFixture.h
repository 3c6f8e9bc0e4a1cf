#pragma once
#include <functional>
#include <memory>

#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardHandler.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardPositionHandler.h"
#include "engine/audio/AudioSource.h"
#include "core/AudioHandler.h"
#include "engine/render/Screen.h"
#include "engine/services/Analytics.h"
#include "support/FrameworkFixture.h"

namespace boardtest {

// A board frame (through the same builder the templates use) on a 16:9 screen whose camera has
// the game screen's size, with analytics recorded. `toys` adds toys before the creation hooks run.
struct BoardFixture : frameworktest::FrameworkFixture {
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    BusyBoard::Common::Scripts::BoardFrame frame;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(640, 360);
        camera->orthographicSize = 5.76f;
        engine::AnalyticsService::Set(analytics);
    }
    void TearDown() override {
        engine::AnalyticsService::Set(nullptr);
        FrameworkFixture::TearDown();
    }
    void MakeBoard(const std::function<void(const BusyBoard::Common::Scripts::BoardFrame&)>& toys = {},
                   BusyBoard::Common::Scripts::BoardLayout layout = {}) {
        root = Build([&](engine::GameObject& g) {
            frame = BusyBoard::Common::Scripts::BuildBoardFrame(g, layout);
            if (toys) toys(frame);
        });
        engine->Step(apptest::kFrame);
    }
    BusyBoardPositionHandler* cameraHandler() const { return frame.camera; }
    engine::Vec3 CameraAt() const { return camera->transform()->position(); }
    // Past the overview and the glide.
    void FinishIntro() { engine->RunFor(3.1f, 0.05f); }
    // Waits in coarse steps, where no frame-by-frame detail matters.
    void Wait(float seconds) { engine->RunFor(seconds, 0.05f); }
    // A drag between two screen points fixed before it starts (the view may move under the finger).
    void ScreenDrag(engine::Vec3 fromWorld, engine::Vec3 toWorld, int steps = 10) {
        engine::Vec2 a = Screen(fromWorld), b = Screen(toWorld);
        engine::Input::InjectPointer(0, engine::TouchPhase::Began, a);
        engine->Step(apptest::kFrame);
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectPointer(0, engine::TouchPhase::Moved, engine::Vec2::Lerp(a, b, static_cast<float>(i) / steps));
            engine->Step(apptest::kFrame);
        }
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, b);
        engine->Step(apptest::kFrame);
    }
    engine::AudioSource* Channel() { return app->audioHandler()->_soundsAudioSource.get(); }
    std::vector<engine::AnalyticsEvent> Events() const { return analytics->Events(); }
};

} // namespace boardtest
