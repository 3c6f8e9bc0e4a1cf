#pragma once
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "core/BackButtonHandler.h"
#include "core/ParentalGateHandler.h"
#include "engine/platform/Links.h"
#include "engine/ui/Selectable.h"

namespace apptest {

// The plugin object with its popups, links recorded instead of opened, and helpers to work the gate.
struct AdultPopupsFixture : AppFixture {
    void SetUp() override {
        engine::Links::SetHeadless(true);
        engine::Links::ClearOpenedInHeadless();
        AppFixture::SetUp();
        gate()->currentYear = [] { return 2026; };
    }
    void TearDown() override {
        engine::Links::ClearOpenedInHeadless();
        AppFixture::TearDown();
    }
    KidsAppPlugin::ParentalGateHandler* gate() { return app->parentalGateHandler(); }
    // Presses the keys of a four-digit year (the slide-in has to be over for a key to count).
    void Type(const std::string& digits) {
        for (char c : digits) {
            const int digit = c - '0';
            const int index = digit == 0 ? 9 : digit - 1;
            gate()->inputButtons().at(index)->onClick.Invoke();
        }
    }
    void Back() { app->backButtonHandler()->OnBackKeyDown(); }
    std::vector<std::string> Links() { return engine::Links::OpenedInHeadless(); }
    // Answers the gate with an adult's year and lets it close and grant.
    void PassGate() {
        Seconds(0.6f);
        Type("1990");
        Seconds(1.1f);
    }
};

} // namespace apptest
