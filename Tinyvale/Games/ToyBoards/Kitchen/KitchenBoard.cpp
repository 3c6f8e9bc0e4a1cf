/*
 * Assembles the kitchen board from nested game objects carrying pictures, colliders, drop targets,
 * clips and sounds. BuildKitchenToyBoard registers the art, makes the frame, then runs a table of
 * builder functions and shrinks what each one made. A builder here puts a handler component on its
 * toy and stores references to the parts in it; the handler runs the play afterwards. Touches and
 * drops reach it through callbacks that hold an engine::Ref and test it first. Drag tags pair
 * carried things with drop targets and clips find parts by child name, so those strings must
 * agree.
 */
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenBoard.h"

#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyParts.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenCooking.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenFixtures.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "Tinyvale/Games/ToyBoards/Widgets/GardenWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace ToyBoards::Kitchen {

using BusyBoard::Common::Scripts::AddToy;
using engine::KeyframeClip;
using engine::Vec2;
using namespace ToyBoards::Parts;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
namespace BoardArt = BusyBoard::Common::Scripts::BoardArt;

namespace {

// Used both to register the template and to fill the handler's FoodTemplate, so the two names
// cannot drift apart.
constexpr const char* kFoodTemplate = "ToyBoards_BarbecueFood";

// Deduces T from the pointer, so a part can be stored in a handler field without spelling out its
// type.
template <class T> engine::Ref<T> R(T* p) { return engine::Ref<T>(p); }
std::shared_ptr<engine::Sprite> Pic(const std::string& name, float height) { return BoardArt::Sprite(name, height); }

// A food the child carries to be cooked: its raw picture over its cooked one (its first child).
engine::GameObject* CookableFood(engine::GameObject* go, const std::string& raw, const std::string& cooked, float size,
                                 const std::string& tag, int order) {
    // Reuses a renderer the object already has, because the function is handed both fresh children
    // and a template root.
    auto* r = go->GetComponent<engine::SpriteRenderer>();
    if (!r) r = go->AddComponent<engine::SpriteRenderer>();
    // An empty name leaves the sprite unset. The template relies on this, since its pictures are
    // not known when it is built.
    if (!raw.empty()) r->sprite = Pic(raw, size);
    r->sortingOrder = order;
    auto* c = Child("Cooked", go->transform())->AddComponent<engine::SpriteRenderer>();
    if (!cooked.empty()) c->sprite = Pic(cooked, size);
    // One order lower hides the cooked picture behind the raw one. With order 8 the raw food draws
    // at 8 and the cooked at 7, so both still lie above a pan drawn at 3.
    c->sortingOrder = order - 1;
    // The touch box is a tenth smaller than the picture: a food of size 1.3 gets a box of 1.17 by
    // 1.17.
    Box(go, {size * 0.9f, size * 0.9f});
    auto* d = Carriable(go, tag);
    d->setSortingOrder = false; // the raw and cooked pictures keep their own orders
    return go;
}

// Fills the barbecue's food template with no pictures; the handler is given the raw and roasted
// sprites as separate lists. The tag "Grill" has to equal the one on GrillTop, or the food would
// find no place to land.
void BuildFood(engine::GameObject& root) { CookableFood(&root, "", "", 1.3f, "Grill", 5); }

} // namespace

void AddBarbecue(const BoardFrame& frame, int compartment, Vec2 at) {
    // The template registry outlives a single call, so building the board again must not register
    // the same name twice.
    if (!engine::Templates::Has(kFoodTemplate)) engine::Templates::Register(kFoodTemplate, BuildFood);
    auto* toy = AddToy(frame, "Barbecue", compartment, at);
    Picture("Grill", toy->transform(), "Kitchen_Grill", {0, 0.6f}, 3.0f, 3);
    // The drop area is its own child rather than part of the grill picture, so its box can cover
    // just the cooking surface.
    auto* top = Child("GrillTop", toy->transform(), {0, 1.2f});
    Box(top, {3.4f, 1.4f});
    DropTarget(top, "Grill");
    auto* c = toy->AddComponent<BarbecueHandler>();
    c->BarbecueContaner = R(top);
    c->BarbecuePoint_1 = R(Child("BarbecuePoint_1", toy->transform(), {-0.8f, 1.3f}));
    c->BarbecuePoint_2 = R(Child("BarbecuePoint_2", toy->transform(), {0.8f, 1.3f}));
    for (int i = 0; i < 2; ++i) {
        // The first pass gives the left plate at x -3.4 and the second the right one at 3.4. The
        // food point is p itself, and the plate picture sits 0.3 below it so that food rests on
        // the plate.
        Vec2 p{i ? 3.4f : -3.4f, -2.8f};
        Picture("Plate" + std::to_string(i + 1), toy->transform(), "Kitchen_Plate", p + Vec2{0, -0.3f}, 0.9f, 2);
        (i ? c->PlatePoint_2 : c->PlatePoint_1) = R(Child("PlatePoint_" + std::to_string(i + 1), toy->transform(), p));
    }
    c->FoodTemplate = kFoodTemplate;
    // Both lists are filled in the same pass, so one index gives a food's raw and roasted picture.
    // The roasted name is the raw one plus "Roasted", as in Kitchen_Corn and Kitchen_CornRoasted;
    // a new food needs art under both names.
    for (const char* food : {"Kitchen_kabab", "Kitchen_Corn", "Kitchen_Drumstick"}) {
        c->FoodSprites.push_back(Pic(food, 1.3f));
        c->RoastedFoodSprites.push_back(Pic(std::string(food) + "Roasted", 1.3f));
    }
    frame.sounds->Add(c, c->Fry, "sizzle");
}

