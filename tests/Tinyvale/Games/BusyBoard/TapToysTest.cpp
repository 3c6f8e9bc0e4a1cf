// The tapped toys: doors, the jack-in-the-box, switches, sprinkler, sun and moon, traffic light, alarm
// bell, alphabet card and animal button.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/TapToys/TapToyBuilders.h"
#include "Tinyvale/Games/BusyBoard/TapToys/TapToys.h"
#include "engine/audio/SoundSynth.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace BusyBoard::Common::Scripts;
using BusyBoard::Scripts::AlarmBell::AlarmBellController;
using BusyBoard::Scripts::AlphabetGame::AlphabetSpriteController;
namespace Toys = BusyBoard::TapToys;

// Taps each toy as a player would and reads the result from its controller, its sprites and
// transforms, the sound channel and the recorded analytics events. The toys are spread over three
// compartments, so TapToy first moves the camera to the toy and then presses and releases at its
// centre. Many toys ignore taps while they animate, so the tests wait out an animation before a
// tap that should count, and skip the wait where the tap should be ignored.
struct TapToysTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        MakeBoard([](const BoardFrame& f) {
            Toys::AddDoor(f, 1, {-6, 0});
            Toys::AddJackInTheBox(f, 1, {0, 0});
            Toys::AddLightSwitch(f, 1, {5, 2});
            Toys::AddFlipPicture(f, 1, {5, -2.5f});
            Toys::AddSprinkler(f, 2, {-6, 0});
            Toys::AddSunAndMoon(f, 2, {0, 0});
            Toys::AddTrafficLight(f, 2, {6, 0});
            Toys::AddAlarmBell(f, 3, {-6, 0});
            Toys::AddAlphabetCard(f, 3, {0, 0}, 'A');
            Toys::AddAnimalButton(f, 3, {5.5f, 0});
        });
        FinishIntro();
    }
    engine::GameObject* Toy(const char* name) { return frame.gamesParent->Find(name)->gameObject(); }
    template <class T> T* Find(const char* name) { return Toy(name)->GetComponentInChildren<T>(); }
    // Looks at the toy's compartment and taps at a world point.
    void Look(const char* toy) {
        engine::Vec3 at = Toy(toy)->transform()->position();
        camera->transform()->SetPosition({at.x, at.y, -10});
    }
    void Tap(engine::Vec3 at) {
        Press(at);
        Release(at);
    }
    void TapToy(const char* toy) {
        Look(toy);
        Tap(Toy(toy)->transform()->position());
    }
    // Counts the events whose second parameter names this toy. The size is tested first so that
    // parameters[1] exists, and the wanted value is built through AnalyticsParameter so that both
    // sides have the same form.
    size_t EventsFor(const std::string& toy) {
        size_t n = 0;
        for (const auto& e : Events())
            if (e.parameters.size() == 2 && e.parameters[1].value == engine::AnalyticsParameter("Game_Name", toy).value) ++n;
        return n;
    }
};

TEST_F(TapToysTest, ADoubleTapOnADoorPlaysOnlyTheOpeningAndALaterTapCloses) {
    auto* door = Find<OnClickAnimator>("Door");
    TapToy("Door");
    TapToy("Door");
    // The second tap came while the door was still opening. Had it counted, _isOpen would have
    // flipped back to false and there would be two events.
    EXPECT_TRUE(door->_isOpen);
    EXPECT_FALSE(door->isReady);
    EXPECT_EQ(EventsFor("Door"), 1u);
    Wait(door->openAnim->length() + 0.1f);
    EXPECT_TRUE(door->isReady);
    EXPECT_LT(Toy("Door")->transform()->Find("Leaf")->localScale().x, 0.f); // folded open
    TapToy("Door");
    // The state changes with the tap itself; the leaf only gets back to full width once the
    // closing animation has run.
    EXPECT_FALSE(door->_isOpen);
    Wait(door->closeAnim->length() + 0.1f);
    EXPECT_NEAR(Toy("Door")->transform()->Find("Leaf")->localScale().x, 1.f, 1e-3f);
}

TEST_F(TapToysTest, TheJackInTheBoxGoesRoundItsShuffledSoundsAndStartsAgain) {
    auto* jack = Find<OnClickOneAnimator>("JackInTheBox");
    ASSERT_EQ(jack->openAudioList.size(), 4u);
    int backs = 0;
    jack->OnBackPressed.Add([&] { ++backs; });
    std::vector<int> counters;
    for (int press = 0; press < 5; ++press) {
        TapToy("JackInTheBox");
        counters.push_back(jack->soundCounter);
        Wait(jack->openAnim->length() + 0.05f);
    }
    // The counter moves on with each press and wraps at the list's size: with four sounds the
    // fourth press gives 0 and the fifth 1. The order of the sounds is shuffled, so the test
    // follows the counter and not the clips.
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(backs, 5);
}

