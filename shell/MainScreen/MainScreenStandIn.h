#pragma once
#include <vector>

#include "core/GameRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

// Stands in for the main screen's home and selection panels until they exist: a title and one
// button per category of the category list, so every built game can be reached. A single-game
// category opens its game; a category with its own file opens its first game that has a template
// (the category screens come with the selection panels). Reveals the scene once built.
class MainScreenStandIn : public engine::Component {
public:
    // Template data: where the buttons go.
    engine::Ref<engine::Transform> buttonParent;

    void Start() override;
    // What a tap on the entry does; public for tests.
    void OpenCategory(const CategoryData& category);
    const std::vector<CategoryData>& categories() const { return categories_; }

private:
    engine::Routine Build();
    engine::Routine OpenFirstGameOf(CategoryData category);
    void AddButtons();

    std::vector<CategoryData> categories_;
};

// Builds the stand-in main screen (scene 1).
void BuildMainScreenStandIn();
