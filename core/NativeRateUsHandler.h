#pragma once

// When to ask for a rating: after every fifth game left, on the next category-screen reveal, until
// the store page has been opened once.
class NativeRateUsHandler {
public:
    static constexpr const char* kGamesPlayed = "NumberOfGamesPlayed";
    static constexpr const char* kCheckRating = "CheckRating";
    static constexpr const char* kAlreadyRated = "AlreadyRated";
    static constexpr const char* kRateUsCounter = "RateUsCounterSave";
    static constexpr int kEveryGames = 5;
    static constexpr int kInAppReviewsBeforeStore = 2;

    static void NotifyGameComplete();
    static void TryRating();
    static void SetAlreadyRated();

    // The prompt is due for these stored values.
    static bool PromptDue(int alreadyRated, int checkRating, int gamesPlayed);

private:
    static void ShowNativeRateUs();
    static void OpenRateUsInStore();
};