TEST_F(TapToysTest, SwitchesSwapTheirSpriteOrMirrorAndAlternateTheirSounds) {
    auto* sw = Find<SwitchController>("LightSwitch");
    auto* plate = sw->_spriteRenderer.get();
    EXPECT_EQ(plate->sprite, sw->offSprite);
    TapToy("LightSwitch");
    EXPECT_EQ(plate->sprite, sw->onSprite);
    EXPECT_TRUE(sw->isOn);
    TapToy("LightSwitch");
    EXPECT_EQ(plate->sprite, sw->offSprite);
    EXPECT_FALSE(sw->isOn);

    auto* fish = Find<SwitchController>("FlipFish");
    TapToy("FlipFish");
    // The same controller can show its state by mirroring: the x scale goes to -1 and back.
    EXPECT_FLOAT_EQ(fish->transform()->localScale().x, -1);
    TapToy("FlipFish");
    EXPECT_FLOAT_EQ(fish->transform()->localScale().x, 1);
    EXPECT_EQ(EventsFor("FlipFish"), 2u);
}

TEST_F(TapToysTest, TheSprinklerSpraysWithAWaterLoopAndReportsOnlyWhenItOpens) {
    auto* sprinkler = Find<SpinklerController>("Sprinkler");
    auto* water = sprinkler->WaterParticleSystem[0].get();
    TapToy("Sprinkler");
    // The flag runs opposite to the water: false while it sprays, true once it is shut off.
    EXPECT_FALSE(sprinkler->isSpinklerOn);
    EXPECT_TRUE(water->gameObject()->activeSelf());
    Wait(0.5f);
    EXPECT_GT(water->particleCount(), 0);
    EXPECT_TRUE(Channel()->isPlaying());
    EXPECT_TRUE(Channel()->loop());
    TapToy("Sprinkler");
    Wait(0.5f);
    EXPECT_TRUE(sprinkler->isSpinklerOn);
    EXPECT_FALSE(Channel()->isPlaying());
    EXPECT_FALSE(water->gameObject()->activeSelf());
    // Two taps but one event, since closing is not reported. The switches above report both ways.
    EXPECT_EQ(EventsFor("Sprinkler"), 1u);
}

TEST_F(TapToysTest, SunAndMoonSwapWithAPauseWhileTheDiscTurns) {
    auto* sky = Find<SunAndMoon>("SunAndMoon");
    engine::Transform* disc = Toy("SunAndMoon")->transform()->Find("Disc");
    TapToy("SunAndMoon");
    TapToy("SunAndMoon"); // ignored while turning
    // Had the second tap counted, ShowSun would be true again.
    EXPECT_FALSE(sky->ShowSun);
    Wait(1.1f);
    EXPECT_NEAR(LocalAngle(disc), 180, 0.5f);
    TapToy("SunAndMoon");
    Wait(1.1f);
    EXPECT_TRUE(sky->ShowSun);
    // Wrapped because a disc that ends a hair short of a full turn may read as 359.9, which is far
    // from 0 as a plain number but only 0.1 away as an angle.
    EXPECT_NEAR(Angle180(LocalAngle(disc)), 0, 0.5f);
    EXPECT_EQ(EventsFor("SunAndMoon"), 2u);
}

TEST_F(TapToysTest, ExactlyOneTrafficLampIsLitAfterEveryPress) {
    auto* lights = TrafficLightController::Instance();
    ASSERT_EQ(lights->trafficLights.size(), 3u);
    Look("TrafficLight");
    // The repeated 2 presses a lamp that is already lit: it must stay lit, not toggle off, and it
    // still counts as one of the four events.
    for (int pick : {0, 2, 2, 1}) {
        Tap(lights->trafficLights[pick]->transform()->position());
        for (int i = 0; i < 3; ++i) {
            auto* lamp = lights->trafficLights[i].get();
            EXPECT_EQ(lamp->_spriteRenderer->sprite, i == pick ? lamp->_onSprite : lamp->_offSprite) << pick << " " << i;
        }
    }
    EXPECT_EQ(EventsFor("TrafficLight"), 4u);
}

TEST_F(TapToysTest, TheAlarmBellRingsForTwoPointFourSecondsAndIgnoresPressesMeanwhile) {
    auto* bell = Find<AlarmBellController>("AlarmBell");
    TapToy("AlarmBell");
    EXPECT_EQ(bell->_spriteRenderer->sprite, bell->onSprite);
    EXPECT_TRUE(Channel()->isPlaying());
    EXPECT_FLOAT_EQ(Channel()->pitch(), 0.5f); // low and buzzing
    Seconds(1);
    TapToy("AlarmBell");
    EXPECT_EQ(EventsFor("AlarmBell"), 1u);
    // 2.3 s after the first press the bell still rings, and at 2.45 s it has stopped, which
    // brackets the 2.4 s. The press at 1 s must not restart the time, or the ring would last until
    // 3.4 s.
    Seconds(1.3f);
    EXPECT_EQ(bell->_spriteRenderer->sprite, bell->onSprite);
    Seconds(0.15f);
    EXPECT_EQ(bell->_spriteRenderer->sprite, bell->offSprite);
    EXPECT_FALSE(Channel()->isPlaying());
    // The pitch belongs to the channel and not to the bell's clip, so it has to go back to 1 or
    // the next sound there would play at half speed.
    EXPECT_FLOAT_EQ(Channel()->pitch(), 1.f);
    TapToy("AlarmBell");
    EXPECT_EQ(EventsFor("AlarmBell"), 2u);
}

