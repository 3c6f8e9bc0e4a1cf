/*
 * Checks the rhyme tunes first on their own and then inside the balloon game, where each burst
 * sings the next note. The provider keeps the current rhyme and the place in it as shared static
 * state, so tests of it begin with Init. In the game test the popping handler runs the balloons,
 * while the rhyme handler types the title and switches tunes, and both have to be started.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "Tinyvale/Games/MusicalInstruments/RhymeBalloons.h"
#include "Tinyvale/Games/MusicalInstruments/RhymeBalloonsGame.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "support/FrameworkFixture.h"

using namespace MusicalInstruments;

namespace {

TEST(MBRhymeProvider, TheTuneRunsThroughItsNotesAndStartsAgain) {
    MBRhymeProvider::Init();
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeName(), "Twinkle Twinkle");
    std::vector<int> notes;
    for (int i = 0; i < 29; ++i) notes.push_back(MBRhymeProvider::GetCurrentRhymeNextNoteIndex());
    EXPECT_EQ(notes[0], 1);
    EXPECT_EQ(notes[4], 6);
    EXPECT_EQ(notes[27], 1) << "the 28th is the last";
    EXPECT_EQ(notes[28], 1) << "the 29th starts again";
    // The 29th call gave the first note again, so these are the second and third: 1, then 5.
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeNextNoteIndex(), 1);
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeNextNoteIndex(), 5);

    // Wrapping both ways, and a switch in the middle of a tune starts the new one from its first note.
    MBRhymeProvider::SwitchToPreviousRhyme();
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeName(), "Bingo");
    // The two notes already drawn from the other tune do not count here: the switch sets the place
    // back to the start.
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeNextNoteIndex(), 2);
    MBRhymeProvider::SwitchToNextRhyme();
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeName(), "Twinkle Twinkle");
    MBRhymeProvider::SwitchToNextRhyme();
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeName(), "Mary Had a Little Lamb");
    EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeNextNoteIndex(), 3);
    struct Count {
        const char* name;
        int notes;
    };
    MBRhymeProvider::Init();
    for (Count c : {Count{"Twinkle Twinkle", 28}, Count{"Mary Had a Little Lamb", 26}, Count{"Merry Christmas", 30},
                    Count{"Itsy Bitsy Spider", 43}, Count{"Humpty Dumpty", 34}, Count{"Bingo", 37}}) {
        EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeName(), c.name);
        int first = MBRhymeProvider::GetCurrentRhymeNextNoteIndex();
        // One note is drawn before the loop and the rest within it, so Bingo takes 1 + 36 = 37
        // calls. The next call must then wrap round to the first note.
        for (int i = 1; i < c.notes; ++i) {
            int n = MBRhymeProvider::GetCurrentRhymeNextNoteIndex();
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 12);
        }
        EXPECT_EQ(MBRhymeProvider::GetCurrentRhymeNextNoteIndex(), first) << c.name << " has " << c.notes << " notes";
        MBRhymeProvider::SwitchToNextRhyme();
    }
}

TEST(MBGameHandler, TitlesTypeATenthOfASecondALetterBetweenHalfASecondAndTwo) {
    // 22 characters, spaces included, would take 2.2 s and are cut to 2. Bingo's 5 give just the
    // lower limit of 0.5 s, and 13 give 1.3 s.
    EXPECT_FLOAT_EQ(MBGameHandler::TitleDuration("Mary Had a Little Lamb"), 2.f);
    EXPECT_FLOAT_EQ(MBGameHandler::TitleDuration("Bingo"), 0.5f);
    EXPECT_FLOAT_EQ(MBGameHandler::TitleDuration("Humpty Dumpty"), 1.3f);
}

struct RhymeBalloonsTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        // The rhyme game also carries the popping handler, so both sets of games are registered.
        PoppingGames::PopTheBalloon::RegisterPopTheBalloonGames();
        RegisterRhymeBalloons();
    }
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
};

TEST_F(RhymeBalloonsTest, EachPopSingsTheNextNoteOnceAndTheTitleTypesOnStart) {
    auto* root = engine::Instantiate(kRhymeBalloons);
    auto* pop = root->GetComponent<PoppingGames::PopTheBalloon::PTBGameHandler>();
    auto* game = root->GetComponent<MBGameHandler>();
    ASSERT_TRUE(pop && game);
    Frames(2);
    EXPECT_EQ(game->_titleText->GetText(), "");
    pop->StartGame();
    game->StartGame();
    // At 0.1 s a letter, 0.72 s shows seven letters. The eighth would be due at 0.8 s, which
    // leaves room for a few frames either way.
    Seconds(0.72f); // fifteen letters in 1.5 s
    EXPECT_EQ(game->_titleText->GetText(), "Twinkle");
    Seconds(1.f);
    EXPECT_EQ(game->_titleText->GetText(), "Twinkle Twinkle");

    int bursts = 0;
    pop->OnBalloonBurst.Add([&] { ++bursts; });
    engine::Transform* balloons = pop->_objectParentTransform.get();
    Seconds(1.5f);
    audio->mixer().StopAll();
    Frames(2);
    auto tapFirst = [&] {
        // Takes the first balloon and reads its place just before the tap, because balloons move.
        // One must exist, hence the waits before each call.
        engine::Vec3 at = balloons->GetChild(0)->position();
        Press(at);
        Release(at);
    };
    tapFirst();
    EXPECT_EQ(bursts, 1);
    auto heard = audio->mixer().AudibleClipNames();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "bell_C4"), 1) << "note 1 of the rhyme, once";
    for (int i = 0; i < 4; ++i) {
        Seconds(1.f);
        tapFirst();
    }
    // Read once after the fifth tap, so the G of the fourth, about a second old, must still be
    // ringing.
    heard = audio->mixer().AudibleClipNames();
    EXPECT_EQ(bursts, 5);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "bell_G4"), heard.end()) << "notes 3 and 4 are a G";
    EXPECT_NE(std::find(heard.begin(), heard.end(), "bell_A4"), heard.end()) << "note 5 is an A";

    game->SwitchToNextRhyme();
    // The new title has 22 letters and types for the full 2 s, so the wait has to be a little
    // longer.
    Seconds(2.1f);
    EXPECT_EQ(game->_titleText->GetText(), "Mary Had a Little Lamb");
    audio->mixer().StopAll();
    Frames(2);
    tapFirst();
    heard = audio->mixer().AudibleClipNames();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "bell_E4"), heard.end()) << "the new rhyme from its first note";
    pop->StopGame();
}

} // namespace
