/*
 * Turns each button of the test panel into one call on the app object's overlays, with sample
 * texts and callbacks that only write to the log. Every action goes through App(), so without an
 * app object a press logs an error and does nothing more.
 */
#include "shell/TestScene/TestingPluginHandler.h"

#include "core/PluginManager.h"
#include "engine/core/Log.h"

namespace Tinyvale::MainApp::Scripts::TestScene {

namespace {
// Looked up anew at each call and null when there is no app object, so callers have to test the
// result.
PluginManager* App() {
    auto* app = PluginManager::Instance();
    if (!app) engine::Log::Error("Test panel: no app object in the scene");
    return app;
}
} // namespace

void TestingPluginHandler::OpenParentalGate() {
    if (auto* app = App()) app->ShowParentalGate([] { engine::Log::Info("After access"); });
}

void TestingPluginHandler::ShowSettings() {
    if (auto* app = App()) app->ShowSettings();
}

void TestingPluginHandler::ShowPopUpWithNoButton() {
    if (auto* app = App()) app->ShowPopUpWithNoButton("Please wait..", "Processing your request");
}

void TestingPluginHandler::ShowPopUpWithSingleButton() {
    if (auto* app = App())
        app->ShowPopUpWithSingleButton("Success", "Your picture was saved.", "Continue", [] { engine::Log::Info("Button clicked!!!"); });
}

void TestingPluginHandler::ShowPopUpWithDoubleButton() {
    if (auto* app = App())
        app->ShowPopUpWithDoubleButton("Notice", "New update available", "Download", [] { engine::Log::Info("Download Clicked"); }, "Cancel",
                                       [] { engine::Log::Info("Cancel Clicked"); });
}

} // namespace Tinyvale::MainApp::Scripts::TestScene
