#pragma once
#include <string>

#include "core/GameRecords.h"
#include "core/PopupBackAction.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Image;
}

namespace Tinyvale::MainApp::Scripts::NewGamePopup {

// Advertises a new category when the selection panel opens: once a run of the app, and at most three
// times a category over the life of the install.
class NewGamePopupHandler : public engine::Component {
public:
    static constexpr const char* kShownCountPrefix = "NewGamePopUp : ";
    static constexpr int kMaxShowsPerCategory = 3;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Image> newGameImage;
    CategoryData _categoryData;
    std::string spriteAtlasName = "NewGames";

    // Set once the popup was shown in this run of the app.
    static inline bool isPopupShown = false;

    void Start() override;
    void InitializeData(const CategoryData& categoryData) { _categoryData = categoryData; }
    bool CanShow() const;
    void Show();
    void Hide();
    void OnClick_Play();
    bool IsShowing() const { return showing_; }

    static std::string ShownCountKey(const std::string& categoryName) { return kShownCountPrefix + categoryName; }

private:
    engine::Routine GetSprite();

    KidsAppPlugin::PopupBackAction back_;
    bool showing_ = false;
};

} // namespace Tinyvale::MainApp::Scripts::NewGamePopup