void AddVegGrill(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "VegGrill", compartment, at);
    Picture("Griddle", toy->transform(), "Kitchen_Griddle", {}, 1.9f, 3);
    auto* top = Child("GrillTop", toy->transform(), {0, 0.2f});
    Box(top, {4.6f, 1.6f});
    DropTarget(top, "Veg");
    auto* c = toy->AddComponent<VegGrillHandler>();
    c->CurrectDraggedContainer = R(top);
    const char* vegetables[] = {"\xF0\x9F\x8D\x85", "\xF0\x9F\x8D\x86", "\xF0\x9F\xA5\x95"};
    // Makes two pictures for each vegetable: one waiting on the griddle at x -1.5, 0 or 1.5, and
    // one to carry, below it at -1.7, 0 or 1.7. ObjectList and DragObjectList grow together, so
    // equal indexes mean the same vegetable.
    for (int i = 0; i < 3; ++i) {
        auto* place = Picture("Place" + std::to_string(i + 1), toy->transform(), Art::EmojiSprite(vegetables[i], 1.2f),
                              {-1.5f + 1.5f * i, 0.3f}, 1.2f, 6);
        // Only the renderer is switched off. The object stays active, and enabling the renderer is
        // enough to make the vegetable appear on the griddle.
        place->SetEnabled(false);
        c->ObjectList.push_back(R(place->gameObject()));
        auto* veg = Picture("Veg" + std::to_string(i + 1), toy->transform(), Art::EmojiSprite(vegetables[i], 1.2f),
                            {-1.7f + 1.7f * i, -2.6f}, 1.2f, 8);
        veg->gameObject()->AddComponent<VegControl>();
        Box(veg->gameObject(), {1.1f, 1.1f});
        engine::Ref<VegGrillHandler> grill(c);
        // The lambda captures a Ref instead of the raw pointer, so a drop reported after the
        // handler is gone does nothing.
        WhenTaken(Carriable(veg->gameObject(), "Veg"), [grill](engine::GameObject* v) { if (grill) grill->OnCurrectDrag(v); });
        c->DragObjectList.push_back(R(veg->gameObject()));
    }
    frame.sounds->Add(c, c->VegGrillDrop, "sizzle");
}

void AddFryingPan(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "FryingPan", compartment, at);
    Picture("Pan", toy->transform(), "Kitchen_Pan", {0.6f, 0.6f}, 3.0f, 3);
    // Shifted left and up from the centre of the pan picture, so the round drop area lies over the
    // bowl of the pan and leaves the handle out.
    auto* inside = Child("PanInside", toy->transform(), {-0.25f, 1.1f});
    Round(inside, 1.3f);
    DropTarget(inside, "Pan");
    auto* c = toy->AddComponent<FryingHandler>();
    frame.sounds->Add(c, c->Drop, "plop");
    frame.sounds->Add(c, c->Frying, "sizzle");
    const std::pair<const char*, const char*> foods[] = {
        {"Kitchen_Dumpling", "Kitchen_DumplingFried"}, {"Kitchen_HotDog", "Kitchen_HotDogFried"}, {"Kitchen_Shrimp", "Kitchen_ShrimpFried"}};
    for (int i = 0; i < 3; ++i) {
        auto* food = Child("Food" + std::to_string(i + 1), toy->transform(), {-2.0f + 1.8f * i, -2.6f});
        // Must run before the WhenTaken call below, because it is what gives the food the
        // Draggable that is looked up there.
        CookableFood(food, foods[i].first, foods[i].second, 1.2f, "Pan", 8);
        auto* fry = food->AddComponent<FryAnimation>();
        engine::Ref<FryingHandler> pan(c);
        engine::Ref<FryAnimation> f(fry);
        // A food that lands starts its own motion first and then reports to the pan. The two
        // references are tested separately, so losing one of them does not silence the other.
        WhenTaken(food->GetComponent<Draggable>(), [pan, f](engine::GameObject* o) {
            if (f) {
                f->MoveFryUpDown();
                f->RotateFry();
            }
            if (pan) pan->OnCurrectDrop(o);
        });
    }
}

void AddGrater(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Grater", compartment, at);
    Picture("Art", toy->transform(), "Kitchen_Grater", {}, 2.9f, 5);
    auto* shreds = Picture("Shreds", toy->transform(), "Kitchen_Shreds", {0, -1.8f}, 0.8f, 6);
    // Hidden by zero scale in x and y, which is also the first key of the clip, so starting the
    // clip causes no jump.
    shreds->transform()->SetLocalScale({0, 0, 1});
    Box(toy, {1.5f, 2.6f}, {}, true);
    // The grater shakes by 4 degrees for 0.4 seconds while the shreds swell to 1.1, settle at 1
    // and shrink back to 0 at 0.8. Ending at the starting pose lets the clip be played again at
    // once. The path "Art" means the toy's direct child, so the cheese's own "Art" is not touched.
    auto grate = KeyframeClip("Grate", 0.8f)
                     .Rotate("Art", {{0, 0}, {0.1f, 4}, {0.2f, -4}, {0.3f, 4}, {0.4f, 0}})
                     .Scale("Shreds", {{0, 0}, {0.3f, 1.1f}, {0.6f, 1}, {0.8f, 0}})
                     .Build();
    auto* c = toy->AddComponent<CheezHandler>();
    c->_animator = R(Animate(toy, {grate}));
    c->cheesAnim = grate;
    frame.sounds->Add(c, c->CheeseGraterSound, "grater");
    // The cheese is moved as a whole through cheeseCube, while its picture is a child of it.
    // Collider and picture therefore travel together.
    auto* cheese = Child("cheeseCube", toy->transform(), {2.2f, 0.2f});
    Picture("Art", cheese->transform(), Art::EmojiSprite("\xF0\x9F\xA7\x80", 1.5f), {}, 1.5f, 9);
    Box(cheese, {1.3f, 1.2f});
    Kinematic(cheese);
    cheese->AddComponent<ToyBoards::DragAndReturn>();
}