TEST_F(TapToysTest, TheAlphabetCardTurnsToItsOtherFaceAndBack) {
    auto* card = Toy("CardA");
    auto* letter = card->transform()->Find("Letter")->gameObject()->GetComponent<AlphabetSpriteController>();
    auto* word = card->transform()->Find("Word")->gameObject()->GetComponent<AlphabetSpriteController>();
    EXPECT_EQ(letter->otherPic.get(), word);
    EXPECT_EQ(word->otherPic.get(), letter);
    TapToy("CardA");
    EXPECT_TRUE(letter->isRotating);
    EXPECT_TRUE(word->isRotating);
    Wait(1.1f);
    EXPECT_FALSE(letter->isRotating);
    // Turned 90 degrees about x a face is edge-on and can't be seen; at 0 it faces the player. One
    // tap turns both faces, so each ends where the other began.
    EXPECT_NEAR(letter->transform()->eulerAngles().x, 90, 0.5f);
    EXPECT_NEAR(word->transform()->eulerAngles().x, 0, 0.5f);
    TapToy("CardA"); // the word face is the one in front now
    Wait(1.1f);
    EXPECT_NEAR(letter->transform()->eulerAngles().x, 0, 0.5f);
    EXPECT_EQ(EventsFor("CardA"), 2u);
}

TEST_F(TapToysTest, ACardFaceTakesTheLastSiblingThatIsAFaceNotMerelyTheLastSibling) {
    auto* card = Toy("CardA");
    auto* letter = card->transform()->Find("Letter")->gameObject()->GetComponent<AlphabetSpriteController>();
    engine::GameObject::Create("Sticker", card->transform()); // a plain picture after the faces
    // Start is called again by hand so that the face looks through its siblings once more, now
    // that the sticker is the last of them. The sticker has no AlphabetSpriteController and must
    // be passed over.
    letter->Start();
    ASSERT_NE(letter->otherPic.get(), nullptr);
    EXPECT_EQ(letter->otherPic->gameObject()->name, "Word");
    TapToy("CardA");
    Wait(1.1f);
    EXPECT_NEAR(letter->otherPic->transform()->eulerAngles().x, 0, 0.5f);
}

TEST_F(TapToysTest, TheAnimalButtonCallsEachAnimalInTurnAndComesBackToTheFirst) {
    auto* button = AnimalButtonHandler::Instance();
    const size_t n = button->animalDatas.size();
    ASSERT_EQ(n, 5u);
    for (size_t i = 0; i < n; ++i) {
        // Checked before the press: the button already shows the animal that the coming tap will
        // call, and moves on to the next one afterwards.
        EXPECT_EQ(button->_animalSpriteRenderer->sprite, button->animalDatas[i].animal) << i;
        EXPECT_EQ(button->_pawSpriteRenderers[0]->sprite, button->animalDatas[i].paw) << i;
        TapToy("AnimalButton");
        EXPECT_FALSE(button->isReady);
        // The button is closed for the length of the call plus the zoom of the next animal, so the
        // wait depends on each clip.
        Wait(static_cast<float>(button->animalDatas[i].clip->Length()) + 1.1f);
        EXPECT_TRUE(button->isReady);
    }
    EXPECT_EQ(button->currentIndex, 0);
    EXPECT_EQ(button->_animalSpriteRenderer->sprite, button->animalDatas[0].animal);
    EXPECT_NEAR(button->_animalSpriteRenderer->transform()->localScale().x, button->_animalFinalValue, 1e-3f);
}

TEST_F(TapToysTest, AFingerHeldThroughTheZoomLeavesThePawsTheirSize) {
    auto* button = AnimalButtonHandler::Instance();
    engine::Transform* paws = button->_pawSpriteRenderers[0]->transform()->parent();
    const float holder = paws->localScale().x;
    TapToy("AnimalButton");
    EXPECT_NEAR(paws->localScale().x, holder, 1e-4f); // a full press shrinks and restores it
    // Pressed while the next animal zooms in, lifted after it is ready.
    Wait(static_cast<float>(button->animalDatas[0].clip->Length()) + 0.6f);
    engine::Vec3 at = button->transform()->position();
    Press(at);
    EXPECT_FALSE(button->isShrunk());
    Wait(0.6f);
    ASSERT_TRUE(button->isReady);
    // The press shrank nothing, so this release has nothing to restore; undoing a shrink that
    // never happened would leave the paws larger than holder.
    Release(at);
    EXPECT_NEAR(paws->localScale().x, holder, 1e-4f);
    Wait(static_cast<float>(button->animalDatas[1].clip->Length()) + 1.1f);
    EXPECT_NEAR(paws->localScale().x, holder, 1e-4f);
}

} // namespace
