#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextRasterizer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {
class GlyphAtlas;
class Texture2D;
}

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A string in the rounded UI font drawn from the shared glyph atlas at the pixel size it covers on
// screen, so it stays crisp at any canvas scale. With rich text on, <b>, <color=#RRGGBB> and <size=N>
// style parts of it. Best fit picks the largest size between the min and max that fits the rect.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    FontWeight fontWeight = FontWeight::Bold;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& t) { text = t; }
    // The size in canvas units the text takes unwrapped at fontSize.
    Vec2 PreferredSize() const override;
    // The font size best fit chose on the last draw (fontSize without best fit).
    int cachedFontSize() const { return usedSize_; }

    void Populate(const UiDrawArgs& args) override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Text>(); }

    // The atlas every UI text draws from, and its texture; the canvas drawer uploads changes once a pass.
    static GlyphAtlas& Atlas();
    static void SyncAtlasTexture();

private:
    // What a layout was made from; the same inputs give the same layout.
    struct LaidKey {
        int pixelSize = -1, wrap = 0, weight = 0;
        float lineSpacing = 0;
        std::string plain;
        bool operator==(const LaidKey&) const = default;
    };
    struct Laid {
        LaidKey key;
        TextLayout layout;
        std::vector<int> lineOf; // per glyph
    };
    // Best fit's last answer and what it was worked out from: a text whose rect and words stay put
    // is not searched again each frame.
    struct FitKey {
        std::string text;
        bool rich = false;
        float width = -1, height = -1, pixelsPerUnit = 0, wrap = 0, lineSpacing = 0;
        int minSize = 0, maxSize = 0, weight = 0;
        bool operator==(const FitKey&) const = default;
    };
    const Laid& LayoutFor(int pixelSize, float wrapPixels) const;
    TextStyle StyleFor(int pixelSize, float wrapPixels) const;

    mutable RichText rich_;
    mutable std::string parsedFrom_;
    mutable bool parsedRich_ = false;
    mutable Laid laid_;
    mutable int usedSize_ = 0;
    FitKey fitKey_;
    int fitSize_ = 0;
};

} // namespace engine::ui
