// Told of every tutorial step that starts or ends; each listener reacts only to its own steps.
#pragma once

#include <string>

namespace Vesk::Tutorial {

class TutorialListener {
public:
    virtual void OnTutorialStep(int, std::string) {}
    virtual void OnTutorialStepDone(int) {}

protected:
    ~TutorialListener() = default;
};

}  // namespace Vesk::Tutorial
