/*
 * Shortens big scores for display, stores them as full decimal text, and animates the label that
 * shows them. UpdateDisplay formats through ToShortString, while saving and loading keep every
 * digit, so the rounding never reaches the stored score.
 */
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BigNumberMath.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
std::string Fixed2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
} // namespace

std::string BigNumberMath::ToShortString(const engine::BigInteger& value) {
    if (value < engine::BigInteger(1000)) return value.ToString();
    // 1,234,567 has 7 digits, so k = (7 - 1) / 3 = 2 and the text becomes 1.23M.
    int k = (value.DigitCount() - 1) / 3;
    std::string text;
    for (;;) {
        // Checked on every pass, because stepping k up from 11 would otherwise read past the last
        // of the 12 suffixes.
        if (k >= 12) return value.ToExponential(2);
        text = Fixed2(value.ToDouble() / std::pow(10.0, 3.0 * k));
        if (text != "1000.00") break;
        ++k; // 999.999K reads as 1.00M, not 1000.00K
    }
    return text + Suffixes[k];
}

void BigNumberMath::SaveToPrefs(const std::string& key, const engine::BigInteger& value) {
    engine::Settings::SetString(key, value.ToString());
}

engine::BigInteger BigNumberMath::LoadFromPrefs(const std::string& key) {
    std::string text = engine::Settings::GetString(key, "0");
    auto value = engine::BigInteger::Parse(text);
    if (!value) {
        engine::Log::Warning("BigNumberMath: the stored number under \"" + key + "\" is not a number; reading 0");
        return {};
    }
    return *value;
}

void BigNumberUIDisplay::UpdateDisplay(const engine::BigInteger& newValue) {
    engine::ui::Text* label = textLabel.get();
    if (!label) return;
    std::string formatted = BigNumberMath::ToShortString(newValue);
    engine::Transform* t = label->transform();
    // A pop still running is dropped together with its pending text; the new one ends at scale 1,
    // so an interrupted shrink does not leave the label small.
    engine::Tweens::Kill(t);
    engine::Ref<engine::ui::Text> ref(label);
    std::string shown = prefix + formatted + suffix;
    engine::Sequence::Create()
        .Append(engine::DoScale(t, scaleDownTarget, animationSpeed).SetEase(engine::Ease::InQuad))
        .AppendCallback([ref, shown] {
            if (ref) ref->SetText(shown);
        })
        .Append(engine::DoScale(t, 1.f, animationSpeed * 2).SetEase(engine::Ease::OutBack))
        .SetTarget(t);
}
