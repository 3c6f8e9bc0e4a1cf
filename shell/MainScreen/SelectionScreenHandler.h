#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/GameRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
} // namespace engine::ui

// The selection panel: one button per category of the category list, in the fixed icon order on
// three staggered rows of a horizontal strip. Builds once per load of the main screen, publishes the
// categories in display order on the app object, picks the new-game popup's category, and then
// reveals the scene.
class SelectionScreenHandler : public engine::Component {
public:
    static constexpr const char* SELECTION_SCREEN_JSON_FILE = "Categories.json";
    static constexpr float RESET_SCROLL_DURATION = 0.25f;

    // Template data.
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::ui::RectTransform> _contentRect;
    bool _shouldPlaceButtonsAutomatically = true;

    // By content child index: its slot, or 99 when hidden. Empty until the build has run.
    std::optional<std::vector<int>> iconList;
    std::string strIconOrder;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleCategorySelection(const CategoryData& categoryData);
    void OnSelectionScreenOpened();
    void OnClick_BackButton();
    void ResetScrollPosition();

    bool IsBuilt() const { return built_; }
    // The list as loaded (empty when it could not be read).
    const std::vector<CategoryData>& categories() const { return categories_; }

private:
    engine::Routine Build();
    engine::Routine LoadCategories();
    engine::Routine BindPromotedApp(int child, CategoryData entry);
    void BindButtons();
    void PickNewGame();
    void PlaceIcons();
    void SetContentWidth();
    void Listen();
    static bool BannerLayout();

    std::vector<CategoryData> categories_;
    std::vector<CategoryData> newGames_;
    int hiddenSlots_ = 0;
    int hiddenPromotedApps_ = 0;
    int floatingCount_ = 0;
    int pendingLoads_ = 0;
    int listener_ = 0;
    bool built_ = false;
};
