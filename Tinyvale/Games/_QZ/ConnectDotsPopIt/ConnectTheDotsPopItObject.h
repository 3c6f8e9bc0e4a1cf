/*
 * Declares a component that joins a dot puzzle, a pop-it and an animated object into one picture;
 * its owner passes reactions in through Initialize and can listen to an event for the end.
 */
#pragma once
#include <functional>
#include <string>

#include "RyxBase/GameTemplates/ConnectTheDots/Scripts/CTDHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace _QZ::Games::ConnectDotsPopIt::Scripts {

// One picture of the connect-the-dots pop-it: dots to join, the pop-it the joined picture fades into,
// and the animated picture it becomes once popped.
class ConnectTheDotsPopItObject : public engine::Component {
public:
    using CTDHandler = RyxBase::GameTemplates::ConnectTheDots::Scripts::CTDHandler;
    using CTDPen = RyxBase::GameUtils::Connect_The_Dots::Scripts::CTDPen;

    engine::Ref<CTDHandler> ctdHandler;
    engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler> popItObject;
    engine::Ref<engine::GameObject> animatedObject;
    std::string _animationHash = "Anim_01";
    engine::BindableEvent<> onPoppingComplete;

    // The five callbacks share one type, so two swapped arguments still compile; keep to the order
    // given here.
    void Initialize(std::function<void()> onPopAction, std::function<void()> onAllPopped,
                    std::function<void()> onAllDotsConnected, std::function<void()> onDotPop,
                    std::function<void()> onDotConnect);
    void OnAllDotsConnected();
    void OnDotConnected();
    void OnDotPop();
    void OnIncorrectHandle(CTDPen* pen);
    void OnPoppingComplete();
    bool finished() const { return finished_; }

private:
    engine::Routine FinalAnimation();
    // Room for three of the five callbacks given to Initialize; the pop and all-popped ones have
    // no field here.
    std::function<void()> _onAllDotsConnected, _onDotConnect, _onDotPop;
    // Private, so outside code can poll it through finished() but not set it.
    bool finished_ = false;
    bool shownPopIt_ = false;
};

} // namespace _QZ::Games::ConnectDotsPopIt::Scripts
