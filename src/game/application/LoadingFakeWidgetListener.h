// How a loading widget of the front end tells the application that its work is done and that loading has
// finished; the application then removes the logos or the widget and goes on to the saved scene.
#pragma once

namespace Vesk {

class Widget;

class LoadingFakeWidgetListener {
public:
    virtual ~LoadingFakeWidgetListener() = default;
    virtual void OnFakeWidgetDone() {}
    virtual void OnLoadingFinished(Widget *) {}
};

}  // namespace Vesk
