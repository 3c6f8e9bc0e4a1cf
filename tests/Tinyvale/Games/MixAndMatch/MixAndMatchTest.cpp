/*
 * Tests the game in which three strips of body parts are slid until top, middle and bottom belong
 * to one character. Most tests build a bare game in code, with empty templates in place of art,
 * while the last two open the real template. Each strip has three slots that trade roles: a long
 * enough drag slides a neighbour into the centre, so the active part must be asked for again after
 * a swipe. The tests drive the slots' drag methods directly, then let time pass until the strip
 * rests. From there they check wrapping, matching, celebration, sound, the hint hand and the
 * hiding of parts outside the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/MixAndMatch/MixAndMatchGame.h"
#include "Tinyvale/Games/MixAndMatch/MixAndMatchGameHandler.h"
#include "Tinyvale/Games/MixAndMatch/PartHandler.h"
#include "core/AudioHandler.h"
#include "core/PluginManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Settings.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace Tinyvale::Games::MixAndMatch;
using engine::Vec3;

// In order: the distance of the extreme point from the centre, the shortest drag that slides a
// strip, and the furthest a drag may move the centre slot.
constexpr float kE = 7, kMin = 1.2f, kMax = 4.5f;
// The order is also that of the strips from top to bottom when a game is built.
const PartType kTypes[] = {PartType::Top, PartType::Middle, PartType::Bottom};

// A game of bare part templates (no art) named after their characters, as the editor would name them.
struct MixFixture : frameworktest::FrameworkFixture {
    MixAndMatchGameHandler* game = nullptr;
    engine::GameObject* hand = nullptr;

    // Builds a whole game in code. Templates are registered first so that the game can create
    // parts by name, and all fields are filled inside Build, before the closing run lets the game
    // deal its first mix.
    void Make(const std::vector<std::string>& names, bool vertical = false, bool mute = false, bool withHand = false) {
        // The top part carries the bare name, so "Cat" gives the templates "Cat", "Cat Body" and
        // "Cat Legs".
        for (const auto& n : names)
            for (const char* part : {"", " Body", " Legs"}) engine::Templates::Register(n + part, [](engine::GameObject&) {});
        if (withHand) RyxBase::Samples::RegisterFeedbackTemplates();
        Build([&](engine::GameObject& g) {
            auto* extreme = engine::GameObject::Create("Extreme", g.transform());
            extreme->transform()->SetLocalPosition({kE, 0, 0});
            game = g.AddComponent<MixAndMatchGameHandler>();
            game->extremePoint = engine::Ref<engine::Transform>(extreme->transform());
            game->minDeltaMove = kMin;
            game->maxDeltaMove = kMax;
            game->transitionCompleteTime = 0.3f;
            game->isVertical = vertical;
            game->isAudioMute = mute;
            // The red channel rises by 0.1 per record, which lets a test tell from a colour alone
            // which record it came from.
            for (size_t i = 0; i < names.size(); ++i)
                game->characterDataList.push_back({"", names[i], names[i] + " Body", names[i] + " Legs", engine::Color(0.1f * i, 0, 0, 1), nullptr});
            game->_victorySoundsList = {engine::SoundSynth::Get("fanfare")};
            auto* complete = engine::GameObject::Create("Complete", g.transform());
            // The single child the parent starts with; a count of one after a celebration
            // therefore means that nothing was left behind there.
            engine::GameObject::Create("Stage", complete->transform());
            game->completeParent = engine::Ref<engine::Transform>(complete->transform());
            // Strips are placed at y = 3, 0 and -3.
            float y = 3;
            for (PartType t : kTypes) {
                auto* strip = engine::GameObject::Create("Strip", g.transform());
                strip->transform()->SetLocalPosition({0, y, 0});
                y -= 3;
                // The slots are left without positions or neighbours; the game lays them out and
                // links them when it starts.
                for (int i = 0; i < 3; ++i) {
                    auto* slot = engine::GameObject::Create("Slot", strip->transform());
                    slot->AddComponent<engine::BoxCollider2D>()->SetSize({5, 2.5f});
                    auto* p = slot->AddComponent<PartHandler>();
                    p->partType = t;
                    p->_swipeSound = engine::SoundSynth::Get("swipe");
                }
                auto ref = engine::Ref<engine::Transform>(strip->transform());
                (t == PartType::Top ? game->topsParent : t == PartType::Middle ? game->middlesParent : game->bottomsParent) = ref;
            }
            if (withHand) {
                hand = engine::Instantiate(RyxBase::Samples::kHintHand, g.transform());
                game->_handTutorial = engine::Ref<HandTutorial>(hand->GetComponent<HandTutorial>());
                // Starts hidden, so if a test finds the hand showing, the game itself has turned
                // it on.
                hand->SetActive(false);
            }
        });
        Run(0.2f);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    PartHandler* Active(PartType t) { return game->GetActivePart(t); }
    // A drag of the centre slot by `by` along the strip (up the screen for vertical strips), let go.
    void Swipe(PartType t, float by, bool vertical = false) {
        auto* p = Active(t);
        ASSERT_NE(p, nullptr);
        Vec3 w = p->transform()->position();
        p->BeginDragAt(w);
        p->DragTo(vertical ? w + Vec3{0, by, 0} : w + Vec3{by, 0, 0});
        p->EndDrag();
        Run(0.5f);
    }
    // Gives the place in that strip's own list, which is a different number from the character's
    // record index. A name that isn't there yields the list's size, which is no valid index, so
    // ask only for names the game was made with.
    int IndexOf(PartType t, const std::string& tmpl) {
        auto* list = t == PartType::Top ? &game->topObjectsList : t == PartType::Middle ? &game->middleObjectsList : &game->bottomObjectsList;
        return static_cast<int>(std::find(list->begin(), list->end(), tmpl) - list->begin());
    }
    // Puts the parts straight into the centre slots without a swipe, so a test can set up a chosen
    // mix.
    void Show(const std::string& top, const std::string& middle, const std::string& bottom) {
        Active(PartType::Top)->SetPartObject(IndexOf(PartType::Top, top));
        Active(PartType::Middle)->SetPartObject(IndexOf(PartType::Middle, middle + " Body"));
        Active(PartType::Bottom)->SetPartObject(IndexOf(PartType::Bottom, bottom + " Legs"));
    }
};

// "Cat" is the beginning of "Caterpillar" on purpose: a comparison by part of a name would confuse
// the two.
const std::vector<std::string> kAnimals = {"Cat", "Caterpillar", "Dog"};

TEST_F(MixFixture, AReleaseBelowMinDeltaSnapsBackAndOneAtItSlidesInBothOrientations) {
    for (bool vertical : {false, true}) {
        Make(kAnimals, vertical);
        struct Case { float by; int step; }; // step: how the centre index moves (0 snaps back)
        // A positive drag pulls the previous part in, so the index goes down by one. Exactly kMin
        // already slides, while 0.05 less snaps back.
        for (Case c : {Case{kMin - 0.05f, 0}, Case{kMin, -1}, Case{-kMin, +1}, Case{-(kMin - 0.05f), 0}, Case{3.f, -1}}) {
            int before = Active(PartType::Middle)->index;
            auto* dragged = Active(PartType::Middle);
            Swipe(PartType::Middle, c.by, vertical);
            const int n = 3;
            // The second addition of n keeps the result from being negative: from index 0 with
            // step -1, -1 % 3 is -1, plus 3 is 2.
            EXPECT_EQ(Active(PartType::Middle)->index, ((before + c.step) % n + n) % n) << "by " << c.by << " vertical " << vertical;
            EXPECT_NEAR(Active(PartType::Middle)->transform()->localPosition().x, 0, 1e-3f);
            // A slide brings another slot to the centre and leaves the dragged one beside it; a
            // snap back keeps the same slot.
            EXPECT_EQ(Active(PartType::Middle) == dragged, c.step == 0);
            EXPECT_FALSE(app->IsTouchEnabled()) << "touch is free again once the strip rests"; // true: blocked
        }
        engine::Destroy(game->gameObject());
        Run(0.1f);
    }
}

TEST_F(MixFixture, ADragNeverTakesTheCentreSlotPastMaxDelta) {
    for (bool vertical : {false, true}) {
        Make(kAnimals, vertical);
        auto* p = Active(PartType::Top);
        Vec3 w = p->transform()->position();
        p->BeginDragAt(w);
        p->DragTo(vertical ? w + Vec3{0, 40, 0} : w + Vec3{40, 0, 0});
        // The limit is read from local x for vertical strips too, because a drag up the screen is
        // still a move along the strip's own x axis.
        EXPECT_FLOAT_EQ(p->transform()->localPosition().x, kMax);
        p->DragTo(vertical ? w - Vec3{0, 40, 0} : w - Vec3{40, 0, 0});
        EXPECT_FLOAT_EQ(p->transform()->localPosition().x, -kMax);
        p->EndDrag();
        // Both drags ended at the limit, well past kMin, so the slide gets time to finish before
        // the game is destroyed.
        Run(0.5f);
        engine::Destroy(game->gameObject());
        Run(0.1f);
    }
}

TEST_F(MixFixture, SlidingWrapsTheListAtBothEnds) {
    Make(kAnimals);
    std::vector<int> right, left;
    for (int i = 0; i < 4; ++i) {
        Swipe(PartType::Bottom, 3);
        right.push_back(Active(PartType::Bottom)->index);
    }
    for (int i = 0; i < 4; ++i) {
        Swipe(PartType::Bottom, -3);
        left.push_back(Active(PartType::Bottom)->index);
    }
    // Sliding right steps back by one, which is adding 2 modulo 3: from 1 the list goes 0, 2, 1.
    // Only the differences are compared, as the first index depends on the deal.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(right[static_cast<size_t>(i)], (right[static_cast<size_t>(i - 1)] + 2) % 3);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(left[static_cast<size_t>(i)], (left[static_cast<size_t>(i - 1)] + 1) % 3);
    // The neighbours always show the centre's previous and next parts.
    auto* c = Active(PartType::Bottom);
    EXPECT_EQ(c->leftPart->index, game->GetPreviousObjectIndex(PartType::Bottom, c->index));
    EXPECT_EQ(c->rightPart->index, game->GetNextObjectIndex(PartType::Bottom, c->index));
}

TEST_F(MixFixture, AMatchIsOneRecordInAllThreePlacesNotANameInsideAnother) {
    Make(kAnimals);
    struct Row { const char *top, *middle, *bottom; int match; };
    // The expected number is the record's place in the list of characters, so Cat is 0,
    // Caterpillar 1 and Dog 2; a mixed figure gives -1.
    for (Row r : {Row{"Cat", "Cat", "Cat", 0}, Row{"Caterpillar", "Caterpillar", "Caterpillar", 1}, Row{"Dog", "Dog", "Dog", 2},
                  Row{"Caterpillar", "Cat", "Cat", -1}, Row{"Cat", "Caterpillar", "Caterpillar", -1}, Row{"Cat", "Cat", "Dog", -1}}) {
        Show(r.top, r.middle, r.bottom);
        EXPECT_EQ(game->GetMatchIndex(), r.match) << r.top << " " << r.middle << " " << r.bottom;
    }
    // A body's template name leads to its whole record, here the second one with red 0.1 and not
    // Cat's with 0.
    EXPECT_EQ(game->GetCharacterColor("Caterpillar Body").r, game->characterDataList[1].bgColor.r);
    // An unknown name gives a colour with zero alpha instead of failing.
    EXPECT_EQ(game->GetCharacterColor("Nobody").a, 0.f);
}

TEST_F(MixFixture, EveryNewMixShowsThreeDifferentCharacters) {
    Make({"Cat", "Caterpillar", "Dog", "Frog", "Pig"});
    for (int round = 0; round < 12; ++round) {
        std::set<int> shown;
        for (PartType t : kTypes) shown.insert(Active(t)->characterIndex);
        // A set drops repeats, so three entries mean three different characters; -1 would be a
        // part without a record.
        EXPECT_EQ(shown.size(), 3u) << "round " << round;
        EXPECT_EQ(shown.count(-1), 0u);
        game->ReloadLevel(); // no circle wipe here: the new mix comes at once
        Run(0.2f);
    }
}

TEST_F(MixFixture, ACompletedFigureCelebratesAndDealsANewMix) {
    Make(kAnimals);
    Show("Dog", "Dog", "Cat");
    // Puts a part other than the dog's legs in the centre, normally the one just before them. If
    // the legs are first in the list, index 1 is used instead, and the loop below needs two
    // swipes, from 1 to 2 and then round to 0.
    Active(PartType::Bottom)->SetPartObject(IndexOf(PartType::Bottom, "Dog Legs") == 0 ? 1 : IndexOf(PartType::Bottom, "Dog Legs") - 1);
    // A slide left brings the dog's legs (the next part) to the centre and completes the dog.
    while (Active(PartType::Bottom)->currentTemplate != "Dog Legs") Swipe(PartType::Bottom, -3);
    EXPECT_EQ(game->matches(), 1);
    EXPECT_TRUE(app->IsTouchEnabled()); // blocked until the new mix
    // Completing a figure marks the tutorial as done even in a game made without the hint hand.
    EXPECT_EQ(engine::Settings::GetInt(MixAndMatchGameHandler::kTutorialKey), 1);
    Run(3.2f);
    EXPECT_FALSE(app->IsTouchEnabled());
    // Only the stage is left, so the figure shown for the celebration has been taken away.
    EXPECT_EQ(game->completeParent->childCount(), 1);
}

TEST_F(MixFixture, AMutedGameMakesNoSoundAndSilencesTheMusic) {
    // Both sources belong to the app and stay in use for the second round, which is why sounds are
    // stopped before each check.
    auto* sounds = app->audioHandler()->_soundsAudioSource.get();
    auto* music = app->audioHandler()->_bgAudioSource.get();
    for (bool mute : {false, true}) {
        Make(kAnimals, false, mute);
        if (mute) EXPECT_EQ(music->volume(), 0.f);
        sounds->Stop();
        auto* p = Active(PartType::Top);
        // The grab point need not be the slot's position. What counts is the 3 units moved from
        // there, more than kMin, so the strip slides and the swipe sound is due.
        p->BeginDragAt({0, 0, 0});
        p->DragTo({3, 0, 0});
        p->EndDrag();
        Run(0.05f);
        EXPECT_EQ(sounds->isPlaying(), !mute) << "swipe, mute " << mute;
        Run(0.5f);
        sounds->Stop();
        // An unfinished figure, so that the tick button answers with the "not yet" sound and not
        // with a celebration.
        Show("Cat", "Dog", "Dog");
        game->OnClick_TickButton();
        Run(0.05f);
        EXPECT_EQ(sounds->isPlaying(), !mute) << "not yet, mute " << mute;
        engine::Destroy(game->gameObject());
        Run(0.1f);
    }
}

TEST_F(MixFixture, TheHintShowsTheSwipeOnEachStripInTurnOnce) {
    Make(kAnimals, false, false, true);
    auto shown = [&] { return hand->activeSelf(); };
    EXPECT_TRUE(shown());
    auto* top = Active(PartType::Top);
    top->BeginDragAt(top->transform()->position());
    EXPECT_FALSE(shown()) << "a drag hides it";
    top->EndDrag(); // too short: the strip snaps back and the hand comes back
    EXPECT_TRUE(shown());
    Run(0.5f);
    Swipe(PartType::Top, 3);
    EXPECT_TRUE(shown()) << "now on the middle strip";
    // One strip isn't enough: the hint is saved as seen after the swipe has been done on the
    // strips in turn.
    EXPECT_EQ(engine::Settings::GetInt(MixAndMatchGameHandler::kTutorialKey), 0);
    Swipe(PartType::Middle, 3);
    // A swipe the other way counts for the hint just as well.
    Swipe(PartType::Bottom, -3);
    // The deal is random, so these swipes may happen to complete a figure. The checks apply to the
    // usual case where they don't.
    if (game->matches() == 0) {
        EXPECT_FALSE(shown());
        EXPECT_EQ(engine::Settings::GetInt(MixAndMatchGameHandler::kTutorialKey), 1);
    }
    // A second visit shows no hint.
    engine::Destroy(game->gameObject());
    Run(0.1f);
    // The game is new but the saved setting remains, and that alone keeps the hand hidden.
    Make(kAnimals, false, false, true);
    EXPECT_FALSE(shown());
}

// The game itself: four animals, a strip of three slots each, the hint on the first visit.
TEST_F(MixFixture, TheGameDealsThreeAnimalsWithTheHint) {
    RegisterMixAndMatch();
    auto* root = engine::Instantiate(kMixAndMatchTemplate);
    ASSERT_NE(root, nullptr);
    Run(0.3f);
    game = root->GetComponent<MixAndMatchGameHandler>();
    EXPECT_EQ(game->characterDataList.size(), MixAndMatchAnimals().size());
    std::set<int> shown;
    for (PartType t : kTypes) {
        ASSERT_NE(Active(t), nullptr);
        shown.insert(Active(t)->characterIndex);
        EXPECT_TRUE(Active(t)->currentPartObject);
    }
    EXPECT_EQ(shown.size(), 3u);
    ASSERT_TRUE(game->_handTutorial);
    EXPECT_TRUE(game->_handTutorial->gameObject()->activeSelf());
}

// A neighbour slot's part, wholly outside the strip's window, is drawn shrunk to a point; it comes
// back at its own size as soon as a drag brings it near, and the slots that end up outside shrink.
TEST_F(MixFixture, PartsOutsideTheWindowAreDrawnAsAPointUntilADragBringsThemNear) {
    RegisterMixAndMatch();
    auto* root = engine::Instantiate(kMixAndMatchTemplate);
    ASSERT_NE(root, nullptr);
    Run(0.3f);
    game = root->GetComponent<MixAndMatchGameHandler>();
    // Looks at the part's scale and not at the slot's, since the slot keeps its size and place
    // while its part is hidden.
    auto shrunk = [](PartHandler* p) { return p->currentPartObject->transform()->localScale().x == 0; };
    auto slots = [&](PartType t) {
        std::vector<PartHandler*> out;
        auto* strip = (t == PartType::Top ? game->topsParent : t == PartType::Middle ? game->middlesParent : game->bottomsParent).get();
        for (int i = 0; i < strip->childCount(); ++i) out.push_back(strip->GetChild(i)->gameObject()->GetComponent<PartHandler>());
        return out;
    };
    for (PartType t : kTypes)
        for (auto* p : slots(t)) {
            ASSERT_TRUE(p->currentPartObject);
            // At rest the centre slot alone shows its part, while its two neighbours are shrunk.
            EXPECT_EQ(shrunk(p), p != Active(t)) << p->transform()->localPosition().x;
        }
    auto* centre = Active(PartType::Top);
    Vec3 w = centre->transform()->position();
    centre->BeginDragAt(w);
    // Drags to the right by kMax, far enough to bring the left neighbour's part into the window
    // while the centre part is still partly inside.
    centre->DragTo(w + Vec3{kMax, 0, 0});
    Run(0.05f);
    const auto top = slots(PartType::Top);
    // The rule is checked slot by slot: a part is shrunk exactly when its slot's distance from the
    // centre, on either side, has reached hiddenBeyond.
    for (auto* p : top) EXPECT_EQ(shrunk(p), std::abs(p->transform()->localPosition().x) >= p->hiddenBeyond);
    // Of the three slots, two are near enough to be drawn in the middle of the drag, and the one
    // pushed further out stays a point.
    EXPECT_EQ(std::count_if(top.begin(), top.end(), shrunk), 1);
    centre->EndDrag();
    Run(0.6f);
    for (auto* p : slots(PartType::Top)) {
        // The active slot is asked for again because the release slid a neighbour into the centre.
        EXPECT_EQ(shrunk(p), p != Active(PartType::Top));
        // Compared exactly, so a part that was shrunk before has to get its own size back in full.
        if (!shrunk(p)) EXPECT_EQ(p->currentPartObject->transform()->localScale(), Vec3(1, 1, 1));
    }
}

} // namespace
