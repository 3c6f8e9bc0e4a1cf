/*
 * Plays three generated keyboards, with animals, balloons or voices, by moving a simulated finger
 * over their keys. Open creates a keyboard by name, Key gives the point to touch and KeyHandler
 * gives the component whose state is then checked. Sound is judged by the names of the clips
 * audible in the mixer, so Quiet clears earlier notes before an exact comparison. Some tests skip
 * the finger and call the generators, the voice game or a key handler directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "Tinyvale/Games/MusicalInstruments/AnimalKeyboard.h"
#include "Tinyvale/Games/MusicalInstruments/BalloonKeyboard.h"
#include "Tinyvale/Games/MusicalInstruments/KeyboardTemplates.h"
#include "Tinyvale/Games/MusicalInstruments/ModeKeyboard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/FrameworkFixture.h"

using namespace MusicalInstruments;

namespace {

struct KeyboardsTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterKeyboardTemplates();
        GameLoader::IsGameSceneRevealed = true;
    }
    void TearDown() override {
        GameLoader::IsGameSceneRevealed = false;
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    void Open(const char* name) {
        root = engine::Instantiate(name);
        ASSERT_NE(root, nullptr);
        // Tests look up keys right after Open, so the whole row must have been generated within
        // these two frames.
        Frames(2);
    }
    // Keys count from 1. With the first key at x -12 and a spacing of 2, as the row test checks,
    // key 3 is touched at x -12 + 2 * 2 = -8, and the y is -4.2 for each.
    static engine::Vec3 Key(int i) { return {KeyboardGenerator::INITIAL_X + KeyboardGenerator::OFFSET * (i - 1), -3.2f - 1.f, 0}; }
    template <class T> T* KeyHandler(int i) {
        // Children stand in key order from left to right, and the one-based key number becomes a
        // zero-based child index.
        return root->transform()->Find("Keyboard/Keys")->GetChild(i - 1)->gameObject()->GetComponent<T>();
    }
    std::vector<std::string> Heard() { return audio->mixer().AudibleClipNames(); }
    void Quiet() {
        audio->mixer().StopAll();
        Seconds(0.2f);
    }
};

TEST_F(KeyboardsTest, ThirteenKeysStandInARowEachDrawnOverItsRightNeighbour) {
    Open(kAnimalKeyboard);
    engine::Transform* keys = root->transform()->Find("Keyboard/Keys");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->childCount(), 13);
    for (int i = 1; i <= 13; ++i) {
        auto* key = KeyHandler<APKeyHandler>(i);
        // Centres run from -12 to 12. With half a spacing of 1 beyond each end the row reaches 13
        // from the middle, the half-width asked of the camera below.
        EXPECT_NEAR(key->transform()->position().x, -12 + 2 * (i - 1), 1e-4f);
        EXPECT_EQ(key->keySpriteRenderer->sortingOrder, 14 - i);
        // Each overlay lies one above its own key: key 1 has 13 and 14, key 2 has 12 and 13, down
        // to 1 and 2 for key 13.
        EXPECT_EQ(key->keyShineOverlaySpriteRenderer->sortingOrder, 15 - i);
        EXPECT_NE(key->keySpriteRenderer->sprite, nullptr);
    }
    // The whole row shows, wherever the view's edges are.
    EXPECT_GE(camera->orthographicSize * camera->aspect(), 13.f);
}

TEST_F(KeyboardsTest, SlidingAFingerPlaysEachKeyItEntersAndReleasesThemAll) {
    Open(kAnimalKeyboard);
    Quiet();
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> heard;
    };
    // Key 3 to key 5 of a C-major run from C4: E4, F4, G4.
    Press(Key(3));
    // Ten moves of 0.4 cover 4 units, two key spacings. Several of them stay within one key, so
    // the exact list below also proves that a note sounds on entering a key and not on each move.
    for (int i = 1; i <= 10; ++i) MoveTo(Key(3) + engine::Vec3{0.4f * i, 0, 0});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"marimba_E4", "marimba_F4", "marimba_G4"}));
    EXPECT_FALSE(KeyHandler<APKeyHandler>(3)->_isKeyPressed);
    EXPECT_FALSE(KeyHandler<APKeyHandler>(4)->_isKeyPressed);
    EXPECT_TRUE(KeyHandler<APKeyHandler>(5)->_isKeyPressed);
    EXPECT_EQ(KeyHandler<APKeyHandler>(5)->keySpriteRenderer->color.r, 0.5f);
    EXPECT_EQ(KeyHandler<APKeyHandler>(5)->_keyTransform->localScale().x, 0.9f);
    Release(Key(5));
    EXPECT_FALSE(KeyHandler<APKeyHandler>(5)->_isKeyPressed);
    EXPECT_EQ(KeyHandler<APKeyHandler>(5)->keySpriteRenderer->color.r, 1.f);

    // A press lands on a key already entered: one note.
    Quiet();
    Press(Key(7));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"marimba_B4"}));
    // Lifted far from the keys: the held key is let go late in that frame all the same.
    MoveTo({0, 5, 0});
    // The finger is still down from key 7, left the row and now enters key 8. It is then lifted
    // away from the row without first being moved off the key, so letting go cannot depend on
    // where the finger ends.
    MoveTo(Key(8));
    EXPECT_TRUE(KeyHandler<APKeyHandler>(8)->_isKeyPressed);
    Release({0, 6, 0});
    for (int i = 1; i <= 13; ++i) EXPECT_FALSE(KeyHandler<APKeyHandler>(i)->_isKeyPressed) << i;
}

TEST_F(KeyboardsTest, NothingShowsOrSoundsBeforeTheGameIsRevealed) {
    GameLoader::IsGameSceneRevealed = false;
    Open(kBalloonKeyboard);
    Quiet();
    Press(Key(2));
    auto* key = KeyHandler<BPPKeyHandler>(2);
    EXPECT_TRUE(key->_isKeyPressed) << "the touch model still follows the finger";
    EXPECT_EQ(key->keySpriteRenderer->color.r, 1.f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(root->transform()->Find("Balloons")->childCount(), 0);
    // The key must be let go before the flag goes up, so that the next press enters it anew and
    // plays its note.
    Release(Key(2));
    GameLoader::IsGameSceneRevealed = true;
    Press(Key(2));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"xylophone_D4"}));
    Release(Key(2));
}

TEST_F(KeyboardsTest, AKeyMakesNoNewBalloonUntilItsLastHasRisenToTwoOrBurst) {
    Open(kBalloonKeyboard);
    engine::Transform* balloons = root->transform()->Find("Balloons");
    auto* key = KeyHandler<BPPKeyHandler>(6);
    for (int i = 0; i < 4; ++i) {
        Press(Key(6));
        Release(Key(6));
    }
    ASSERT_EQ(balloons->childCount(), 1);
    // A Ref tests false once its object is destroyed, so it can be asked about a balloon that may
    // have burst or flown off.
    engine::Ref<engine::GameObject> first(key->_lastBalloon.get());
    // Only the taps move time on in this loop, and the balloon rises meanwhile. Each tap made
    // below y 2 must leave the count at one.
    while (first && first->transform()->position().y < 2) {
        Press(Key(6));
        Release(Key(6));
        ASSERT_EQ(balloons->childCount(), 1);
    }
    Press(Key(6));
    Release(Key(6));
    ASSERT_EQ(balloons->childCount(), 2) << "risen to y 2: the next one comes";
    // A tap pops the newest; the key may make another at once.
    engine::Ref<engine::GameObject> second(key->_lastBalloon.get());
    ASSERT_TRUE(second);
    Seconds(0.6f);
    ASSERT_TRUE(second) << "still rising";
    // Read just before the tap, because the balloon keeps rising and an older position would miss
    // it.
    engine::Vec3 at = second->transform()->position();
    Press(at);
    Release(at);
    EXPECT_FALSE(second);
    EXPECT_NE(root->transform()->Find("Keyboard/Popping_Burst(Clone)"), nullptr);
    Press(Key(6));
    Release(Key(6));
    // The first balloon is still in the air and the new one joins it. The burst effect hangs under
    // Keyboard, so it does not count here.
    EXPECT_EQ(balloons->childCount(), 2);
    // Balloons go once above their height.
    Seconds(8.f);
    EXPECT_EQ(balloons->childCount(), 0);
}

TEST_F(KeyboardsTest, NoteAndPictureListsAreDealtOutInTurn) {
    auto* go = engine::GameObject::Create("Gen");
    auto* ap = go->AddComponent<APKeyboardGenerator>();
    for (int i = 1; i <= 10; ++i) ap->_keyboardNotes.push_back(std::make_shared<LazyClip>("piano_" + std::to_string(59 + i)));
    std::vector<std::string> dealt;
    // Ten clips serve thirteen keys, so the eleventh request wraps round to the first clip and the
    // thirteenth gets the third.
    for (int k = 0; k < 13; ++k) dealt.push_back(ap->GetNextKeyNoteAudioClip()->Name());
    EXPECT_EQ(dealt[10], "piano_60");
    EXPECT_EQ(dealt[12], "piano_62");
    auto* fap = go->AddComponent<FAPKeyboardGenerator>();
    std::vector<int> notes;
    for (int k = 0; k < 13; ++k) notes.push_back(fap->GetNextKeyNoteIndex());
    EXPECT_EQ(notes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4}));
    // Empty lists give nothing rather than reading past their end.
    engine::LogCapture log;
    EXPECT_EQ(ap->GetNextKeyAnimalSprite(), nullptr);
    EXPECT_TRUE(log.Contains("animal sprite list is empty"));
    auto* bpp = go->AddComponent<BPPKeyboardGenerator>();
    EXPECT_EQ(bpp->GetNextKeyNoteAudioClip(), nullptr);
}

TEST_F(KeyboardsTest, TheChosenVoiceSingsEveryKeyAndStaysWhenItsToggleGoesOff) {
    Open(kModeKeyboard);
    auto* game = FAPGameHandler::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->_toggles.size(), 6u);
    Quiet();
    Press(Key(1));
    Release(Key(1));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"voice_cat_C4"}));
    game->_toggles[1]->SetIsOn(true);
    EXPECT_EQ(game->_currentMode, FAPGameHandler::PianoMode::Dog);
    Quiet();
    Press(Key(10)); // keys 9 to 13 repeat notes 0 to 4
    Release(Key(10));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"voice_dog_D4"}));
    // Only a toggle going on chooses a voice. Going off is ignored, so there is always a voice to
    // sing with.
    game->_toggles[1]->SetIsOn(false);
    EXPECT_EQ(game->_currentMode, FAPGameHandler::PianoMode::Dog);

    // A voice with too few notes, or none listed, plays nothing and says so.
    game->_pianoModeAudioDatas[1].audioClips.resize(5);
    engine::LogCapture log;
    // Five clips leave the indices 0 to 4, so note 6 is past the end and must give null.
    EXPECT_EQ(game->GetModeAudioClip(6), nullptr);
    EXPECT_TRUE(log.Contains("has no note 6"));
    game->_pianoModeAudioDatas.clear();
    EXPECT_EQ(game->GetModeAudioClip(0), nullptr);
}

TEST_F(KeyboardsTest, AnAnimalAtRestJumpsHigherThanOnePushedAgainInTheAir) {
    Open(kAnimalKeyboard);
    Seconds(1.5f); // the animals settle on their keys
    auto* key = KeyHandler<APKeyHandler>(4);
    engine::Rigidbody2D* body = key->_animalRB.get();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    float restY = body->transform()->position().y;
    EXPECT_GT(restY, -0.4f) << "standing on the key's top";
    key->AddForce();
    // Read with no frame in between, so gravity has not yet taken anything off the starting speed.
    EXPECT_NEAR(body->velocity().y, APKeyHandler::INITIAL_FORCE, 0.05f);
    Frames(3);
    float before = body->velocity().y;
    key->AddForce();
    // In the air the push adds to the speed the body already has, so the difference is compared
    // and not the speed itself.
    EXPECT_NEAR(body->velocity().y - before, APKeyHandler::NORMAL_FORCE, 0.05f);
    Seconds(3.f);
    EXPECT_NEAR(body->transform()->position().y, restY, 0.05f) << "back on its key";
}

} // namespace
