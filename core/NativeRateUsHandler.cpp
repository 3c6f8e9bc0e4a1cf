#include "core/NativeRateUsHandler.h"

#include "core/InAppReview.h"
#include "core/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

using engine::Settings;

void NativeRateUsHandler::NotifyGameComplete() {
    const int count = Settings::GetInt(kGamesPlayed, 0) + 1;
    Settings::SetInt(kGamesPlayed, count);
    Settings::SetInt(kCheckRating, 1);
    engine::Log::Info("RATE US REVIEW : Game complete counter : " + std::to_string(count));
}

bool NativeRateUsHandler::PromptDue(int alreadyRated, int checkRating, int gamesPlayed) {
    return alreadyRated != 1 && gamesPlayed != 0 && gamesPlayed % kEveryGames == 0 && checkRating == 1;
}

void NativeRateUsHandler::TryRating() {
    if (!Settings::HasKey(kRateUsCounter)) {
        Settings::SetInt(kRateUsCounter, 0);
        Settings::Save();
    }
    const int rated = Settings::GetInt(kAlreadyRated, 0);
    const int check = Settings::GetInt(kCheckRating, 0);
    const int games = Settings::GetInt(kGamesPlayed, 0);
    if (PromptDue(rated, check, games)) {
        if (PluginManager* app = PluginManager::Instance()) {
            if (Settings::GetInt(kRateUsCounter, 0) < kInAppReviewsBeforeStore) app->OnRateUsSuccess = ShowNativeRateUs;
            else app->OnRateUsSuccess = OpenRateUsInStore;
            app->ToggleLocalRateUs(true);
        }
    }
    Settings::SetInt(kCheckRating, 0);
}

void NativeRateUsHandler::SetAlreadyRated() { Settings::SetInt(kAlreadyRated, 1); }

void NativeRateUsHandler::ShowNativeRateUs() {
    const int counter = Settings::GetInt(kRateUsCounter, 0) + 1;
    Settings::SetInt(kRateUsCounter, counter);
    Settings::Save();
    PluginManager* app = PluginManager::Instance();
    if (app) app->ToggleLocalRateUs(false);
    engine::Log::Info("RATE US REVIEW : Rate us counter = " + std::to_string(counter));
    engine::Log::Info("RATE US REVIEW : Shown store rate us");
    if (InAppReview* review = app ? app->inAppReview() : nullptr) review->ShowReview();
}

void NativeRateUsHandler::OpenRateUsInStore() {
    engine::Log::Info("RATE US REVIEW : Shown custom rate us");
    SetAlreadyRated();
    if (PluginManager* app = PluginManager::Instance()) app->OpenRateUsInStore();
}
