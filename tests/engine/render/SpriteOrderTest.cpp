#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

TEST(SortingLayerTest, LayersOrderBackToFrontAndUnknownNamesFallBackToDefault) {
    const char* names[] = {"Default", "Background", "Midground", "Foreground", "Selection", "UI", "Overlay"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(names[i]), i) << names[i];
        EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID(names[i])), names[i]);
    }
    LogCapture log;
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(RenderFixture, LayerBeatsOrderAndOrderBeatsCreation) {
    // Three overlapping squares at the centre; the expected winner is the one on the highest layer.
    AddSprite(Solid(0xFF0000FF), {0, 0, 0}, "Foreground", -5);
    AddSprite(Solid(0x00FF00FF), {0, 0, 0}, "Background", 100);
    AddSprite(Solid(0x0000FFFF), {0, 0, 0}, "Midground", 0);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0xFF0000FF));

    // Same layer: higher order wins, whichever was created first.
    auto* a = AddSprite(Solid(0xFFFF00FF), {0.5f, 0.5f, 0}, "Overlay", 2);
    AddSprite(Solid(0x00FFFFFF), {0.5f, 0.5f, 0}, "Overlay", 1);
    EXPECT_TRUE(Near(At(Frame(), 150, 150), 0xFFFF00FF));
    a->sortingOrder = 0;
    EXPECT_TRUE(Near(At(Frame(), 150, 150), 0x00FFFFFF));
}

TEST_F(RenderFixture, EqualKeysDrawInCreationOrderAndNearerZOnTop) {
    // One texture, told apart by tint: equal keys keep creation order.
    auto white = Solid(0xFFFFFFFF);
    AddSprite(white, {0, 0, 0})->color = Color(1, 0, 0);
    AddSprite(white, {0, 0, 0})->color = Color(0, 1, 0);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x00FF00FF));
    // A sprite farther from the camera draws behind, though created last.
    AddSprite(Solid(0x0000FFFF), {0, 0, 5});
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x00FF00FF));
    AddSprite(Solid(0xFFFFFFFF), {0, 0, -1});
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0xFFFFFFFF));
}

TEST_F(RenderFixture, SortingGroupSortsAsOneUnit) {
    // A group on Midground holds a red square at a high order and a green one above it inside the group.
    auto* root = GameObject::Create("group");
    auto* group = root->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Midground");
    auto* red = AddSprite(Solid(0xFF0000FF), {0, 0, 0}, "Overlay", 50);
    red->transform()->SetParent(root->transform());
    auto* green = AddSprite(Solid(0x00FF00FF, 50), {0, 0, 0}, "Overlay", 60);
    green->transform()->SetParent(root->transform());
    // Outside the group: blue on Foreground covers the whole group, despite the members' Overlay layer.
    auto* blue = AddSprite(Solid(0x0000FFFF, 50), {0.5f, 0, 0}, "Foreground", 0);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 100), 0x00FF00FF)); // green over red inside the group
    EXPECT_TRUE(Near(At(img, 60, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(img, 140, 100), 0x0000FFFF)); // blue over the group

    RenderSystem* rs = RenderSystem::Current();
    EXPECT_TRUE(rs->DrawsBefore(*red, *green));
    EXPECT_TRUE(rs->DrawsBefore(*green, *blue)); // the group's Midground decides, not green's Overlay
    EXPECT_FALSE(rs->DrawsBefore(*blue, *red));

    // Moving the group above Foreground brings both members over blue.
    group->SetSortingLayerName("Overlay");
    EXPECT_TRUE(Near(At(Frame(), 140, 100), 0xFF0000FF));
    // Members leave the group's unit when it is disabled and sort by their own keys again.
    group->SetEnabled(false);
    blue->SetSortingLayerName("Overlay");
    blue->sortingOrder = 55;
    img = Frame();
    EXPECT_TRUE(Near(At(img, 140, 100), 0x0000FFFF));
    EXPECT_TRUE(Near(At(img, 110, 100), 0x00FF00FF));
}

