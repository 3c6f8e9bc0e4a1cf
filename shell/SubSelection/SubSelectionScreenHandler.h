#pragma once
#include <optional>
#include <string>

#include "core/GameRecords.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class SubSelectionPanelHandler;
namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

// The category screen: loads the chosen category's file and the panel, background and atlas it
// names, builds the screen from them, reveals it, and leads to the previous and next categories and
// back to the main screen. Whatever fails to load is logged and left out; the screen is revealed
// with the rest, so the child is never left in front of a closed curtain.
class SubSelectionScreenHandler : public engine::Component {
public:
    static constexpr engine::Color kDefaultTitleColor{1, 1, 1, 1};

    // Template data.
    engine::Ref<engine::ui::RectTransform> _canvasRectTransform;
    engine::Ref<engine::ui::Text> _categoryname;
    engine::Ref<engine::GameObject> _previousButton;
    engine::Ref<engine::GameObject> _nextButton;

    // Set while the screen builds itself.
    engine::Ref<SubSelectionPanelHandler> _subSelectionPanelHandler;
    int previousIndexInData = 0;
    int nextIndexInData = 0;

    void Start() override;

    void Findnextprivous();
    void NextCategory();
    void PreviousCategory();
    void SetCameraColor(const std::string& colorCode);
    void GoBack();

    // What the build routine got: the category file's data (none when it did not load or parse).
    const std::optional<SubSelectionData>& subSelectionData() const { return data_; }
    bool built() const { return built_; }

private:
    engine::Routine Build();
    void MakePanel(const std::string& templateName);
    void MakeBackground(const std::string& templateName);
    void SetTitle();
    void OpenCategory(int indexInData, const char* which);
    void OnRevealed();

    std::optional<SubSelectionData> data_;
    std::optional<engine::SpriteAtlasAsset> atlas_;
    bool built_ = false;
};