void AddJuicer(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Juicer", compartment, at);
    Picture("Machine", toy->transform(), "Kitchen_Juicer", {0, 0.3f}, 3.4f, 5);
    // Fruit is dropped on this area at the top of the machine. The same object is handed over as
    // ContainerPoint, so the handler knows where the fruit goes in.
    auto* intake = Child("Intake", toy->transform(), {0, 1.6f});
    Box(intake, {2.4f, 1.0f});
    DropTarget(intake, "Juice");
    auto* c = toy->AddComponent<JuiceController>();
    c->ContainerPoint = R(intake);
    engine::SpriteRenderer* juices[3];
    for (int i = 0; i < 3; ++i) {
        // Glasses stand at x 2.6, 4.5 and 6.4. Their names, Glass1 to Glass3, are part of the
        // paths in the clip below, so renaming them would leave the drinks unfilled.
        Vec2 g{2.6f + 1.9f * i, -2.3f};
        auto* glass = Child("Glass" + std::to_string(i + 1), toy->transform(), g);
        auto* drink = Picture("Juice", glass->transform(), "Kitchen_JuiceFill", {0, -1.05f}, 1.0f, 4);
        // A thin layer, equal to the first key of the filling clip. The drink draws at order 4,
        // behind the glass at 5.
        drink->transform()->SetLocalScale({1.2f, 0.1f, 1});
        juices[i] = drink;
        Picture("Art", glass->transform(), "Kitchen_Glass", {}, 2.6f, 5);
    }
    c->Juice = R(juices[0]);
    c->Juice2 = R(juices[1]);
    c->Juice3 = R(juices[2]);
    // The glasses fill one after another, reaching full height at 1.0, 1.3 and 1.6 seconds, and
    // hold it until 2.0. Only the y scale changes; x stays at 1.2 to fit the glass. The clip ends
    // with the glasses full, so emptying them is not part of it.
    auto on = KeyframeClip("JuicerOn", 2.0f)
                  .Rotate("Machine", {{0, 0}, {0.1f, 3}, {0.2f, -3}, {0.3f, 3}, {0.4f, -3}, {0.5f, 3}, {0.6f, -3}, {0.7f, 0}})
                  .ScaleXY("Glass1/Juice", {{0, {1.2f, 0.1f}}, {1.0f, {1.2f, 1.8f}}, {2.0f, {1.2f, 1.8f}}})
                  .ScaleXY("Glass2/Juice", {{0, {1.2f, 0.1f}}, {1.3f, {1.2f, 1.8f}}, {2.0f, {1.2f, 1.8f}}})
                  .ScaleXY("Glass3/Juice", {{0, {1.2f, 0.1f}}, {1.6f, {1.2f, 1.8f}}, {2.0f, {1.2f, 1.8f}}})
                  .Build();
    c->_animator = R(Animate(toy, {on}));
    c->startJuiceMachinceAnim = on;
    frame.sounds->Add(c, c->_JuicerMacineSound, "juicer");
    const Vec2 spots[] = {{-3.6f, 2.2f}, {-3.6f, 0.4f}, {-3.6f, -1.4f}, {-1.8f, -2.5f}};
    int n = 0;
    // The four pieces start out with the same Apple picture. FruitsSpriteList, filled below, gives
    // the handler the whole choice of fruit pictures.
    for (Vec2 s : spots) {
        auto* piece = Picture("Piece" + std::to_string(++n), toy->transform(), "Apple", s, 1.0f, 8);
        Box(piece->gameObject(), {0.9f, 0.9f});
        engine::Ref<JuiceController> juicer(c);
        // The callback passes on the piece that landed, so one handler method serves all four.
        WhenTaken(Carriable(piece->gameObject(), "Juice"), [juicer](engine::GameObject* p) { if (juicer) juicer->ObjectScaleDown(p); });
        c->FruitsList.push_back(R(piece->gameObject()));
    }
    for (const char* fruit : {"Apple", "Orange", "Grapes", "Pineapple", "Watermelon", "Mango", "Guava"})
        c->FruitsSpriteList.push_back(Pic(fruit, 1.0f));
}

