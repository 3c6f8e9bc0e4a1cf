/*
 * Builds the scene and the pictures of the join-the-dots game as named templates. Registration
 * adds one template per dot picture and one for the whole game; the game's manager receives the
 * picture names and instantiates them one by one under a shared parent. A picture is assembled as
 * two parallel lists, dots and lines, plus a hidden final balloon, and the play code relies on
 * their matching indexes. The shared burst, feedback and balloon art is registered first because
 * the builders refer to it by name.
 */
#include "Tinyvale/Games/Floatsy2/DotConnect/JoinTheDotsGame.h"

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/Floatsy2/DotConnect/JoinTheDots.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "engine/assets/DotPictures.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::Floatsy2::DotConnect {

namespace {

using namespace Scripts;
using PoppingGames::Common::AddArt;

constexpr float kDotScale = 1.0f;
constexpr float kPictureScale = 1.25f; // the art library's pictures are drawn about 7 units wide
// Sets the final balloon's proportions: the emoji, the string's position, the rope end and the tap
// radius are derived from it.
constexpr float kFinalHeight = 3.4f;

std::shared_ptr<engine::Sprite> BalloonSprite(const std::string& colour, int face) {
    // The face sprites are kBodyHeight units tall at this density.
    return engine::SpriteCache::Get(BalloonArt::FaceSpriteName(colour, face), 160, 160 / BalloonArt::kBodyHeight);
}

// Adds one dot at `at`, in picture coordinates. Dots are popped in the order of these calls; the
// number is just the label. The number draws at 11 over the body at 10, and lines at 5 pass
// beneath both.
void AddDot(engine::GameObject& picture, JoinTheDotsObject* dots, engine::Vec2 at, int number) {
    auto* dot = engine::GameObject::Create("Dot " + std::to_string(number), picture.transform());
    dot->transform()->SetLocalPosition({at.x, at.y, 0});
    dot->transform()->SetLocalScale({kDotScale, kDotScale, 1});
    auto* body = dot->AddComponent<engine::SpriteRenderer>();
    // Shows until a style with its own sprite replaces it in DotBalloonHandler::Initialize.
    body->sprite = BalloonSprite("Red", 0);
    body->sortingOrder = 10;
    auto* label = engine::GameObject::Create("Number", dot->transform());
    AddArt(label, "text:" + std::to_string(number), 0.6f, 11);
    // A radius of 0.55 body heights makes the tap area 1.1 body heights across, slightly beyond
    // the drawn balloon. The handler finds this collider itself when the picture starts.
    dot->AddComponent<engine::CircleCollider2D>()->SetRadius(BalloonArt::kBodyHeight * 0.55f);
    auto* handler = dot->AddComponent<DotBalloonHandler>();
    handler->balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(body);
    handler->popEffectTemplate = PoppingGames::Common::kBurst;
    // Pop multiplies the factor by the dot's local scale, and the division cancels that. The burst
    // comes out at 2.4 whether kDotScale is 1 (factor 2.4) or 2 (factor 1.2).
    handler->popEffectScaleFactor = 3.f / kDotScale * 0.8f;
    handler->popEffectAudios = {engine::SoundSynth::Get("pop_balloon")};
    dots->dotBalloons.emplace_back(handler);
}

void AddLine(engine::GameObject& picture, JoinTheDotsObject* dots, engine::Vec2 from, engine::Vec2 to, int number) {
    auto* go = engine::GameObject::Create("Line " + std::to_string(number), picture.transform());
    auto* line = go->AddComponent<engine::LineRenderer>();
    // Local space makes the line follow its picture as it grows and slides. The line object stays
    // at the picture's origin, so the dots' coordinates can be used unchanged.
    line->useWorldSpace = false;
    line->SetPositions({{from.x, from.y, 0}, {to.x, to.y, 0}});
    line->startWidth = line->endWidth = 0.18f;
    line->startColor = line->endColor = {0.25f, 0.3f, 0.6f, 1};
    line->numCapVertices = 6;
    line->sortingOrder = 5;
    dots->lines.emplace_back(go);
}

// Builds the big balloon that ends a picture: string at order 19, body at 20, emoji at 21. It is
// fully set up while hidden, and JoinTheDotsObject activates it after the last dot.
void AddFinalBalloon(engine::GameObject& picture, JoinTheDotsObject* dots, const std::string& emoji) {
    auto* fb = engine::GameObject::Create("Final Balloon", picture.transform());
    AddArt(engine::GameObject::Create("Body", fb->transform()), BalloonArt::FaceSpriteName("Pink", 0), kFinalHeight, 20);
    auto* picture1 = engine::GameObject::Create("Picture", fb->transform());
    picture1->transform()->SetLocalPosition({0, 0.15f, 0});
    AddArt(picture1, "emoji:" + emoji, kFinalHeight * 0.5f, 21);
    auto* string = engine::GameObject::Create("String", fb->transform());
    string->transform()->SetLocalPosition({0, -kFinalHeight * 0.48f, 0});
    AddArt(string, BalloonArt::kStringSprite, 2.2f, 19);
    auto* ropeEnd = engine::GameObject::Create("Rope End", fb->transform());
    // With a height of 3.4 the string is attached at about -1.63, and the rope end sits 2.1 lower,
    // at about -3.73. It trails the balloon, so the body has passed the sky edge by the time the
    // rope end touches it.
    ropeEnd->transform()->SetLocalPosition({0, -kFinalHeight * 0.48f - 2.1f, 0});
    auto* box = ropeEnd->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.3f, 0.3f});
    box->SetIsTrigger(true);
    // The sky edge has a collider but no body, so the rope end carries the one needed for the
    // contact to be reported. Kinematic keeps gravity from pulling it off the balloon.
    ropeEnd->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ropeEnd->AddComponent<RopeEndConnectTheDots>()->balloon = engine::Ref<engine::GameObject>(fb);
    fb->AddComponent<engine::CircleCollider2D>()->SetRadius(kFinalHeight * 0.4f);
    auto* rise = fb->AddComponent<BalloonMainMovement>();
    rise->balloonMoveDirection = BalloonDataSO::BalloonMoveDirection::Top;
    rise->SetBalloonSpeed(0.55f);
    // The balloon rises once it is active, so the player has a limited time to pop it before the
    // rope end triggers the step instead.
    rise->canMove = true;
    auto* handler = fb->AddComponent<FinalBalloonHandler>();
    handler->_popEffectColor = {1, 0.55f, 0.8f, 1};
    handler->popEffectTemplate = PoppingGames::Common::kBurst;
    handler->popEffectScaleFactor = 2.5f;
    handler->popEffectAudios = {engine::SoundSynth::Get("pop_balloon"), engine::SoundSynth::Get("tada")};
    fb->SetActive(false);
    dots->finalBalloon = engine::Ref<engine::GameObject>(fb);
}

