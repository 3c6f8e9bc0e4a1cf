#pragma once

// An element of a panel that shows and hides itself, at once or animated.
class IVisibilityState {
public:
    virtual ~IVisibilityState() = default;
    virtual void Show(bool animate) = 0;
    virtual void Hide(bool animate) = 0;
};