void AddGlassAndSpoon(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "GlassAndSpoon", compartment, at);
    auto* drink = Picture("Drink", toy->transform(), "Kitchen_JuiceFill", {0, -1.1f}, 1.0f, 4);
    drink->transform()->SetLocalScale({1.3f, 1.7f, 1});
    // Tints the shared juice picture light blue, so no separate water picture is needed.
    drink->color = {0.55f, 0.85f, 1.f, 1.f};
    Picture("Glass", toy->transform(), "Kitchen_Glass", {}, 2.6f, 5);
    Box(toy, {1.5f, 2.3f}, {}, true);
    auto* c = toy->AddComponent<GlassHandler>();
    auto* fizzGo = Child("Fizz", toy->transform(), {0, 0.6f});
    fizzGo->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* fizz = fizzGo->AddComponent<engine::ParticleSystem>();
    // Keeps the fizz still until something plays it; otherwise it would start as soon as the board
    // appears.
    fizz->main.playOnAwake = false;
    fizz->main.loop = false;
    // One run lasts 1.2 seconds at 40 particles a second, about 48 in all. The last ones live up
    // to 0.9 seconds more, so the glass can go on fizzing until about 2.1 seconds after the start.
    fizz->main.duration = 1.2f;
    fizz->main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
    fizz->main.startSpeed = engine::MinMaxCurve(1.0f, 2.2f);
    fizz->main.startSize = engine::MinMaxCurve(0.12f, 0.25f);
    fizz->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    fizz->emission.rateOverTime = 40.f;
    fizz->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    fizz->shape.angle = 25;
    fizz->shape.radius = 0.5f;
    auto* r = fizzGo->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSprite("Farm_TraceDot", 32);
    // In front of the drink at 4 and the glass at 5, but behind the spoon at 9.
    r->sortingOrder = 6;
    c->_targetParticleSystem = R(fizz);
    frame.sounds->Add(c, c->_GlassSound, "fizz");
    auto* spoon = Child("Spoon", toy->transform(), {2.4f, 0.4f});
    Picture("Art", spoon->transform(), "Kitchen_Spoon", {}, 2.9f, 9);
    Box(spoon, {0.8f, 2.8f});
    Kinematic(spoon);
    spoon->AddComponent<ToyBoards::DragAndReturn>();
    // A small circle near the lower end of the spoon. As a child of the spoon it follows every
    // drag, so contact can be told for the tip apart from the larger box used for holding it.
    Round(Child("SpoonTop", spoon->transform(), {0, -1.1f}), 0.35f, true);
}

void AddBasin(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Basin", compartment, at);
    Picture("Bowl", toy->transform(), "Kitchen_Basin", {}, 3.0f, 4);
    auto* knob = Child("Knob", toy->transform(), {-0.1f, 1.5f});
    Picture("Art", knob->transform(), "Kitchen_TapKnob", {}, 1.0f, 6);
    // The box is on the knob, not on the basin, so touching the bowl does not work the tap.
    Box(knob, {1.3f, 1.0f});
    auto* water = Child("Water", toy->transform(), {0.62f, 0.95f});
    water->transform()->SetLocalEulerAngles({0, 0, 180}); // the stream falls from the spout
    auto* ps = water->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    // Once started, the stream keeps running until it is stopped, unlike the fizz, which ends by
    // itself.
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxCurve(0.3f, 0.45f);
    ps->main.startSpeed = engine::MinMaxCurve(2.5f, 3.0f);
    ps->main.startSize = 0.f;
    ps->main.gravityModifier = 0.5f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 60.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 5;
    ps->shape.radius = 0.05f;
    auto* r = water->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSprite("BusyBoard_Drop", 32);
    // Between the bowl at 4 and the knob at 6.
    r->sortingOrder = 5;
    auto* c = toy->AddComponent<BasinHandler>();
    c->Knob = R(knob);
    c->WaterParticleSystem = R(ps);
    frame.sounds->Add(c, c->TapOn, "switch_click");
    frame.sounds->Add(c, c->WaterFlow, "water_spray");
    engine::Ref<BasinHandler> b(c);
    OnTap(knob, [b] { if (b) b->OnClickedKnob(); });
}

void AddMixer(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Mixer", compartment, at);
    Picture("Art", toy->transform(), "Kitchen_Mixer", {}, 3.1f, 5);
    Box(toy, {2.3f, 3.0f});
    // Starts and ends at angle 0, so one 0.3 second shake runs into the next without a jerk.
    auto on = KeyframeClip("MixerOn", 0.3f, true).Rotate("Art", {{0, 0}, {0.075f, 3}, {0.225f, -3}, {0.3f, 0}}).Build();
    // Holds the picture at angle 0 throughout. The shake can be broken off at any tilt, and this
    // clip is what sets the mixer upright again.
    auto off = KeyframeClip("MixerOff", 0.3f).Rotate("Art", {{0, 0}, {0.3f, 0}}).Build();
    auto* c = toy->AddComponent<MixtureGrinderHandler>();
    c->_animator = R(Animate(toy, {on, off}));
    c->StartAnim = on;
    c->StopAnim = off;
    frame.sounds->Add(c, c->openAudio, "mixer");
    frame.sounds->Add(c, c->openAudio2, "click");
}

