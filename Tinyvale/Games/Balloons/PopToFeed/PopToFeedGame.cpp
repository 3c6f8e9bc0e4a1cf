/*
 * Builds the pop-to-feed game from code: its art, the pond with its triggers, the frog, the sounds
 * and the bunch of balloons. RegisterPopToFeed registers BuildGame and BuildBunch as templates
 * under two names. BuildGame lays out the scene and gives the spawner the data from MakeData,
 * which carries the bunch template's name, so the spawner can later instantiate BuildBunch's
 * result at the spawn point. The frog goes to PopToFeedManager, through which its animations and
 * the game's sounds are played.
 */
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedGame.h"

#include <cmath>
#include <memory>

#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Balloons/PopToFeed/AttachmentScript.h"
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonInitializer.h"
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonSpawnner.h"
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedManager.h"
#include "Tinyvale/Games/Balloons/PopToFeed/WaveScript.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "engine/render/ArtSprite.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace PopToFeed {

namespace {

namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using StringType = MultiBalloonTapHandler::BalloonStringType;

// Frog and bunch share this layer, so their order numbers compare directly: the frog starts at 10,
// strings are at 30, balloons at 31 to 33 and the food at 36.
constexpr const char* kLayer = "Midground";
constexpr float kBalloonReach = 2.5f; // from the tie to a balloon's middle

// The emoji becomes part of a sprite name in MakeData, and the colour goes into the array beside
// it at the same index.
struct Food {
    const char* emoji;
    engine::Color colour;
};
const Food kFoods[] = {
    {"🍎", {1, 0.3f, 0.3f, 1}},   {"🍌", {1, 0.88f, 0.3f, 1}}, {"🍓", {1, 0.25f, 0.4f, 1}},
    {"🍉", {0.4f, 0.85f, 0.4f, 1}}, {"🍇", {0.6f, 0.4f, 0.9f, 1}}, {"🍪", {0.85f, 0.6f, 0.35f, 1}},
    {"🐛", {0.5f, 0.9f, 0.3f, 1}},  {"🍒", {0.95f, 0.2f, 0.3f, 1}},
};

// Recipe sizes are in units while the drawing uses a hundred steps to the unit, so the water of 4
// by 1 is painted as 400 by 100. A changed width or height needs its drawing changed too.
void RegisterArt() {
    engine::SpriteRecipe water;
    water.width = 4;
    water.height = 1;
    // The pivot is on the top edge, so AddPond can stretch the water downwards while its surface
    // stays at the pond's origin.
    water.pivotY = 1;
    water.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 400, 100, 0),
               Paint::Linear(0, 0, 0, 100, {{0.f, PaintColor::Hex(0x5EC8F5FF)}, {1.f, PaintColor::Hex(0x2C8FD6FF)}}));
    };
    engine::SpriteArt::Register("PopToFeed_Water", water);
    engine::SpriteRecipe wave;
    wave.width = 4;
    wave.height = 0.3f;
    wave.draw = [](ArtPainter& p) {
        ArtPath w;
        w.MoveTo(0, 18);
        // Eight crests of 50 fill the width of 400. Each curve begins and ends at height 18, so
        // neighbouring crests join without a step.
        for (int x = 0; x < 400; x += 50)
            w.CurveTo(static_cast<float>(x) + 12, 4, static_cast<float>(x) + 38, 4, static_cast<float>(x) + 50, 18);
        p.Stroke(w, PaintColor::Hex(0xFFFFFFCC), 6);
    };
    engine::SpriteArt::Register("PopToFeed_Wave", wave);
    engine::SpriteRecipe pad;
    pad.width = 3.2f;
    pad.height = 1;
    pad.draw = [](ArtPainter& p) {
        // With radii 150 and 40 around (160, 50) the leaf spans 10 to 310 and 10 to 90, which
        // leaves a margin of 10 for the outline.
        ArtPath leaf = ArtPath::Ellipse(160, 50, 150, 40);
        engine::ShapeStyle s;
        s.fill = Paint::RadialFocus(120, 35, 160, 50, 160, {{0.f, PaintColor::Hex(0x8FE36FFF)}, {1.f, PaintColor::Hex(0x3FA84AFF)}});
        s.outline = PaintColor::Hex(0x2F7F38FF);
        s.outlineWidth = 3;
        s.shadow = {0, 5, 8, PaintColor::Hex(0x00000033)};
        p.Draw(leaf, s);
        // The wedge is filled with the same blue as the top of the water's gradient, so it looks
        // like a slit in the leaf with water behind it.
        ArtPath notch;
        notch.MoveTo(160, 50).LineTo(300, 30).LineTo(305, 52).Close();
        p.Fill(notch, Paint::Solid(PaintColor::Hex(0x5EC8F5FF)));
        p.Fill(ArtPath::Circle(60, 45, 9), Paint::Solid(PaintColor::Hex(0xFF9AC8FF)));
        p.Fill(ArtPath::Circle(60, 45, 4), Paint::Solid(PaintColor::Hex(0xFFF27AFF)));
    };
    engine::SpriteArt::Register("PopToFeed_LilyPad", pad);
}

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const std::string& sprite, float height,
                                  engine::Vec3 at, float scale, const char* layer, int order) {
    return engine::AddArtSprite(parent, name, sprite, height, at, scale, layer, order);
}

