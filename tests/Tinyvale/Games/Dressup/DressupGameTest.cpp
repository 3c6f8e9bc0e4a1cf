/*
 * Plays the whole dress-up scene through its manager and checks what shows on screen. The fixture
 * instantiates the registered template, takes the manager from its singleton and runs one second,
 * so a test starts with the first friend in place and its buttons grown. Tests then choose
 * friends, press or drag buttons and tug a limb by direct calls, and run simulated time so that
 * wipes, shrinks and dances can finish. Button i and dressDataList entry i stand for the same
 * item. A change of friend replaces the character object, so friendShown() has to be asked again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressButton.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupCharacterHandler.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupGameManager.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/RagdollDrag.h"
#include "Tinyvale/Games/Dressup/DressUpGame.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace Dressup::Common::Scripts;
using engine::Vec2;
using engine::Vec3;

// The game as the catalogue builds it: four friends, their dress buttons and the strip.
struct DressupFixture : frameworktest::FrameworkFixture {
    // Not owned here. It goes stale when the scene is destroyed, so a test that reopens the game
    // must fetch the instance again.
    DressupGameManager* game = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        Tinyvale::Games::Dressup::RegisterDressUp();
        ASSERT_NE(engine::Instantiate(Tinyvale::Games::Dressup::kDressUpTemplate), nullptr);
        game = DressupGameManager::Instance();
        ASSERT_NE(game, nullptr);
        // The opening buttons zoom in from nothing; one second lets them reach full scale before a
        // test reads or presses them.
        Run(1);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    DressupCharacterHandler* friendShown() { return game->currentCharacter(); }
    engine::ui::Button* Button(int i) { return game->_dressButtonList.at(static_cast<size_t>(i)).get(); }
    DressButton* Drag(int i) { return Button(i)->gameObject()->GetComponent<DressButton>(); }
    // An item can consist of several pieces and counts as on as soon as one of them is active. A
    // false result therefore proves that each piece is hidden, while a true one does not prove
    // that all are shown.
    bool ItemOn(int i) {
        bool any = false;
        for (auto& piece : friendShown()->dressDataList.at(static_cast<size_t>(i)).dressPartList) {
            EXPECT_TRUE(piece);
            any = any || piece->activeSelf();
        }
        return any;
    }
    // Uses the parent that belongs to the game rather than the friend on show, so the point can be
    // asked for whichever friend is present. The z is dropped because drags work in two
    // dimensions.
    Vec2 CharacterPoint() {
        Vec3 p = game->_characterParent->position();
        return {p.x, p.y};
    }
    // Goes through the friend's own button event, so the game's listener does the work. The tests
    // below show the order: 0 is Bunny, 1 Cat, 2 Frog and 3 Chick.
    void Choose(int friendIndex) { game->_characterDataList.at(static_cast<size_t>(friendIndex)).button->onClick.Invoke(); }
    HandTutorial* hand() { return game->_handTutorial.get(); }
    bool touchBlocked() { return app->IsTouchEnabled(); }
    // Long enough for any wipe to grow, swap and shrink away.
    void PastTheWipe() { Run(1.6f); }
};

TEST_F(DressupFixture, OpensOnTheFirstFriendUndressedWithItsButtonsOutlinedInTheStrip) {
    ASSERT_NE(friendShown(), nullptr);
    EXPECT_EQ(friendShown()->gameObject()->name, "Bunny");
    EXPECT_EQ(game->currentCharacterIndex(), 0);
    // One button per item is what lets the helpers use a single index for both lists; it is
    // asserted so that the loop below cannot run past the items.
    ASSERT_EQ(game->_dressButtonList.size(), friendShown()->dressDataList.size());
    EXPECT_GE(game->_dressButtonList.size(), 4u);
    EXPECT_LE(game->_dressButtonList.size(), 6u);
    for (size_t i = 0; i < game->_dressButtonList.size(); ++i) EXPECT_FALSE(ItemOn(static_cast<int>(i))) << i;
    EXPECT_EQ(game->_bg->sprite, game->_characterDataList[0].bg);
    EXPECT_NEAR(friendShown()->transform()->localScale().x, 0.6f, 1e-5f);
    EXPECT_FALSE(touchBlocked());
    EXPECT_FLOAT_EQ(game->_viewport->offsetMax().y, DressupGameManager::kViewportTopWithoutBanner) << "no banner in this game screen";
}

TEST_F(DressupFixture, ChoosingTheShownFriendChangesNothing) {
    auto* shown = friendShown();
    // The Ref turns false once the object is destroyed, which the raw pointer cannot tell. The
    // last check of the test needs that.
    engine::Ref<DressupCharacterHandler> bunny(shown);
    int shownCount = game->charactersShown();
    Choose(0);
    // A tenth of a second is enough for a wipe to have started, as the same wait after Choose(2)
    // shows, so the check would notice one that should not be there.
    Run(0.1f);
    EXPECT_FALSE(touchBlocked());
    PastTheWipe();
    EXPECT_EQ(friendShown(), shown);
    // The counter guards against a quiet respawn: index 0 would look the same if the bunny had
    // been built afresh.
    EXPECT_EQ(game->charactersShown(), shownCount);
    EXPECT_EQ(game->currentCharacterIndex(), 0);

    // Another friend comes in behind a wipe of its colour, touch held until it has gone.
    Choose(2);
    Run(0.1f);
    EXPECT_TRUE(touchBlocked());
    PastTheWipe();
    ASSERT_NE(friendShown(), nullptr);
    EXPECT_EQ(friendShown()->gameObject()->name, "Frog");
    EXPECT_EQ(game->currentCharacterIndex(), 2);
    EXPECT_EQ(game->_bg->sprite, game->_characterDataList[2].bg);
    EXPECT_FALSE(touchBlocked());
    EXPECT_FALSE(static_cast<bool>(bunny)) << "the bunny is gone";
}

TEST_F(DressupFixture, ADropOffTheCharacterBringsThePictureBackAndLeavesTheItemOff) {
    auto* drag = Drag(0);
    auto* button = Button(0);
    int ends = 0;
    drag->onEndDrag.AddListener([&] { ++ends; });
    drag->BeginDragAt({6, 2});
    EXPECT_FALSE(drag->image()->enabled());
    // While dragged, the button's own image is hidden and the shared _draggedSprite carries the
    // same picture, so the item is seen once.
    EXPECT_EQ(game->_draggedSprite->sprite, drag->image()->sprite());
    drag->DragTo({-8, 4.5f});
    EXPECT_NEAR(game->_draggedSprite->transform()->position().x, -8, 1e-4f);
    // A precondition of the test: if this point lay over the character, the release below would be
    // a valid drop and the checks after it would mean nothing.
    ASSERT_FALSE(DressButton::IsOverCharacter({-8, 4.5f}));
    drag->EndDragAt({-8, 4.5f});
    // The picture needs time to come back before the button's image is enabled and the shared
    // sprite is emptied.
    Run(0.5f);
    EXPECT_TRUE(drag->image()->enabled());
    EXPECT_EQ(game->_draggedSprite->sprite, nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ItemOn(0));
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // The button stays usable and the count stays at 0, so a missed drop costs nothing and the
    // item can be tried again.
    EXPECT_EQ(friendShown()->dressOnCount(), 0);
}

TEST_F(DressupFixture, TappingAButtonPutsTheItemOnJustAsADropOnTheCharacterDoes) {
    int corrects = 0;
    friendShown()->OnCorrect.Add([&] { ++corrects; });
    ASSERT_TRUE(DressButton::IsOverCharacter(CharacterPoint()));
    // Item 0 is put on by a tap and item 1 by a drop, on the same friend. Both must leave the same
    // state, and the counts must add up across them: 1 after the tap, 2 after the drop.
    for (int i : {0, 1}) {
        bool tap = i == 0;
        if (tap) {
            Button(i)->onClick.Invoke();
        } else {
            Drag(i)->BeginDragAt({6, 2});
            Drag(i)->DragTo(CharacterPoint());
            Drag(i)->EndDragAt(CharacterPoint());
        }
        EXPECT_TRUE(ItemOn(i)) << (tap ? "tap" : "drop");
        // Checked before any time runs: the button is locked in the same call that puts the item
        // on, so it cannot be used again during its shrink.
        EXPECT_FALSE(Button(i)->interactable);
        Run(0.4f);
        EXPECT_FALSE(Button(i)->gameObject()->activeSelf()) << "the used button shrinks away";
        EXPECT_NEAR(Button(i)->transform()->localScale().x, 0, 1e-4f);
        EXPECT_EQ(friendShown()->dressOnCount(), i + 1);
        EXPECT_EQ(corrects, i + 1);
    }
    // A used button takes no second press: the item stays on.
    Button(0)->onClick.Invoke();
    EXPECT_TRUE(ItemOn(0));
    EXPECT_EQ(friendShown()->dressOnCount(), 2);
}

TEST_F(DressupFixture, TheButtonsZoomInOneAfterAnotherForEveryNewFriend) {
    auto scales = [&] {
        std::vector<float> s;
        for (auto& b : game->_dressButtonList) s.push_back(b->transform()->localScale().x);
        return s;
    };
    // The first pass checks the opening buttons, then changes friend and samples the zoom. The
    // second pass only confirms that the new buttons reached full scale too, and stops before
    // choosing again.
    for (int pass = 0; pass < 2; ++pass) {
        auto done = scales();
        for (float s : done) EXPECT_NEAR(s, 1, 1e-3f) << "pass " << pass;
        if (pass == 1) break;
        Choose(1);
        // The swap happens under the full circle; right after it the new buttons start at nothing.
        engine->RunFor(0.52f, apptest::kFrame);
        ASSERT_EQ(friendShown()->gameObject()->name, "Cat");
        auto start = scales();
        ASSERT_EQ(start.size(), 4u);
        // The first button may already have begun to grow at this moment, so it gets a loose
        // limit, while the last must still be at zero.
        EXPECT_LT(start.front(), 0.5f);
        EXPECT_NEAR(start.back(), 0, 1e-4f);
        Run(0.2f);
        auto mid = scales();
        EXPECT_GT(mid[0], mid[3]) << "the first grows before the last";
        Run(1);
    }
}

TEST_F(DressupFixture, TheHintHandShowsUntilTheFirstItemEverAndComesBackWithEachFriendTillThen) {
    ASSERT_NE(hand(), nullptr);
    // The manager object's name serves as the settings key under which the game remembers that an
    // item was put on.
    const std::string key = game->hintKey();
    EXPECT_EQ(key, Tinyvale::Games::Dressup::kManagerObjectName);
    EXPECT_TRUE(hand()->gameObject()->activeSelf());

    // Dragging the first button hides it; a drop beside the character brings it back.
    Drag(0)->BeginDragAt({6, 2});
    EXPECT_FALSE(hand()->gameObject()->activeSelf());
    Drag(0)->EndDragAt({-8, 4.5f});
    EXPECT_TRUE(hand()->gameObject()->activeSelf());

    // A new friend before any item: the hand is offered again.
    Choose(3);
    PastTheWipe();
    EXPECT_TRUE(hand()->gameObject()->activeSelf());
    // Neither a missed drop nor a change of friend may set the flag; 0 is also what GetInt gives
    // when nothing is stored.
    EXPECT_EQ(engine::Settings::GetInt(key, 0), 0);

    // The third button is used on purpose: the hint ends with whichever item goes on first, not
    // just with the one it points at.
    Button(2)->onClick.Invoke();
    EXPECT_FALSE(hand()->gameObject()->activeSelf());
    EXPECT_EQ(engine::Settings::GetInt(key, 0), 1);

    Choose(0);
    PastTheWipe();
    EXPECT_FALSE(hand()->gameObject()->activeSelf()) << "an item was put on once: no more hints";

    // The flag outlives the game: opened again, it offers no hint.
    engine::Destroy(game->transform()->parent()->gameObject());
    Run(0.1f);
    ASSERT_NE(engine::Instantiate(Tinyvale::Games::Dressup::kDressUpTemplate), nullptr);
    // The old pointer belonged to the destroyed scene, so the helpers would read freed memory
    // without this.
    game = DressupGameManager::Instance();
    Run(1);
    ASSERT_NE(hand(), nullptr);
    EXPECT_FALSE(hand()->gameObject()->activeSelf());
    EXPECT_EQ(friendShown()->gameObject()->name, "Bunny");
}

TEST_F(DressupFixture, AFullyDressedFriendDancesThenTheNextComesAndTheLastLeadsToTheFirst) {
    Choose(3);
    PastTheWipe();
    ASSERT_EQ(friendShown()->gameObject()->name, "Chick");
    // Kept to ask this same friend about its dance. It must not be used after the next wipe, since
    // a replaced character is destroyed.
    auto* chick = friendShown();
    const size_t n = game->_dressButtonList.size();
    for (size_t i = 0; i < n; ++i) {
        // Asked before each press, so with n items the dance may begin at the nth and not sooner.
        EXPECT_FALSE(chick->inVictory());
        Button(static_cast<int>(i))->onClick.Invoke();
    }
    EXPECT_TRUE(chick->inVictory());
    EXPECT_TRUE(touchBlocked());
    // Gives the animator time to enter the dance state, which is then recognised by the clip's
    // name.
    Run(0.3f);
    ASSERT_NE(chick->animator(), nullptr);
    EXPECT_TRUE(chick->animator()->GetCurrentAnimatorStateInfo(0).IsName(chick->_victoryAnimation->name));
    EXPECT_EQ(friendShown(), chick) << "the dance plays out first";
    // The clip length is read before the run starts, while the friend still exists. After the clip
    // and a full wipe, index 3 is followed by 0.
    Run(chick->_victoryAnimation->length());
    PastTheWipe();
    ASSERT_NE(friendShown(), nullptr);
    EXPECT_EQ(friendShown()->gameObject()->name, "Bunny");
    EXPECT_EQ(game->currentCharacterIndex(), 0);
    EXPECT_FALSE(touchBlocked());
    EXPECT_EQ(friendShown()->dressOnCount(), 0);
}

TEST_F(DressupFixture, ATuggedLimbFollowsTheFingerAndSwingsBackWhenLetGo) {
    auto* rig = friendShown()->transform()->Find("Rig");
    ASSERT_NE(rig, nullptr);
    auto* arm = rig->Find("ArmR");
    auto* body = rig->Find("Body");
    ASSERT_TRUE(arm && body);
    const Vec3 restArm = arm->position(), restBody = body->position();
    // The distance from arm to body at rest. After the release it must be the same again, wherever
    // the two have swung.
    const float reach = (restArm - restBody).Length();
    auto* drag = arm->gameObject()->GetComponent<RagdollDrag>();
    ASSERT_NE(drag, nullptr);
    // The grab is 0.1 right of the arm and 0.3 below it, and that offset is kept. Moving the
    // finger to +1.6 and +1.2 thus puts the arm at +1.5 on both axes.
    drag->PressAt({restArm.x + 0.1f, restArm.y - 0.3f});
    drag->MoveTo({restArm.x + 1.6f, restArm.y + 1.2f});
    Run(0.6f);
    EXPECT_NEAR(arm->position().x, restArm.x + 1.5f, 1e-3f);
    EXPECT_NEAR(arm->position().y, restArm.y + 1.5f, 1e-3f);
    EXPECT_GT((body->position() - restBody).Length(), 0.2f) << "the joint pulls the body along";
    drag->Release();
    // Three seconds let the swing die down. The limits stay loose because the pose comes from
    // physics and settles near its rest, not exactly on it.
    Run(3);
    EXPECT_LT((body->position() - restBody).Length(), 0.1f);
    EXPECT_NEAR((arm->position() - body->position()).Length(), reach, 0.1f) << "the arm stays on its shoulder";
    EXPECT_LT((arm->position() - restArm).Length(), 0.15f);
}

} // namespace
