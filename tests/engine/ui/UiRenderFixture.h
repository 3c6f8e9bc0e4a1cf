#pragma once
#include "engine/render/RenderFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHost.h"

// The 200x200 headless screen of RenderFixture plus an overlay canvas at scale 1, so canvas units are
// screen pixels and the canvas centre is pixel (100, 100).
struct UiRenderFixture : RenderFixture {
    engine::ui::Canvas* canvas = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        // Earlier tests may have pinned the host to fixed values; this one uses the real screen.
        engine::ui::UiHost::SetScreenSizeProvider(nullptr);
        engine::ui::UiHost::SetPointerSource(nullptr);
        auto* go = engine::GameObject::Create("Canvas");
        canvas = go->AddComponent<engine::ui::Canvas>();
        go->AddComponent<engine::ui::GraphicRaycaster>();
    }

    engine::ui::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size,
                                    engine::Vec2 anchor = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvas->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    engine::ui::Image* ImageAt(engine::Vec2 pos, engine::Vec2 size, engine::Color c, engine::Transform* parent = nullptr) {
        auto* img = Node("image", parent, pos, size)->gameObject()->AddComponent<engine::ui::Image>();
        img->color = c;
        return img;
    }
};
