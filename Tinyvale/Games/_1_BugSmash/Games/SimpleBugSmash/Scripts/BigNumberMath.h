#pragma once
#include <string>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

// Short forms of big scores: 1.23K, 4.50M and so on, stored as decimal text.
class BigNumberMath {
public:
    // Index k stands for 1000 to the power k.
    static constexpr const char* Suffixes[12] = {"", "K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "D"};

    // Below 1000 the plain number; otherwise two decimals and the suffix of its power of 1000, taken
    // from the digit count (so 1,000 is 1.00K) and stepped up when the rounding reaches 1000.00
    // (999,999 is 1.00M); from 1000^12 on the exponential form.
    static std::string ToShortString(const engine::BigInteger& value);
    static void SaveToPrefs(const std::string& key, const engine::BigInteger& value);
    // Missing or unreadable text reads as 0.
    static engine::BigInteger LoadFromPrefs(const std::string& key);
};

// A score label that pops as its number changes.
class BigNumberUIDisplay : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::Text> textLabel;
    std::string prefix, suffix;
    float scaleDownTarget = 0.8f;
    float animationSpeed = 0.15f;

    void UpdateDisplay(const engine::BigInteger& newValue);
};