void AddPizza(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Pizza", compartment, at);
    auto* c = toy->AddComponent<PizzaCutterHandler>();
    auto* pizza = Child("Whole", toy->transform());
    // Four quarters meeting at the middle: top right, top left, bottom left, bottom right.
    const float turns[] = {0, 90, 180, 270};
    engine::GameObject* pieces[4];
    for (int i = 0; i < 4; ++i) {
        // The quarter itself stays unrotated and only its "Art" child is turned. Moving a quarter
        // left or up therefore means the same direction for all four.
        pieces[i] = Child("Quarter" + std::to_string(i + 1), pizza->transform());
        Picture("Art", pieces[i]->transform(), "Kitchen_PizzaQuarter", {}, 1.8f, 5)->transform()->SetLocalEulerAngles({0, 0, turns[i]});
    }
    c->PizzaPiece_1 = R(pieces[1]); // top left: up, then left
    c->PizzaPiece_2 = R(pieces[0]); // top right: up
    c->PizzaPiece_3 = R(pieces[2]); // bottom left: left
    // Puts the cut pizza together again. The first keys are the spread positions: top left out by
    // -1.28 and 0.7, top right up by 0.7, bottom left out by -1.28. Quarter4 has no keys because
    // it stays put and the others close in on it. The spread offsets and these keys have to agree,
    // or the pieces jump when the clip starts.
    auto whole = KeyframeClip("PizzaWhole", 0.5f)
                     .Move("Quarter2", {{0, {-1.28f, 0.7f}}, {0.5f, {0, 0}}})
                     .Move("Quarter1", {{0, {0, 0.7f}}, {0.5f, {0, 0}}})
                     .Move("Quarter3", {{0, {-1.28f, 0}}, {0.5f, {0, 0}}})
                     .Build();
    // The animator sits on "Whole", not on the toy, so the clip's paths begin at the quarters.
    c->_PizzaAnimator = R(Animate(pizza, {whole}));
    c->idleAnim = whole;
    for (int i = 0; i < 4; ++i) {
        // Gives -1.35, -0.45, 0.45 and 1.35. The horizontal points run left to right and the
        // vertical ones, using -along, top to bottom, so each list starts at the end nearest its
        // cutter.
        const float along = -1.35f + 0.9f * i;
        auto* h = Child("CutH" + std::to_string(i + 1), toy->transform(), {along, 0});
        Round(h, 0.3f, true);
        h->AddComponent<Ponits>();
        c->HorizontalList.push_back(R(h));
        auto* v = Child("CutV" + std::to_string(i + 1), toy->transform(), {0, -along});
        Round(v, 0.3f, true);
        v->AddComponent<Ponits>();
        c->VerticalList.push_back(R(v));
    }
    for (int i = 0; i < 2; ++i) {
        auto* cutter = Child(i ? "Cutter_2" : "Cutter_1", toy->transform(), i ? Vec2{0, 2.7f} : Vec2{-2.9f, 0});
        auto* art = Picture("Art", cutter->transform(), "Kitchen_PizzaCutter", {}, 1.1f, 12);
        art->transform()->SetLocalEulerAngles({0, 0, i ? -90.f : 180.f}); // the wheel leads into the pizza
        art->transform()->SetLocalPosition({0, 0, 0});
        Box(cutter, {1.2f, 1.2f});
        Kinematic(cutter);
        // The points are 0.9 apart. This radius of 0.25 plus a point's 0.3 reaches 0.55, more than
        // half the gap, so a cutter following the line touches the next point before it leaves the
        // last one.
        Round(Child("CollidePoint", cutter->transform()), 0.25f, true);
        Carriable(cutter, "Cutter");
        (i ? c->Cutter_2 : c->Cutter_1) = R(cutter);
    }
    frame.sounds->Add(c, c->CutSound, "slice");
}

void AddCupRack(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "CupRack", compartment, at);
    Picture("Board", toy->transform(), "Kitchen_Rack", {}, 4.0f, 2);
    auto* c = toy->AddComponent<RackHandler>();
    // Set before the loop, which reads it to place both the shelf containers and the cups standing
    // on them.
    c->HanggingContainerY = -1.2f;
    const char* colours[] = {"Pink", "Blue", "Orange"};
    engine::Ref<RackHandler> rack(c);
    for (int i = 0; i < 3; ++i) {
        const float x = -1.7f + 1.7f * i;
        // A hook and a shelf place, each a container marked by a ring while free.
        auto* hook = Child("Hook" + std::to_string(i + 1), toy->transform(), {x, 0.55f});
        Picture("Ring", hook->transform(), "Kitchen_Spot", {}, 1.0f, 3);
        Box(hook, {1.3f, 1.3f});
        // A drop is reported twice: here the container says which place was filled, and the cup's
        // own callback says which cup filled it. The tags name only the kind of place, so any
        // shelf cup fits any free hook.
        DropTarget(hook, "Hook")->onHandleInteraction.AddListener(hook, [rack, h = R(hook)](engine::Transform*) {
            if (rack && h) rack->OnCurrectContainer(h.get());
        });
        auto* place = Child("Place" + std::to_string(i + 1), toy->transform(), {x, c->HanggingContainerY});
        Picture("Ring", place->transform(), "Kitchen_Spot", {}, 1.0f, 3);
        Box(place, {1.3f, 1.3f});
        DropTarget(place, "Shelf")->onHandleInteraction.AddListener(place, [rack, p = R(place)](engine::Transform*) {
            if (rack && p) rack->OnCurrectHanggingContainer(p.get());
        });
        auto* shelfCup = Picture(std::string("Cup_") + colours[i], toy->transform(), std::string("Kitchen_Cup_") + colours[i],
                                 {x, c->HanggingContainerY}, 1.4f, 8);
        shelfCup->gameObject()->AddComponent<CupPairs>();
        Box(shelfCup->gameObject(), {1.3f, 1.3f});
        WhenTaken(Carriable(shelfCup->gameObject(), "Hook"), [rack](engine::GameObject* g) { if (rack) rack->OnCurrectCup(g); });
        // Every colour has two cup objects, one on the shelf that can go to a hook and one on the
        // hook that can go to the shelf. This function hides neither; which of them shows is up to
        // the handler.
        auto* hookedCup = Picture(std::string("CupHanging_") + colours[i], toy->transform(),
                                  std::string("Kitchen_Cup_") + colours[i], {x, 0.55f}, 1.4f, 8);
        hookedCup->transform()->SetLocalEulerAngles({0, 0, -15});
        hookedCup->gameObject()->AddComponent<CupPairs>();
        Box(hookedCup->gameObject(), {1.3f, 1.3f});
        WhenTaken(Carriable(hookedCup->gameObject(), "Shelf"), [rack](engine::GameObject* g) { if (rack) rack->OnCurrectHanggingCup(g); });
        (i == 0 ? c->PinkCupStatic : i == 1 ? c->BlueCupStatic : c->OrangeCupStatic) = R(shelfCup->gameObject());
        (i == 0 ? c->PinkCupHangging : i == 1 ? c->BlueCupHangging : c->OrangeHangging) = R(hookedCup->gameObject());
        (i == 0 ? c->PinkCupHanggingContainer : i == 1 ? c->BlueCupHanggingContainer : c->OrangeHanggingContainer) = R(place);
    }
}

