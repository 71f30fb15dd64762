// What a tool button reports to its owner, with the tool id the owner gave it. Every slot does nothing by default.
#pragma once

namespace Vesk {

class MgToolButton;

class MgToolButtonListener {
public:
    // The button was released and its click delay has passed.
    virtual void OnToolClick(int, MgToolButton *) {}
    virtual void OnToolHoverIn(int, MgToolButton *) {}
    virtual void OnToolHoverOut(int, MgToolButton *) {}

protected:
    // Owners are not deleted through their listener part.
    ~MgToolButtonListener() = default;
};

}  // namespace Vesk