// Builds one bunch around its tie at the root's origin. The red faces and the apple are only
// starting pictures, since MakeBunch chooses the looks and passes them to the initializer once the
// template has been instantiated.
void BuildBunch(engine::GameObject& root) {
    auto* init = root.AddComponent<MultiBalloonInitializer>();
    init->balloonMainMovement = engine::Ref<BalloonMainMovement>(root.AddComponent<BalloonMainMovement>());
    init->balloonEffectDirection = engine::Ref<BalloonEffectDirection>(root.AddComponent<BalloonEffectDirection>());
    init->popEffectTemplate = BalloonTemplates::kPopEffect;
    auto* holder = engine::GameObject::Create("Balloons", root.transform());
    init->BalloonsHolderParent = engine::Ref<engine::Transform>(holder->transform());
    // Angles turn counterclockwise, so positive ones lean left and must go with the left string
    // type. At 34 degrees a balloon 2.5 above the tie ends up near (-1.4, 2.07).
    const std::pair<StringType, float> fan[] = {
        {StringType::left, 34}, {StringType::left, 16}, {StringType::center, 0}, {StringType::right, -16}, {StringType::right, -34}};
    int k = 0;
    for (auto [type, angle] : fan) {
        auto* b = engine::GameObject::Create("Balloon_" + std::to_string(k), holder->transform());
        // The balloon object itself stays at the tie and only turns; its collider, string and
        // picture are set off along its own y axis and so swing out together.
        b->transform()->SetLocalEulerAngles({0, 0, angle});
        auto* tap = b->AddComponent<FeedBalloonTapHandler>();
        tap->balloonStringType = type;
        tap->multiBalloonInitialiser = engine::Ref<MultiBalloonInitializer>(init);
        auto* c = b->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.78f);
        c->SetOffset({0, kBalloonReach});
        // Position and length both come from kBalloonReach - 0.55, here 1.95, so the string keeps
        // fitting when the reach is changed.
        auto* string = AddSprite(b->transform(), "String", BalloonArt::kStringSprite, 1, {0, kBalloonReach - 0.55f, 0}, 1, kLayer, 30);
        string->transform()->SetLocalScale({1, kBalloonReach - 0.55f, 1});
        string->color = {1, 1, 1, 0.9f};
        // Balloons further out sit behind the inner ones.
        int order = 31 + (2 - std::abs(k - 2));
        // Over the five balloons the order runs 31, 32, 33, 32, 31, which keeps them in front of
        // the strings and behind the food.
        auto* visual = AddSprite(b->transform(), "Visual", BalloonArt::FaceSpriteName("Red", 1), 1.1f, {0, kBalloonReach, 0},
                                 1.35f, kLayer, order);
        init->multiBalloonsData.push_back({engine::Ref<engine::Transform>(b->transform()), engine::Ref<engine::SpriteRenderer>(visual)});
        ++k;
    }
    auto* food = engine::GameObject::Create("Food", root.transform());
    food->transform()->SetLocalPosition({0, -0.5f, 0});
    auto* foodArt = AddSprite(food->transform(), "Picture", "emoji:🍎", 0.9f, {0, 0, 0}, 1, kLayer, 36);
    auto* attachment = food->AddComponent<AttachmentScript>();
    attachment->visualSR = engine::Ref<engine::SpriteRenderer>(foodArt);
    attachment->eatEffectTemplate = BalloonTemplates::kPopEffect;
    attachment->playAnimationAtDetector = true;
    auto* fc = food->AddComponent<engine::CircleCollider2D>();
    fc->SetRadius(0.4f);
    // As a trigger the food reports what it overlaps without being pushed aside by it.
    fc->SetIsTrigger(true);
    init->attachmentObject = engine::Ref<engine::GameObject>(food);
    init->randomAttachmentSR = engine::Ref<engine::SpriteRenderer>(foodArt);
}