void AddPlateRack(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "PlateRack", compartment, at);
    Picture("Board", toy->transform(), "Kitchen_PlateRack", {}, 4.0f, 2);
    auto* c = toy->AddComponent<PlatesRackHandler>();
    // Has to be set before the loop, since stackAt is worked out from it.
    c->HanggingContainerX = -1.9f;
    // The orange plates' colour word is "Yellow".
    const char* colours[] = {"Pink", "Blue", "Yellow", "Green"};
    engine::Ref<PlatesRackHandler> rack(c);
    for (int i = 0; i < 4; ++i) {
        // Slots run to the right from x 0.12 in steps of 0.85. The stack rises from y -1.2 in
        // steps of 0.42, giving -1.2, -0.78, -0.36 and 0.06. That step equals the height of a
        // plate and of its box, so the plates lie on one another without overlap.
        const Vec2 slotAt{0.12f + 0.85f * i, -0.35f}, stackAt{c->HanggingContainerX, -1.2f + 0.42f * i};
        auto* slot = Child("Slot" + std::to_string(i + 1), toy->transform(), slotAt);
        Picture("Ring", slot->transform(), "Kitchen_Spot", {}, 0.7f, 3);
        Box(slot, {0.7f, 1.5f});
        DropTarget(slot, "PlateSlot")->onHandleInteraction.AddListener(slot, [rack, s = R(slot)](engine::Transform*) {
            if (rack && s) rack->OnCurrectContainer(s.get());
        });
        auto* place = Child("Stack" + std::to_string(i + 1), toy->transform(), stackAt);
        Box(place, {1.5f, 0.42f});
        DropTarget(place, "PlateStack")->onHandleInteraction.AddListener(place, [rack, p = R(place)](engine::Transform*) {
            if (rack && p) rack->OnCurrectHanggingContainer(p.get());
        });
        const std::string sprite = std::string("Kitchen_Plate_") + colours[i];
        // The order grows with the height in the stack, so an upper plate draws over the one below
        // it.
        auto* lying = Picture(std::string("Plate_") + colours[i], toy->transform(), sprite, stackAt, 0.42f, 8 + i);
        lying->gameObject()->AddComponent<CupPairs>();
        Box(lying->gameObject(), {1.5f, 0.42f});
        auto* d = Carriable(lying->gameObject(), "PlateSlot");
        WhenTaken(d, [rack](engine::GameObject* g) { if (rack) rack->OnCurrectCup(g); });
        engine::Ref<engine::GameObject> ly(lying->gameObject());
        // Besides a successful drop, the handler is told when a plate is picked up and when it is
        // dropped where it does not fit. Whatever it changes at the pickup can then be undone
        // after a failed drop.
        d->onPointerDownEvent.AddListener(d, [rack, ly] { if (rack && ly) rack->OnDragPlate(ly.get()); });
        d->onIncorrectHandledEvent.AddListener(d, [rack, ly] { if (rack && ly) rack->OnDragToOGPlacePlate(ly.get()); });
        auto* standing = Picture(std::string("PlateHanging_") + colours[i], toy->transform(), sprite, slotAt, 0.42f, 8);
        // Uses the handler's own constant, so the plates start at the angle the handler itself
        // works with. The box added below turns with the plate.
        standing->transform()->SetLocalEulerAngles({0, 0, PlatesRackHandler::kStanding});
        standing->gameObject()->AddComponent<CupPairs>();
        Box(standing->gameObject(), {1.5f, 0.42f});
        auto* h = Carriable(standing->gameObject(), "PlateStack");
        WhenTaken(h, [rack](engine::GameObject* g) { if (rack) rack->OnCurrectHanggingCup(g); });
        engine::Ref<engine::GameObject> st(standing->gameObject());
        h->onPointerDownEvent.AddListener(h, [rack, st] { if (rack && st) rack->OnDraginCurrectPlate(st.get()); });
        h->onIncorrectHandledEvent.AddListener(h, [rack, st] { if (rack && st) rack->OnDragInCurrectToOGPlacePlate(st.get()); });
        engine::GameObject* ends[] = {lying->gameObject(), standing->gameObject(), place};
        // std::tie makes a tuple of references, so although the tuple is held by value, the three
        // assignments below write straight into the handler's fields. The third plate, with the
        // colour word "Yellow", goes into the Orange fields.
        auto [shelf, hooked, container] = i == 0   ? std::tie(c->PinkCupStatic, c->PinkCupHangging, c->PinkCupHanggingContainer)
                                          : i == 1 ? std::tie(c->BlueCupStatic, c->BlueCupHangging, c->BlueCupHanggingContainer)
                                          : i == 2 ? std::tie(c->OrangeCupStatic, c->OrangeHangging, c->OrangeHanggingContainer)
                                                   : std::tie(c->GreenCupStatic, c->GreenHangging, c->GreenHanggingContainer);
        shelf = R(ends[0]);
        hooked = R(ends[1]);
        container = R(ends[2]);
    }
}