TEST_F(RenderFixture, CullingMaskAndDisabledRenderersAreSkipped) {
    auto* r = AddSprite(Solid(0xFF0000FF), {0, 0, 0});
    r->gameObject()->layer = 5;
    camera->cullingMask = ~(1u << 5);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x000000FF));
    camera->cullingMask = ~0u;
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0xFF0000FF));
    r->SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x000000FF));
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x000000FF));
    EXPECT_EQ(RenderSystem::Current()->rendererCount(), 0u);
}

TEST_F(RenderFixture, RenderersOutOfViewAreSkippedButEdgesStillDraw) {
    AddSprite(Solid(0xFF0000FF), {5, 0, 0});
    auto* edge = AddSprite(Solid(0x00FF00FF), {1.4f, 0, 0}); // one unit wide: x 0.9..1.9, partly in view
    Image f = Frame();
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 1);
    EXPECT_TRUE(Near(At(f, 195, 100), 0x00FF00FF)); // world x 0.95
    edge->transform()->SetPosition({1.6f, 0, 0}); // x 1.1..2.1: out of view
    Frame();
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 0);
    camera->transform()->SetPosition({5, 0, -10});
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0xFF0000FF));
}

TEST_F(RenderFixture, CopiesOfObjectsKeepTheirRendererSettings) {
    auto* root = GameObject::Create("balloon");
    auto* group = root->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Foreground");
    auto* r = root->AddComponent<SpriteRenderer>();
    r->sprite = Solid(0xFFFFFFFF, 50);
    r->color = Color(0, 1, 0);
    r->flipX = true;
    r->SetSortingLayerName("UI");
    r->sortingOrder = 7;
    auto* line = GameObject::Create("string", root->transform())->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, -1, 0}});
    line->startWidth = 0.3f;

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* cr = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->sprite, r->sprite);
    EXPECT_EQ(cr->color, r->color);
    EXPECT_TRUE(cr->flipX);
    EXPECT_EQ(cr->sortingLayerName(), "UI");
    EXPECT_EQ(cr->sortingOrder, 7);
    EXPECT_EQ(copy->GetComponent<SortingGroup>()->sortingLayerName(), "Foreground");
    auto* cl = copy->GetComponentInChildren<LineRenderer>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->positionCount(), 2);
    EXPECT_FLOAT_EQ(cl->startWidth, 0.3f);
    // The copy draws: two sprites, two lines.
    Frame();
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 2);
    EXPECT_GE(RenderSystem::Current()->frameStats().triangles, 8);
}

TEST_F(RenderFixture, RenderersThatLeaveAndComeBackStillDrawInKeyOrder) {
    // One texture told apart by tint, equal keys but the object's id: the later-made draws on top.
    auto white = Solid(0xFFFFFFFF);
    std::vector<SpriteRenderer*> row;
    for (int i = 0; i < 6; ++i) row.push_back(AddSprite(white, {0, 0, 0}));
    for (int i = 0; i < 6; ++i) row[static_cast<size_t>(i)]->color = Color(0, 0, static_cast<float>(i) / 5.f);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x0000FFFF));
    // The top one switched off and on again comes back into the renderer list last, and on top still;
    // the one under it, switched off and on, stays under it.
    row[5]->SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x0000CCFF));
    row[4]->SetEnabled(false);
    row[5]->SetEnabled(true);
    row[4]->SetEnabled(true);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x0000FFFF));
    // Some leave for good; those left keep their order, and one made afterwards goes on top.
    DestroyImmediate(row[5]->gameObject());
    DestroyImmediate(row[2]->gameObject());
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x0000CCFF));
    EXPECT_EQ(RenderSystem::Current()->rendererCount(), 4u);
    AddSprite(white, {0, 0, 0})->color = Color(1, 0, 0);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0xFF0000FF));
    // A higher order early in the list draws over all of them.
    row[4]->sortingOrder = 1;
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x0000CCFF));
    DestroyImmediate(row[4]->gameObject());
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0xFF0000FF));
}