// The strips share one controller. The weak pointer does not keep it alive, so once its last owner
// is gone lock() gives null and the next call builds a fresh one.
std::shared_ptr<engine::AnimatorController> WaveController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("WaveIdle", engine::MakeBounceClip("WaveIdle", 2.4f, 0.04f, 0, true));
    // At exit time 1, when the clip has run through once, the strip falls back to WaveIdle by
    // itself. The state names must match the strings AddPond gives to WaveScript.
    c->AddState("Wave", engine::MakeBounceClip("Wave", 0.7f, 0.22f, 0, false)).AddTransition("WaveIdle").ExitTime(1);
    cached = c;
    return c;
}

// Everything hangs under one object at kWaterTop, so a local y of 0 is the water's surface for all
// the parts below.
void AddPond(engine::GameObject& root) {
    auto* pond = engine::GameObject::Create("Pond", root.transform());
    pond->transform()->SetLocalPosition({0, kWaterTop, 0});
    auto* water = AddSprite(pond->transform(), "Water", "PopToFeed_Water", 1, {0, 0, 0}, 1, "Background", 4);
    // The sprite of 4 by 1 becomes 32 wide and 2.8 deep, reaching from -3.1 down to -5.9.
    water->transform()->SetLocalScale({8, 2.8f, 1});
    auto* waves = engine::GameObject::Create("Waves", pond->transform());
    waves->AddComponent<WaveAnimHandler>();
    // The strips lie at -0.35, -1.1 and -1.85, and their art shifts by 0, 0.7 and 1.4 so that the
    // crests do not line up. Their child order is the order in which they ripple.
    for (int i = 0; i < 3; ++i) {
        auto* strip = engine::GameObject::Create("Wave_" + std::to_string(i), waves->transform());
        strip->transform()->SetLocalPosition({0, -0.35f - 0.75f * static_cast<float>(i), 0});
        auto* art = AddSprite(strip->transform(), "Art", "PopToFeed_Wave", 0.3f, {0.7f * static_cast<float>(i), 0, 0}, 1, "Background", 5 + i);
        art->transform()->SetLocalScale({6, 1, 1});
        auto* anim = strip->AddComponent<engine::Animator>();
        anim->SetController(WaveController());
        // WaveAnimHandler looks only at its direct children, so the script must sit on the strip
        // and not on the art below it.
        auto* w = strip->AddComponent<WaveScript>();
        w->myAnimator = engine::Ref<engine::Animator>(anim);
        w->idleAnimConstant = "WaveIdle";
        w->waveAnimConstant = "Wave";
    }
    // The water takes the food that misses; just above it, the misses pass the detectors beside the frog.
    auto* destroyer = engine::GameObject::Create("Water Trigger", pond->transform());
    destroyer->tag = "Destroyer";
    auto* db = destroyer->AddComponent<engine::BoxCollider2D>();
    // Three high and centred at -1.9, the box spans -3.4 to -0.4, so food sinks a little below the
    // surface before it touches the trigger.
    db->SetSize({60, 3});
    db->SetOffset({0, -1.9f});
    db->SetIsTrigger(true);
    for (float side : {-1.f, 1.f}) {
        auto* det = engine::GameObject::Create("Detector", pond->transform());
        det->tag = "Detector";
        // Each box is 30 wide around 16.2, so it covers 1.2 to 31.2 on its side and leaves a gap
        // of 2.4 for the frog. It spans 0.3 to 0.7 in height, so falling food passes it before the
        // water.
        det->transform()->SetLocalPosition({side * 16.2f, 0.5f, 0});
        auto* b = det->AddComponent<engine::BoxCollider2D>();
        b->SetSize({30, 0.4f});
        b->SetIsTrigger(true);
    }
    AddSprite(pond->transform(), "Lily Pad", "PopToFeed_LilyPad", 1, {0, -0.15f, 0}, 1.1f, "Background", 9);
}