namespace {

// A thing the child may take out and drop anywhere: it stays still while carried and falls when let go.
engine::GameObject* Loose(const std::string& name, engine::Transform* parent, Vec2 at, const char* emoji, float size) {
    auto* go = Child(name, parent, at);
    Picture("Art", go->transform(), Art::EmojiSprite(emoji, size), {}, size, 5);
    Box(go, {size * 0.85f, size * 0.85f});
    // The body is what makes the thing fall and come to rest on the ledges.
    go->AddComponent<engine::Rigidbody2D>();
    auto* drag = go->AddComponent<DragHandler>();
    auto* d = Carriable(go, "Loose", false); // its DragHandler reports the touch
    // No drop target on this board's toys here takes the tag "Loose", so letting go counts as a
    // wrong drop. None keeps the thing where it was released instead of sending it home, and from
    // there it falls.
    d->onIncorrectHandle = RyxBase::GameUtils::Scripts::Basic::ObjectResetType::None;
    engine::Ref<DragHandler> h(drag);
    // The press and the release are passed on as the beginning and end of a drag, which lets the
    // DragHandler hold the thing still in between.
    d->onPointerDownEvent.AddListener(d, [h] { if (h) h->OnBeginDrag(); });
    d->onPointerUpEvent.AddListener(d, [h] { if (h) h->OnEndDrag(); });
    return go;
}

// An invisible strip for loose things to rest on; the shelf itself belongs to the furniture's
// picture. It is 0.12 thick and centred on the given point, so its upper face lies 0.06 above it.
void Ledge(const std::string& name, engine::Transform* parent, Vec2 at, float width) {
    Box(Child(name, parent, at), {width, 0.12f});
}

// A door hinged at its left edge, tapped as a whole; its clips swing it open and shut.
engine::GameObject* SideDoor(const std::string& name, engine::Transform* parent, Vec2 hinge, const std::string& sprite, Vec2 size,
                             std::function<void()> tapped) {
    auto* door = Child(name, parent, hinge);
    Picture("Art", door->transform(), sprite, {}, size.y, 12);
    // The object's origin is the hinge, so the box is shifted right by half its width. A hinge at
    // x -1.4 with a width of 2.8 covers -1.4 to 1.4, centred on the furniture.
    Box(door, size, {size.x / 2, 0});
    OnTap(door, std::move(tapped));
    return door;
}

// Makes the opening and closing clips, each the reverse of the other. Swinging is shown by
// squeezing the door's x scale toward the hinge, from 1 to 0.12. The box shrinks with it: a door
// 2.8 wide leaves a strip of about 0.34, which uncovers the contents yet can still be tapped to
// close the door. The second argument has to be the door's child name.
std::pair<std::shared_ptr<engine::AnimationClip>, std::shared_ptr<engine::AnimationClip>> DoorClips(const std::string& name,
                                                                                                   const std::string& door) {
    auto open = KeyframeClip(name + "Open", 0.5f).ScaleXY(door, {{0, {1, 1}}, {0.5f, {0.12f, 1}}}).Build();
    auto close = KeyframeClip(name + "Close", 0.5f).ScaleXY(door, {{0, {0.12f, 1}}, {0.5f, {1, 1}}}).Build();
    return {open, close};
}

} // namespace

void AddFridge(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Fridge", compartment, at);
    auto* t = toy->transform();
    Picture("Body", t, "Kitchen_Fridge", {}, 4.6f, 3);
    Ledge("Shelf1", t, {0, 0.55f}, 2.4f);
    Ledge("Shelf2", t, {0, -0.75f}, 2.4f);
    Ledge("Bottom", t, {0, -2.05f}, 2.4f);
    Ledge("Counter", t, {0, -2.4f}, 12.f); // what falls out lands beside the fridge
    auto* c = toy->AddComponent<FridgeHandler>();
    // Each food starts slightly above its ledge. The first has its centre at 1.0 and a box
    // reaching about 0.32 down, to 0.68, while the upper face of Shelf1 is at 0.61. Starting
    // inside a ledge would make the physics push the food out.
    const std::pair<const char*, Vec2> foods[] = {{"\xF0\x9F\xA5\x9B", {-0.55f, 1.0f}}, {"\xF0\x9F\xA7\x80", {0.5f, 0.95f}},
                                                  {"\xF0\x9F\x8D\x8E", {-0.5f, -0.3f}}, {"\xF0\x9F\xA5\x9A", {0.5f, -0.35f}},
                                                  {"\xF0\x9F\x8D\x89", {0, -1.6f}}};
    int n = 0;
    for (auto [emoji, spot] : foods) c->ObjectsList.push_back(R(Loose("Food" + std::to_string(++n), t, spot, emoji, 0.75f)));
    // The toy carries two handlers: this one works the door, the other keeps the food and the
    // stickers.
    auto* door = toy->AddComponent<FridgeDoorHandler>();
    engine::Ref<FridgeDoorHandler> d(door);
    auto* front = SideDoor("DoorFront", t, {-1.4f, 0}, "Kitchen_FridgeDoor", {2.8f, 4.4f}, [d] { if (d) d->OnDownDoor(); });
    c->DoorFront = R(front);
    // Belongs to the fridge rather than to the door, so the squeeze of the door clips does not
    // change the size of the drop area.
    auto* spot = Child("StickerSpot", t, {0, 0.2f});
    Box(spot, {2.4f, 3.6f});
    DropTarget(spot, "Sticker");
    c->Doorobjectscontainer = R(spot);
    const char* stickers[] = {"\xE2\xAD\x90", "\xF0\x9F\x8C\x88", "\xF0\x9F\xA6\x8B"};
    engine::Ref<FridgeHandler> fridge(c);
    for (int i = 0; i < 3; ++i) {
        // The stickers wait in a column to the right of the fridge, at y 1.3, 0 and -1.3. They
        // draw at 13, one above the door, so they stay visible when stuck on it.
        auto* sticker = Child("Sticker" + std::to_string(i + 1), t, {2.3f, 1.3f - 1.3f * i});
        Picture("Art", sticker->transform(), Art::EmojiSprite(stickers[i], 0.8f), {}, 0.8f, 13);
        Box(sticker, {0.75f, 0.75f});
        WhenTaken(Carriable(sticker, "Sticker"), [fridge](engine::GameObject* g) { if (fridge) fridge->OnCurrectStickers(g); });
        c->StckersList.push_back(R(sticker));
    }
    auto [open, close] = DoorClips("Fridge", "DoorFront");
    // The animator is on the toy, one level above the door, which is why the clips address it as
    // "DoorFront".
    door->_animator = R(Animate(toy, {open, close}));
    door->StartAnim = open;
    door->StopAnim = close;
    frame.sounds->Add(door, door->openAudio, "door_thump");
}

