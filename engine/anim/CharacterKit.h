#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/assets/CharacterArt.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class GameObject;
class SpriteRenderer;
class Transform;

// How a game wants its character: size, place in the draw order, and the state names it plays.
struct CharacterOptions {
    float height = 3.f;        // world units from the soles to the top of the head
    int sortingOrder = 0;      // order of the rearmost part; the parts take this and the next ten
    std::string sortingLayer;  // empty: the default layer
    std::string defaultState = "Idle";
    std::string afterOneShot = "Idle"; // where a clip that does not loop leads when it ends
    // Extra state names that play a kit clip ({"MoveRight", "Walk"}), for games that name their states.
    std::vector<std::pair<std::string, std::string>> aliases;
    // State -> state after it ends, over `afterOneShot` ("RightEnd" -> "MoveLeft"). "" holds the last pose.
    std::map<std::string, std::string> next;
    bool faceMovement = false; // turns to face the way the root moves
    // Two animators: the root's moves the body, legs and arms, a second one on the head plays the
    // face and the head's own moves (the same state names on both), so a walk and a reaction can
    // play at once, or one be switched off while the other runs.
    bool splitHead = false;
    // The most new poses a second its idle clip shows (0: one every frame; see
    // AnimationClip::posesPerSecond), for a game with many small characters breathing at once.
    float idlePosesPerSecond = 0;
};

// Found on the root of every kit character: its parts by name, its animator, and the clip events
// ("Step", "Chomp", "Gulp", "WalkEnd", "Cheer") as one callback.
//   Parts: Shadow Facing Rig Body Head ArmL ArmR Hand (the right hand) FootL FootR EarL EarR EyeL EyeR Mouth
class CharacterRig : public Component, public IAnimationEventReceiver {
public:
    std::string recipe;
    bool faceMovement = false;
    float turnSpeed = 8; // facing scale per second while turning round
    Event<const std::string&> OnClipEvent;

    Transform* Part(const std::string& name) const;
    Animator* animator() const { return animator_.get(); }
    // The head's own animator of a split character; null otherwise.
    Animator* headAnimator() const { return headAnimator_.get(); }
    // Faces left or right at once.
    void Face(bool left);
    bool facingLeft() const { return target_ < 0; }
    std::vector<SpriteRenderer*> Renderers() const;

    void LateUpdate() override;
    bool OnAnimationEvent(const std::string& function, const AnimationEventArgs& args) override;

private:
    friend struct CharacterKitAccess;
    std::map<std::string, Ref<Transform>, std::less<>> parts_;
    Ref<Animator> animator_, headAnimator_;
    float target_ = 1, lastX_ = 0;
    bool hasLastX_ = false;
};

// Part-built animal characters by recipe name, each with the same named clips:
//   Idle Walk Run WalkEnd LookUp Eat Eating Sad Happy Thinking, and the reactions Splashed Giggle
//   Surprised Shiver Wipe. Loops: Idle Walk Run Thinking. LookUp holds its last pose; the other
//   one-shot clips lead to `afterOneShot`.
namespace CharacterKit {

// Registers the kit's art and the recipes Bear Bunny Cat Frog Chick Pig (idempotent).
void RegisterDefaults();
// Adds or replaces a recipe; its name is the look's name.
void Register(const CharacterLook& look);
bool Has(const std::string& recipe);
std::vector<std::string> Names();
const std::vector<std::string>& ClipNames();
const std::vector<std::string>& Reactions();
bool IsLooping(const std::string& clip);

// Builds the character as children of `root` and puts a CharacterRig and an Animator on it. An unknown
// recipe logs an error and builds the first default one.
CharacterRig* BuildInto(GameObject& root, const std::string& recipe, const CharacterOptions& options = {});
// A new object named after the recipe under `parent`.
GameObject* Build(const std::string& recipe, Transform* parent = nullptr, const CharacterOptions& options = {});
// One of a recipe's clips (shared by every character of that recipe); null for an unknown clip.
ClipPtr Clip(const std::string& recipe, const std::string& clip);
// Lets go of the clips of recipes no character holds any more (they are keyed again when next asked
// for). Answers how many recipes let go.
int ReleaseUnusedClips();

} // namespace CharacterKit

} // namespace engine