// Registration and the manager's list both take their names from here, which keeps them equal.
std::string PictureTemplate(const std::string& name) { return "JoinTheDots_" + name; }

engine::ui::Button* ArrowButton(engine::Transform* canvas, const char* name, engine::Vec2 anchor, engine::Vec2 pos, const char* arrow) {
    auto* node = Common::UiNode(name, canvas, anchor, pos, {130, 130});
    auto* face = node->gameObject()->AddComponent<engine::ui::Image>();
    face->SetSprite("Button_Round_Orange");
    auto* button = node->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = engine::Ref<engine::ui::Graphic>(face);
    auto* icon = Common::UiNode("Arrow", node, {0.5f, 0.5f}, {0, 0}, {70, 70})->gameObject()->AddComponent<engine::ui::Image>();
    icon->SetSprite(std::string("emoji:") + arrow);
    // The icon lies over the button face; ignoring it in hit tests lets the press reach the
    // button.
    icon->raycastTarget = false;
    return button;
}

// Assembles the scene under `root`: camera and sky, the trigger edge above, the parent for
// pictures, the hint, the canvas with its arrows, and last the manager that ties them together.
void BuildGame(engine::GameObject& root) {
    Common::EnsureGameCamera(root, {0.8f, 0.92f, 1.f, 1});
    PoppingGames::Common::AddSky(root.transform(), {0.6f, 0.84f, 1.f, 1}, {0.95f, 0.98f, 1.f, 1}, true);
    auto* sky = engine::GameObject::Create("Sky Edge", root.transform());
    sky->tag = RopeEndConnectTheDots::kSkyTag;
    // The box is 1 high around y 6.36, so its lower side is at 5.86. In a picture scaled by 1.25
    // and set 0.3 lower, the rope end starts near -4.97 with a half height of about 0.19, so the
    // balloon climbs roughly 10.6 units before they touch.
    sky->transform()->SetLocalPosition({0, 5.76f + 0.6f, 0});
    sky->AddComponent<engine::BoxCollider2D>()->SetSize({60, 1});
    auto* pictures = engine::GameObject::Create("Pictures", root.transform());
    pictures->transform()->SetLocalPosition({0, -0.3f, 0});
    // The scale is on the parent, so dots, lines and the final balloon grow together and picture
    // coordinates stay as they are in the library.
    pictures->transform()->SetLocalScale({kPictureScale, kPictureScale, 1});

    Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root, 6);
    if (auto* hint = root.GetComponentInChildren<Common::Scripts::TutorialPrefsHandler>(true))
        hint->_tapTutorialTemplate = PoppingGames::Common::kHandHint;
    root.AddComponent<Common::Scripts::VictoryAnimationHandler>()->starTemplate = RyxBase::Samples::kVictoryStar;

    auto* canvas = Common::MakeGameCanvas(root, "Join The Dots Canvas");
    // The offsets are measured from the anchors at the left and right screen edges, so the
    // mirrored 110 and -110 keep both arrows equally far inside at different screen widths.
    auto* previous = ArrowButton(canvas->transform(), "Previous", {0, 0.5f}, {110, -40}, "⬅️");
    auto* next = ArrowButton(canvas->transform(), "Next", {1, 0.5f}, {-110, -40}, "➡️");

    auto* manager = root.AddComponent<JoinTheDotsManager>();
    manager->_objectTemplates = PictureTemplates();
    // One style per balloon colour, pairing the face sprite with a burst of the same colour. The
    // manager sizes its random generator from this list when it starts, so the list has to be
    // complete by then.
    for (const auto& c : BalloonArt::kColours) manager->dotBalloonsData.push_back({BalloonSprite(c.name, 0), {c.r, c.g, c.b, 1}});
    manager->gameParent = engine::Ref<engine::Transform>(pictures->transform());
    manager->previousButton = engine::Ref<engine::ui::Button>(previous);
    manager->nextButton = engine::Ref<engine::ui::Button>(next);
    // No width is added, so the slide distance is slideStartOffset alone.
    manager->_width = 0;
}

} // namespace

