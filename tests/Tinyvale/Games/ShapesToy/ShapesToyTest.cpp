/*
 * Checks characters that enter, wait for a touch, play a trick with copies of themselves around
 * them and leave, then the spawner that cycles through such characters, and a component that
 * paints objects in a colour drawn from a list. Pure choices such as layouts, weights and index
 * draws are called directly, while whole passes are run by the clock and judged by scene objects
 * and captured log lines. Animation positions and the first-time rule are static and shared by all
 * characters, so the fixture resets them before each test. The spawner tests build on the same
 * fixture and follow a pass from spawn through completion or timeout to the next character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "Tinyvale/Games/ShapesToy/RandomAnimationController.h"
#include "Tinyvale/Games/ShapesToy/RandomTemplateSpawner.h"
#include "Tinyvale/Games/ShapesToy/ShapesToyGame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/FrameworkFixture.h"

namespace {

constexpr const char* kCircle = "ShapeToy_Circle_Character";
constexpr const char* kSquare = "ShapeToy_Square_Character";

// Log lines are collected from the end of SetUp onward, and Count searches all of them, so an
// expected count covers the whole test so far.
struct ShapesToyTest : frameworktest::FrameworkFixture {
    std::vector<std::string> lines;
    int sink = 0;
    // The static positions outlive a test, so without the reset a test would start wherever the
    // previous one stopped. The sink comes last, which keeps setup messages out of the counts.
    void SetUp() override {
        FrameworkFixture::SetUp();
        ShapesToy::RegisterShapesToy();
        RandomAnimationController::ResetStaticIndices();
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink's lambda holds this fixture, so it is removed before the base teardown and before
    // the lines are destroyed.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        FrameworkFixture::TearDown();
    }
    // Counts lines that contain the text; a line with the text twice still counts once.
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // The position is set before any frame runs, so the entry already leads to the requested
    // place.
    RandomAnimationController* Character(const char* name, engine::Vec3 at = {0, -0.7f, 0}) {
        engine::GameObject* go = engine::Instantiate(name);
        auto* c = go->GetComponent<RandomAnimationController>();
        c->SetPosition(at);
        return c;
    }
    // The touch lands away from the default character position, because a waiting pass accepts a
    // touch elsewhere on the screen.
    void Tap() {
        Press({3, 3, 0});
        Release({3, 3, 0});
    }
    // A Ref turns false once its object is destroyed, so this counts the copies that are still
    // alive.
    static int DuplicatesInScene(const std::vector<engine::Ref<engine::GameObject>>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) { return static_cast<bool>(r); }));
    }
};

TEST(RandomAnimationControllerLayout, CopiesLieRoundTheCharacterInTheFlatView) {
    DuplicationPattern four{"Four", 5, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 1};
    // Index 3 is the last of the four listed offsets, so it is used as it stands.
    EXPECT_EQ(RandomAnimationController::GetPatternOffset(four, 3, false, 2), (engine::Vec3{4, 0, 0}));
    // Beyond the pattern's offsets: rows of three at x = -2, 0, 2 going up.
    EXPECT_EQ(RandomAnimationController::GetPatternOffset(four, 4, false, 2), (engine::Vec3{0, 2, 0}));
    // The grid uses the index itself, not its excess over the list. Index 4 is row 4 / 3 = 1 and
    // column 4 % 3 = 1, giving (0, 2); index 6 is row 2, column 0, giving (-2, 4).
    EXPECT_EQ(RandomAnimationController::GetPatternOffset(four, 6, false, 2), (engine::Vec3{-2, 4, 0}));
    // With the flag set, index 5 lands at (0, 2), where the grid would have put it at (2, 2).
    engine::Vec3 legacy = RandomAnimationController::GetPatternOffset(four, 5, true, 2);
    EXPECT_NEAR(legacy.x, 0, 1e-4f);
    EXPECT_NEAR(legacy.y, 2, 1e-4f);
    EXPECT_EQ(legacy.z, 0.f);
    DuplicationPattern fallback = RandomAnimationController::CreateFallbackPattern(2);
    EXPECT_EQ(fallback.patternName, "Fallback Circle");
    ASSERT_EQ(fallback.duplicateCount, 4);
    for (const auto& o : fallback.offsets) {
        EXPECT_EQ(o.z, 0.f);
        // The sum is 2 for (2, 0) or (0, -2), but a diagonal copy at distance two would give about
        // 2.83 and fail.
        EXPECT_NEAR(std::abs(o.x) + std::abs(o.y), 2.f, 1e-5f) << "each copy two units away in x or y, none on the character";
    }
}

TEST(RandomAnimationControllerLayout, PatternWeightsOneOneTwoPickTheThirdAboutHalfTheTime) {
    std::vector<DuplicationPattern> patterns(3);
    patterns[2].weight = 2;
    struct Draw {
        float draw;
        int pattern;
    };
    // The running weight totals are 1, 2 and 4, and each upper bound belongs to its own pattern: 1
    // picks 0, 1.01 picks 1, 4 picks 2. A draw past the total, such as 9, falls back to pattern 0.
    for (Draw d : {Draw{0, 0}, Draw{1, 0}, Draw{1.01f, 1}, Draw{2, 1}, Draw{2.01f, 2}, Draw{4, 2}, Draw{9, 0}})
        EXPECT_EQ(RandomAnimationController::PickPattern(patterns, d.draw), d.pattern) << d.draw;
    // The fixed seed makes the draws repeatable. The third pattern holds 2 of 4 weight units, and
    // the tolerance of 0.04 is about five standard deviations for 4000 draws.
    engine::Random::InitState(11);
    int third = 0;
    for (int i = 0; i < 4000; ++i) third += RandomAnimationController::PickPattern(patterns, engine::Random::Range(0.f, 4.f)) == 2;
    EXPECT_NEAR(third / 4000.f, 0.5f, 0.04f);
}

TEST_F(ShapesToyTest, SharedInTurnPositionsCarryOnAcrossCharactersWhateverTheirPoolSizes) {
    // The pool entries stay empty, since only the pool sizes of 3 and 2 matter for choosing an
    // index.
    auto* a = Build([](engine::GameObject& g) {
        auto* c = g.AddComponent<RandomAnimationController>();
        c->playAnimations.resize(3);
    })->GetComponent<RandomAnimationController>();
    auto* b = Build([](engine::GameObject& g) {
        auto* c = g.AddComponent<RandomAnimationController>();
        c->playAnimations.resize(2);
    })->GetComponent<RandomAnimationController>();
    std::vector<int> picks;
    // After b picks 1, the shared position wraps by b's size to 0, so a never gets to its third
    // entry. A counter that kept running would give 0, 1, 2, 1, 1, 1 instead.
    for (int i = 0; i < 6; ++i) picks.push_back((i % 2 ? b : a)->GetNextPlayAnimationIndex());
    // a: 0, b: 1 % 2 = 1, a: 0 % 3 = 0 ... each pick inside its own pool.
    EXPECT_EQ(picks, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    RandomAnimationController::sharedPlayAnimationIndex = 2;
    EXPECT_EQ(b->GetNextPlayAnimationIndex(), 0) << "a position past a small pool wraps into it";
    RandomAnimationController::ResetStaticIndices();
    std::vector<int> turns;
    // The fourth pick wraps to 0 and leaves the shared position at 1, which the last check of this
    // test relies on.
    for (int i = 0; i < 4; ++i) turns.push_back(a->GetNextPlayAnimationIndex());
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 0}));
    // Own positions when not shared.
    b->useSharedIndices = false;
    // b's own position still starts at 0, because its earlier picks moved only the shared one.
    EXPECT_EQ(b->GetNextPlayAnimationIndex(), 0);
    EXPECT_EQ(b->GetNextPlayAnimationIndex(), 1);
    EXPECT_EQ(a->GetNextPlayAnimationIndex(), 1) << "the shared position did not move";
}

TEST_F(ShapesToyTest, TheFirstMainAnimationSinceAResetAlwaysHasCopies) {
    // A chance of 0 means that a yes can come only from the first-time rule.
    auto* c = Build([](engine::GameObject& g) { g.AddComponent<RandomAnimationController>()->duplicationChance = 0; })
                  ->GetComponent<RandomAnimationController>();
    EXPECT_TRUE(c->ShouldCreateDuplicates());
    // The first call used up the first-time rule for all characters; only a reset of the statics
    // brings it back.
    EXPECT_FALSE(c->ShouldCreateDuplicates());
    RandomAnimationController::ResetStaticIndices();
    EXPECT_TRUE(c->ShouldCreateDuplicates());
    // With the rule switched off, a reset no longer forces copies and the chance alone decides: 0
    // gives no, 1 gives yes.
    c->alwaysDuplicateFirstTime = false;
    RandomAnimationController::ResetStaticIndices();
    EXPECT_FALSE(c->ShouldCreateDuplicates());
    c->duplicationChance = 1;
    EXPECT_TRUE(c->ShouldCreateDuplicates());
}

TEST_F(ShapesToyTest, APassWaitsForATouchShowsTheHintAfterFiveSecondsAndPlaysItsTrickWithCopies) {
    auto* c = Character(kCircle);
    int completed = 0;
    c->OnSequenceCompleted->AddListener([&completed] { ++completed; });
    Seconds(0.5f);
    EXPECT_NEAR(c->transform()->position().y, -0.7f, 1e-4f) << "moved to where its creator put it";
    Press({3, 3, 0}); // during the entry: not the tap
    Release({3, 3, 0});
    Seconds(1.f);
    EXPECT_TRUE(c->IsWaitingForUserTap());
    // This brings the clock to 5.5 seconds. The wait began somewhere between 0.5 and 1.5, so its
    // five seconds end between 5.5 and 6.5, and the hint is checked at both ends.
    Seconds(4.f);
    ASSERT_TRUE(c->handTutorial);
    EXPECT_FALSE(c->handTutorial->gameObject()->activeSelf());
    Seconds(1.f);
    EXPECT_TRUE(c->handTutorial->gameObject()->activeSelf()) << "the hint after five seconds without a touch";
    EXPECT_EQ(Count("Showing hand tutorial"), 1);
    Tap();
    EXPECT_FALSE(c->handTutorial->gameObject()->activeSelf());
    EXPECT_FALSE(c->IsWaitingForUserTap());
    Frames(2);
    // The first main animation has copies, laid out beside the character and named after the pattern.
    ASSERT_FALSE(c->Duplicates().empty());
    for (const auto& copy : c->Duplicates()) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->name.find("ShapeToy_Look_Circle_Duplicate_"), std::string::npos);
        engine::Vec3 d = copy->transform()->position() - c->transform()->position();
        EXPECT_EQ(d.z, 0.f);
        EXPECT_GT(std::abs(d.x) + std::abs(d.y), 3.f) << "clear of the character";
        // A copy has only the look. With a controller of its own it would start a pass and make
        // further copies.
        EXPECT_EQ(copy->GetComponent<RandomAnimationController>(), nullptr);
    }
    // The references are copied so the survivors can be counted whatever the character does with
    // its own list.
    std::vector<engine::Ref<engine::GameObject>> copies = c->Duplicates();
    Seconds(3.f);
    EXPECT_EQ(DuplicatesInScene(copies), 0) << "shrunk away and gone after the trick";
    EXPECT_EQ(Count("Playing exit animation: "), 1);
    Seconds(1.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(c->IsSequenceRunning()) << "the next pass follows after a pause";
}

TEST_F(ShapesToyTest, TheSpinSkipsTheExitAndItsCopiesVanishAtOnce) {
    // Set after the fixture's reset and before the character picks its trick; otherwise the first
    // trick would be number 0.
    RandomAnimationController::sharedPlayAnimationIndex = 1; // the spin, in the characters' pool
    auto* c = Character(kSquare);
    Seconds(1.5f);
    Tap();
    Seconds(0.6f);
    ASSERT_FALSE(c->Duplicates().empty());
    std::vector<engine::Ref<engine::GameObject>> copies = c->Duplicates();
    Seconds(1.3f);
    EXPECT_TRUE(c->isSpin);
    // A duration of 0 leaves the copies no shrinking phase, so two frames are enough for them to
    // be gone.
    EXPECT_FLOAT_EQ(c->scaleDownDuration, 0.f);
    Frames(2);
    EXPECT_EQ(DuplicatesInScene(copies), 0);
    Seconds(1.f);
    EXPECT_EQ(Count("Skipping exit animation because main animation was: Shape_Spin"), 1);
    EXPECT_EQ(Count("Playing exit animation: "), 0);
}

TEST_F(ShapesToyTest, ACharacterWithoutAHintHandLogsAnErrorAndDoesNotStart) {
    auto* c = Character(kCircle);
    // The hand is removed and its reference cleared before the first frame, so the character finds
    // none when it tries to start.
    engine::Destroy(c->handTutorial->gameObject());
    c->handTutorial = {};
    Seconds(2.f);
    EXPECT_FALSE(c->IsSequenceRunning());
    EXPECT_EQ(Count("has no hint hand"), 1);
    Tap();
    // Longer than the five-second hint delay, so a pass that started late or on the tap would show
    // up in the log.
    Seconds(6.f);
    EXPECT_EQ(Count("Starting complete animation sequence"), 0);
}

TEST_F(ShapesToyTest, DestroyingACharacterMidPassTakesItsCopiesWithIt) {
    auto* c = Character(kCircle);
    Seconds(1.5f);
    Tap();
    Seconds(0.3f);
    // Copied now, because the character and its own list are not to be read after the destroy
    // below.
    std::vector<engine::Ref<engine::GameObject>> copies = c->Duplicates();
    ASSERT_FALSE(copies.empty());
    engine::Destroy(c->gameObject());
    Frames(2);
    EXPECT_EQ(DuplicatesInScene(copies), 0);
}

// ---- the spawner ----

struct SpawnerTest : ShapesToyTest {
    RandomTemplateSpawner* spawner = nullptr;
    // The settings are applied inside the build callback, so they are in place before the first
    // frame, when an automatic spawn would begin.
    void Open(std::vector<std::string> templates, bool autoSpawn = true, bool manual = false) {
        spawner = Build([&](engine::GameObject& g) {
                      auto* s = g.AddComponent<RandomTemplateSpawner>();
                      s->animationTemplates = templates;
                      s->autoSpawn = autoSpawn;
                      s->allowManualDuringAuto = manual;
                  })->GetComponent<RandomTemplateSpawner>();
    }
};

TEST_F(SpawnerTest, ReplacementDrawsAvoidThePreviousCharacterAndOneTemplateRepeats) {
    // With one template the previous index is the only choice, so it is returned even when repeats
    // are to be avoided.
    EXPECT_EQ(RandomTemplateSpawner::PickIndex(1, 0, true), 0);
    EXPECT_EQ(RandomTemplateSpawner::PickIndex(1, -1, true), 0);
    engine::Random::InitState(5);
    int repeats = 0;
    // Ten even draws that all hit the previous index have a chance of 1 in 1024, so about 2
    // repeats are expected in 2000.
    for (int i = 0; i < 2000; ++i) repeats += RandomTemplateSpawner::PickIndex(2, 1, true) == 1;
    EXPECT_LT(repeats, 10) << "a repeat needs ten draws in a row on the previous one";
    int free = 0;
    // With avoidance off, half of the 2000 draws, about 1000, should repeat.
    for (int i = 0; i < 2000; ++i) free += RandomTemplateSpawner::PickIndex(2, 1, false) == 1;
    EXPECT_GT(free, 800);
}

TEST_F(SpawnerTest, ABadIndexChangesNothingAndTheNameReadsNoneBeforeAnySpawn) {
    Open({kCircle, kSquare}, false);
    // Still ahead of the first frame, so nothing is spawned until the test asks for it.
    spawner->spawnOnStart = false;
    EXPECT_EQ(spawner->GetCurrentTemplateName(), "None");
    Frames(1);
    EXPECT_EQ(spawner->GetCurrentTemplateName(), "None");
    spawner->SpawnSpecificTemplate(1);
    EXPECT_EQ(spawner->GetCurrentTemplateName(), std::string(kSquare) + "_Instance");
    // One index lies below the range and one just past its end. Each must leave the current
    // character in place and log one line.
    for (int bad : {-1, 2}) {
        spawner->SpawnSpecificTemplate(bad);
        EXPECT_EQ(spawner->GetCurrentTemplateName(), std::string(kSquare) + "_Instance");
    }
    EXPECT_EQ(Count("is outside 0 to 1"), 2);
}

TEST_F(SpawnerTest, APassNobodyTouchesTimesOutAfterAMinuteAndTheNextCharacterComes) {
    Open({kCircle, kSquare});
    Frames(1);
    engine::GameObject* first = spawner->GetCurrentSpawnedTemplate();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(spawner->IsWaitingForSequenceComplete());
    Seconds(59.f);
    EXPECT_EQ(spawner->GetCurrentSpawnedTemplate(), first);
    EXPECT_EQ(Count("timed out"), 0);
    // Six hundred polls of a tenth of a second, each waiting whole frames.
    Seconds(12.f);
    // By now 71 seconds have passed, which leaves room for 600 polls of up to about 0.118 seconds
    // each.
    EXPECT_EQ(Count("Animation sequence wait timed out after 60 seconds"), 1);
    Seconds(2.f);
    EXPECT_NE(spawner->GetCurrentSpawnedTemplate(), first);
    EXPECT_NE(spawner->GetCurrentSpawnedTemplate(), nullptr);
    EXPECT_NE(spawner->lastIndex(), -1);
}

TEST_F(SpawnerTest, ATouchedPassEndsTheWaitAndDestroyingTheCharacterEndsItToo) {
    Open({kCircle, kSquare});
    Seconds(1.5f);
    engine::GameObject* first = spawner->GetCurrentSpawnedTemplate();
    Tap();
    Seconds(5.f);
    EXPECT_EQ(Count("Received sequence completion notification"), 1);
    // The next character comes after a pause of about two seconds, so this run reaches just past
    // it.
    Seconds(2.2f);
    engine::GameObject* second = spawner->GetCurrentSpawnedTemplate();
    EXPECT_NE(second, first);
    EXPECT_NE(spawner->GetCurrentTemplateName().find("_Instance"), std::string::npos);
    spawner->DestroyCurrentTemplate();
    EXPECT_EQ(spawner->GetCurrentTemplateName(), "None");
    // Two polls of a tenth of a second are enough for the wait to notice that its character is
    // gone.
    Seconds(0.2f);
    EXPECT_FALSE(spawner->IsWaitingForSequenceComplete());
    Seconds(2.1f);
    EXPECT_NE(spawner->GetCurrentSpawnedTemplate(), nullptr) << "the next one after the pause";
}

// A character chosen by hand while the cycle waits takes the wait over: its pass ends the wait.
TEST_F(SpawnerTest, AHandPickedCharacterDuringTheWaitTakesTheWaitOver) {
    // The last argument permits a manual spawn while the automatic cycle is running.
    Open({kCircle, kSquare}, true, true);
    Seconds(0.5f);
    spawner->SpawnSpecificTemplate(1);
    EXPECT_EQ(spawner->GetCurrentTemplateName(), std::string(kSquare) + "_Instance");
    Seconds(1.5f);
    Tap();
    Seconds(5.f);
    // Two characters were spawned, but only the hand-picked one finishes a pass, so exactly one
    // notification arrives.
    EXPECT_EQ(Count("Received sequence completion notification"), 1);
    EXPECT_EQ(Count("timed out"), 0);
    EXPECT_FALSE(spawner->IsWaitingForSequenceComplete());
}

TEST_F(SpawnerTest, WithoutTemplatesTheSpawnerStaysIdle) {
    Open({});
    Frames(2);
    EXPECT_EQ(spawner->GetCurrentSpawnedTemplate(), nullptr);
    EXPECT_FALSE(spawner->IsAutoSpawning());
    EXPECT_EQ(Count("has no templates"), 1);
}

// ---- RandomColor ----

TEST_F(ShapesToyTest, RandomColourGivesEveryTargetAndItsChildrenOneColour) {
    auto* holder = Build([](engine::GameObject& g) {
        // A has renderers two levels down, to show that colouring goes below direct children. Bare
        // has nothing to colour and must cost one log line without stopping the others.
        auto* a = engine::GameObject::Create("A", g.transform());
        a->AddComponent<engine::SpriteRenderer>();
        auto* child = engine::GameObject::Create("Child", a->transform());
        child->AddComponent<engine::SpriteRenderer>();
        engine::GameObject::Create("Grandchild", child->transform())->AddComponent<engine::SpriteRenderer>();
        auto* b = engine::GameObject::Create("B", g.transform());
        b->AddComponent<engine::SpriteRenderer>();
        engine::GameObject::Create("Bare", b->transform());
        auto* colour = g.AddComponent<RandomColor>();
        colour->includeChildren = true;
        colour->targetObjects = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
    });
    // Colouring happens on the first frame without an explicit call.
    Frames(1);
    auto colourOf = [&](const char* path) { return holder->transform()->Find(path)->gameObject()->GetComponent<engine::SpriteRenderer>()->color; };
    engine::Color c = colourOf("A");
    auto* colour = holder->GetComponent<RandomColor>();
    EXPECT_NE(std::find(colour->colorList.begin(), colour->colorList.end(), c), colour->colorList.end());
    for (const char* p : {"A/Child", "A/Child/Grandchild", "B"}) EXPECT_EQ(colourOf(p), c) << p;
    EXPECT_EQ(Count("No colorable component found on Bare"), 1);
    colour->ClearTargetObjects();
    colour->RandomizeColors();
    EXPECT_EQ(Count("No target objects assigned!"), 1);
    // A null target is dropped rather than stored, so the list stays empty.
    colour->AddTargetObject(nullptr);
    EXPECT_TRUE(colour->targetObjects.empty());
    colour->AddTargetObject(holder->transform()->Find("B")->gameObject());
    colour->colorList.clear();
    colour->RandomizeColors();
    EXPECT_EQ(Count("No colors in color list!"), 1);
    // With a single colour in the list the draw has one possible outcome, and exact equality can
    // be checked.
    colour->AddColorToList({0.5f, 0.25f, 1, 1});
    colour->RandomizeColors();
    EXPECT_EQ(colourOf("B"), (engine::Color{0.5f, 0.25f, 1, 1}));
}

TEST_F(ShapesToyTest, RandomColourTintsAUiImageWhereThereIsNoSprite) {
    auto* holder = Build([](engine::GameObject& g) {
        auto* img = engine::GameObject::Create("Image", g.transform());
        img->AddComponent<engine::ui::Image>();
        auto* colour = g.AddComponent<RandomColor>();
        colour->colorList = {{0, 1, 0, 1}};
        colour->targetObjects = {engine::Ref<engine::GameObject>(img)};
    });
    Frames(1);
    EXPECT_EQ(holder->transform()->Find("Image")->gameObject()->GetComponent<engine::ui::Image>()->color, (engine::Color{0, 1, 0, 1}));
}

} // namespace
