/*
 * Makes properties of UI objects animatable, from code as tweens and for clips by name. Each tween
 * helper passes a getter and a setter that capture the raw object pointer, then sets that object
 * as the tween's target. The registration at the end ties type and property names to setters, and
 * for colours and numbers to getters as well.
 */
#include "engine/ui/UiTweens.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Tween DoColor(Graphic* g, Color to, float duration) {
    if (!g) return {};
    return engine::DoColor([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration).SetTarget(g);
}

// Touches only the alpha channel, so red, green and blue can be changed by other code while the
// fade runs.
Tween DoFade(Graphic* g, float to, float duration) {
    if (!g) return {};
    return engine::DoFade([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration).SetTarget(g);
}

Tween DoFade(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    return engine::DoFade([group] { return group->alpha; }, [group](float a) { group->SetAlpha(a); }, to, duration)
        .SetTarget(group);
}

Tween DoAnchorPos(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return {};
    return Tweens::To([rt] { return rt->anchoredPosition(); }, [rt](Vec2 p) { rt->SetAnchoredPosition(p); }, to, duration)
        .SetTarget(rt);
}

Tween DoSizeDelta(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return {};
    return Tweens::To([rt] { return rt->sizeDelta(); }, [rt](Vec2 s) { rt->SetSizeDelta(s); }, to, duration).SetTarget(rt);
}

namespace {
// T is the concrete class handed to the accessors, while the string is the name the binding is
// registered under, so each class with a colour gets its own entry.
template <class T> void RegisterColorOf(const char* type) {
    AnimationBindings::RegisterColor<T>(
        type, "color", [](T& g, Color c) { g.color = c; }, [](const T& g) { return g.color; });
}
} // namespace

void RegisterUiAnimationBindings() {
    using B = AnimationBindings;
    RegisterColorOf<Graphic>("Graphic");
    RegisterColorOf<Image>("Image");
    RegisterColorOf<Text>("Text");
    RegisterColorOf<RawImage>("RawImage");
    B::RegisterFloat<CanvasGroup>(
        "CanvasGroup", "alpha", [](CanvasGroup& g, float a) { g.SetAlpha(a); }, [](const CanvasGroup& g) { return g.alpha; });
    // The binding carries three components but the property has two: z is dropped on write and
    // reads back as 0.
    B::RegisterVector3<RectTransform>(
        "RectTransform", "anchoredPosition",
        [](RectTransform& r, Vec3 v) { r.SetAnchoredPosition({v.x, v.y}); },
        [](const RectTransform& r) { Vec2 p = r.anchoredPosition(); return Vec3{p.x, p.y, 0}; });
    B::RegisterVector3<RectTransform>(
        "RectTransform", "sizeDelta", [](RectTransform& r, Vec3 v) { r.SetSizeDelta({v.x, v.y}); },
        [](const RectTransform& r) { Vec2 s = r.sizeDelta(); return Vec3{s.x, s.y, 0}; });
    // Text properties are registered with a setter alone.
    B::RegisterText<Image>("Image", "sprite", [](Image& i, const std::string& name) { i.SetSprite(name); });
    B::RegisterText<Text>("Text", "text", [](Text& t, const std::string& s) { t.text = s; });
}

} // namespace engine::ui