void BuildDotPicture(engine::GameObject& root, const std::vector<engine::Vec2>& points, bool closed, const std::string& emoji) {
    auto* dots = root.AddComponent<JoinTheDotsObject>();
    const int n = static_cast<int>(points.size());
    for (int k = 0; k < n; ++k) AddDot(root, dots, points[k], k + 1);
    for (int k = 0; k < n; ++k) {
        if (k + 1 < n) AddLine(root, dots, points[k], points[k + 1], k + 1);
        else if (closed && n > 1) AddLine(root, dots, points[k], points[0], k + 1);
        else dots->lines.emplace_back(engine::GameObject::Create("Line " + std::to_string(k + 1), root.transform()));
    }
    AddFinalBalloon(root, dots, emoji);
}

// The order of the library is the order of play, as the manager steps through this list by index.
std::vector<std::string> PictureTemplates() {
    std::vector<std::string> names;
    for (const auto& p : engine::DotPictures()) names.push_back(PictureTemplate(p.name));
    return names;
}

void RegisterJoinTheDots() {
    PoppingGames::Common::RegisterPoppingTemplates();
    RyxBase::Samples::RegisterFeedbackTemplates();
    BalloonArt::RegisterBalloonArt();
    // The builder keeps a reference to the picture's data and runs later, at instantiation. The
    // collection returned by DotPictures therefore has to outlive the registered templates and
    // must not move its elements.
    for (const auto& p : engine::DotPictures())
        engine::Templates::Register(PictureTemplate(p.name), [&p](engine::GameObject& root) { BuildDotPicture(root, p.points, p.closed, p.emoji); });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace Tinyvale::Games::Floatsy2::DotConnect