CharacterScript* AddFrog(engine::GameObject& root) {
    auto* frog = engine::GameObject::Create("Frog", root.transform());
    frog->transform()->SetLocalPosition({0, kWaterTop - 0.05f, 0});
    engine::CharacterOptions options;
    options.height = kFrogHeight;
    options.sortingLayer = kLayer;
    options.sortingOrder = 10;
    engine::CharacterRig* rig = engine::CharacterKit::BuildInto(*frog, "Frog", options);
    auto* hit = engine::GameObject::Create("Mouth Trigger", frog->transform());
    hit->tag = "Player";
    auto* box = hit->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.9f, 1.4f}); // local units of the kit: the head
    box->SetOffset({0, 2.2f});
    box->SetIsTrigger(true);
    auto* script = frog->AddComponent<CharacterScript>();
    // The rig supplies the animator and the mouth, while the strings below name the states to play
    // and must match those of the rig's animator.
    script->animator = engine::Ref<engine::Animator>(rig->animator());
    script->characterMouthPos = engine::Ref<engine::Transform>(rig->Part("Mouth"));
    script->frogIdleAnimConstant = "Idle";
    script->frogLookUpAnimConstant = "LookUp";
    script->frogEatAnimConstant = "Eat";
    script->frogSadAnimConstant = "Sad";
    return script;
}

// Fills the data the spawner draws from. Sprites and colours are pushed in pairs because MakeBunch
// uses one index for both, and canBalloonsMove keeps its default of false, so these bunches sway
// but get no movement data.
std::shared_ptr<MultiBalloonDataSO> MakeData() {
    auto data = std::make_shared<MultiBalloonDataSO>();
    data->multiBalloonTemplate = kBunchTemplate;
    // The colour is repeated for each face to keep the arrays level: face f of colour number i
    // lands at i * kFaceCount + f in both.
    for (const auto& c : BalloonArt::kColours)
        for (int face = 0; face < BalloonArt::kFaceCount; ++face) {
            data->balloonsSpriteArray.push_back(engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, face), 110, 100));
            data->popEffectColorArray.push_back({c.r, c.g, c.b, 1});
        }
    for (const auto& f : kFoods) {
        data->randomAttachmentSpriteArray.push_back(engine::SpriteCache::Get(std::string("emoji:") + f.emoji, 90, 100));
        data->randomAttachmentColorArray.push_back(f.colour);
    }
    data->balloonPopAudio = engine::SoundSynth::Get("pop_balloon");
    data->balloonPopEffectScale = 0.9f;
    // The bunch sways over the pond, so the moment of the last pop decides where the food falls.
    data->isShowBalloonEffect = true;
    data->canShowEffect = true;
    data->balloonEffectType = BalloonDataSO::BalloonEffectType::Horizontal;
    data->balloonEffectAmplitude = 1.3f; // within reach of the frog most of the time
    data->balloonEffectSpeed = 0.7f;
    return data;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    Parts::AddPlayground(root, kWaterTop + 0.3f);
    AddPond(root);
    CharacterScript* frog = AddFrog(root);
    auto* points = engine::GameObject::Create("Spawn Points", root.transform());
    // The only spawn point. The middle balloon hangs 2.5 above it at 3.9 and the food 0.5 below it
    // at 0.9.
    engine::GameObject::Create("SpawnPoint_0", points->transform())->transform()->SetLocalPosition({0, 1.4f, 0});
    Parts::AddTapHint(root, 6);

    auto* manager = root.AddComponent<PopToFeedManager>();
    manager->characterScript = engine::Ref<CharacterScript>(frog);
    manager->wrongAudioArray = {engine::SoundSynth::Get("wrong")};
    manager->dropInWaterAudioArray = {engine::SoundSynth::Get("plop")};
    auto yum = engine::VoiceOvers::Say("Yum!");
    manager->eatingAudioArray = {engine::SoundSynth::Get("gulp")};
    // The voice joins the list only when it has sound, because one clip is drawn at random and an
    // empty one would make some bites silent.
    if (yum && !yum->Empty()) manager->eatingAudioArray.push_back(yum);
    auto* spawner = root.AddComponent<MultiBalloonSpawnner>();
    // The fields are filled after AddComponent. That works because Awake only sets the instance,
    // and the spawner first reads them in Opening.
    spawner->spawnTransformParent = engine::Ref<engine::Transform>(points->transform());
    spawner->multiBalloonDataSO = MakeData();
}

} // namespace

// Must run before either template is instantiated, since the builders look up the sprites, effects
// and character registered here by name.
void RegisterPopToFeed() {
    BalloonTemplates::RegisterBalloonTemplates();
    Parts::RegisterWaterBalloonParts();
    engine::CharacterKit::RegisterDefaults();
    RegisterArt();
    // MakeData stores the same constant in multiBalloonTemplate, which is how the spawner reaches
    // BuildBunch.
    engine::Templates::Register(kBunchTemplate, BuildBunch);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PopToFeed
