/*
 * Checks the undo and redo history that drawing games keep for whole strokes. Each stroke is a
 * game object that moves between a drawn and an undone stack; undoing hides it, and deleting
 * destroys it. The fixture binds three buttons and two sounds to one StrokeStack, and the tests
 * act through clicks or direct calls, then compare the stacks, the buttons and the number of
 * sounds started.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "Tinyvale/Games/Common/StrokeStack.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

using Tinyvale::Games::Common::StrokeStack;

namespace {

struct StrokeStackFixture : gametest::GameFixture {
    StrokeStack stack;
    engine::ui::Button* undo = nullptr;
    engine::ui::Button* redo = nullptr;
    engine::ui::Button* bin = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        undo = engine::GameObject::Create("Undo")->AddComponent<engine::ui::Button>();
        redo = engine::GameObject::Create("Redo")->AddComponent<engine::ui::Button>();
        bin = engine::GameObject::Create("Delete")->AddComponent<engine::ui::Button>();
        // Binding must follow the creation of the buttons, which are null until then.
        stack.Bind(undo, redo, bin, engine::SoundSynth::Get("tap"), engine::SoundSynth::Get("whoosh"));
    }
    engine::GameObject* NewStroke() {
        auto* go = engine::GameObject::Create("Stroke");
        stack.Push(go);
        return go;
    }
    // Sounds started by `action`, counted as mixer voices.
    template <class F> int SoundsOf(F action) {
        // Silences what is already playing and steps a frame, so that only voices started by the
        // action are counted.
        Sounds()->Stop();
        Step();
        action();
        Step();
        return engine::AudioSystem::Current()->mixer().ActiveVoices();
    }
    // The order is undo, redo, delete, and the expected lists in the tests depend on it.
    std::vector<bool> Buttons() const { return {undo->interactable, redo->interactable, bin->interactable}; }
};

TEST_F(StrokeStackFixture, ButtonsFollowTheStacksAndUndoRedoMoveWholeStrokes) {
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
    auto* a = NewStroke();
    auto* b = NewStroke();
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true}));
    undo->onClick.Invoke();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true}));
    undo->onClick.Invoke();
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false}));
    // The stroke undone last returns first: b was undone, then a, so redo shows a and leaves b
    // hidden.
    redo->onClick.Invoke();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    ASSERT_EQ(stack.drawn().size(), 1u);
    EXPECT_EQ(stack.drawn()[0].get(), a);
    EXPECT_EQ(stack.undone()[0].get(), b);
}

TEST_F(StrokeStackFixture, ANewStrokeAfterUndoThrowsTheUndoneAwayWithOneDeleteSound) {
    NewStroke();
    engine::Ref<engine::GameObject> undone = NewStroke();
    stack.Undo();
    EXPECT_EQ(SoundsOf([&] { NewStroke(); }), 1);
    EXPECT_FALSE(undone);
    EXPECT_TRUE(stack.undone().empty());
    EXPECT_FALSE(redo->interactable);
    // A stroke with nothing undone makes no sound; undo and redo with nothing to do neither.
    EXPECT_EQ(SoundsOf([&] { NewStroke(); }), 0);
    stack.DeleteAll();
    EXPECT_EQ(SoundsOf([&] { stack.Undo(); stack.Redo(); }), 0);
}

TEST_F(StrokeStackFixture, DeleteAllClearsBothStacksWithOneSound) {
    engine::Ref<engine::GameObject> a = NewStroke(), b = NewStroke();
    // Moves b to the undone stack, so each stack holds one stroke and the single sound has to
    // cover both.
    stack.Undo();
    EXPECT_EQ(SoundsOf([&] { bin->onClick.Invoke(); }), 1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(stack.drawn().empty());
    EXPECT_TRUE(stack.undone().empty());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
}

TEST(StrokeStackHitTest, NoRaycasterHitsNothing) { EXPECT_FALSE(Tinyvale::Games::Common::IsOverUi(nullptr, {1, 1})); }

} // namespace