void AddVanity(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Vanity", compartment, at);
    auto* t = toy->transform();
    Picture("Body", t, "Kitchen_Cupboard", {}, 3.2f, 3);
    Ledge("Shelf1", t, {0, 0.05f}, 2.4f);
    Ledge("Bottom", t, {0, -1.25f}, 2.4f);
    Ledge("Counter", t, {0, -1.65f}, 10.f);
    auto* c = toy->AddComponent<ObjectsVanityHandler>();
    // The things share one parent, so a single reference gives the handler all of them. It sits at
    // the toy's origin, so their positions are on the same scale as the ledges.
    auto* objects = Child("Objects", t);
    const std::pair<const char*, Vec2> things[] = {{"\xF0\x9F\xA7\xB4", {-0.55f, 0.5f}}, {"\xF0\x9F\x92\x84", {0.5f, 0.5f}},
                                                   {"\xF0\x9F\xA7\xBC", {-0.55f, -0.8f}}, {"\xF0\x9F\xA7\xBD", {0.5f, -0.8f}}};
    int n = 0;
    for (auto [emoji, spot] : things) Loose("Thing" + std::to_string(++n), objects->transform(), spot, emoji, 0.7f);
    c->Objects = R(objects);
    engine::Ref<ObjectsVanityHandler> v(c);
    SideDoor("Door", t, {-1.4f, 0}, "Kitchen_CupboardDoor", {2.8f, 3.0f}, [v] { if (v) v->OnClickedDoor(); });
    // "Door" repeats the name given to SideDoor above; with any other name the clips would move
    // nothing.
    auto [open, close] = DoorClips("Vanity", "Door");
    c->_animator = R(Animate(toy, {open, close}));
    c->DoorOpenAnim = open;
    c->DoorCloseAnim = close;
    frame.sounds->Add(c, c->CupboardOpenClose, "door_thump");
}

void BuildKitchenToyBoard(engine::GameObject& root) {
    // Comes before the builders, which ask for the Kitchen pictures by name while they run.
    Art::RegisterKitchenArt();
    BusyBoard::Common::Scripts::BoardLayout layout;
    layout.BusyBoardName = "KitchenToyBoard";
    layout.startColor = {1.f, 0.95f, 0.88f, 1.f};
    const BoardFrame frame = BusyBoard::Common::Scripts::BuildBoardFrame(root, layout);
    // The values 0 to 3 are passed on as the compartment index, so the order of the names matters.
    enum { TopLeft, TopRight, BottomLeft, BottomRight };
    // Two rows of toys to a compartment, each drawn a little smaller than its own size.
    const struct {
        ToyBuilder* add;
        // Has to equal the name the builder passes to AddToy, because the toy is looked up by it
        // after it is built.
        const char* name;
        int compartment;
        Vec2 at;
        float scale;
    } toys[] = {
        {AddBarbecue, "Barbecue", TopLeft, {-4.8f, 2.3f}, 0.8f},
        {AddVegGrill, "VegGrill", TopLeft, {4.2f, 2.4f}, 0.8f},
        {AddFryingPan, "FryingPan", TopLeft, {-4.6f, -2.4f}, 0.8f},
        {AddPizza, "Pizza", TopLeft, {4.4f, -2.7f}, 0.8f},
        {AddCakeOven, "CakeOven", TopRight, {-4.6f, 2.0f}, 0.85f},
        {AddToaster, "Toaster", TopRight, {5.0f, 2.2f}, 0.9f},
        {AddRollingPin, "RollingPin", TopRight, {-3.5f, -2.6f}, 0.9f},
        {AddGrater, "Grater", TopRight, {4.5f, -2.4f}, 0.9f},
        {AddJuicer, "Juicer", BottomLeft, {-4.0f, 1.8f}, 0.75f},
        {AddMixer, "Mixer", BottomLeft, {5.5f, 2.3f}, 0.85f},
        {AddJuiceMachine, "JuiceMachine", BottomLeft, {-4.0f, -2.6f}, 0.9f},
        {AddCoffeeMachine, "CoffeeMachine", BottomLeft, {4.0f, -2.4f}, 0.9f},
        {AddGlassAndSpoon, "GlassAndSpoon", BottomRight, {-6.2f, 2.3f}, 0.8f},
        {AddBasin, "Basin", BottomRight, {-1.6f, 2.4f}, 0.8f},
        {AddCupRack, "CupRack", BottomRight, {4.6f, 2.6f}, 0.75f},
        {AddPlateRack, "PlateRack", BottomRight, {-5.6f, -2.6f}, 0.75f},
        {AddFridge, "Fridge", BottomRight, {0.6f, -2.3f}, 0.7f},
        {AddVanity, "Vanity", BottomRight, {6.2f, -2.6f}, 0.75f},
    };
    for (const auto& toy : toys) {
        toy.add(frame, toy.compartment, toy.at);
        // Scaling comes after building, so builders can use full-size measures and parts and boxes
        // shrink together: at 0.7 the fridge body, 4.6 tall, becomes 3.22. If the name is not
        // found the toy is left at full size without any error.
        if (engine::Transform* t = frame.gamesParent->Find(toy.name)) t->SetLocalScale({toy.scale, toy.scale, 1});
    }
}

} // namespace ToyBoards::Kitchen
