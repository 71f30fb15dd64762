// An application, its 800 x 600 widget manager and named recording widgets that share one log.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "RecordingWidget.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"

struct WidgetTree {
    WidgetTree() { mManager.SetViewport(Vesk::Rect(0, 0, 800, 600), Vesk::Rect(0, 0, 800, 600)); }

    // Added to `parent`, or to the manager.
    RecordingWidget &Add(const std::string &name, const Vesk::Rect &rect, Vesk::WidgetContainer *parent = nullptr) {
        auto &widget = mWidgets[name] = std::make_unique<RecordingWidget>(name, mLog, rect);
        (parent ? parent : &mManager)->AddWidget(widget.get());
        return *widget;
    }
    RecordingWidget &operator[](const std::string &name) { return *mWidgets.at(name); }

    // The owners of the log entries that end with `what`, in log order: "a b".
    std::string Who(const std::string &what) const {
        std::string names;
        for (const std::string &entry : mLog) {
            const size_t space = entry.find(' ');
            if (entry.substr(space + 1) == what)
                names += (names.empty() ? "" : " ") + entry.substr(0, space);
        }
        return names;
    }
    // The children in list order: "a b".
    static std::string Order(const Vesk::WidgetContainer &parent) {
        std::string names;
        for (Vesk::Widget *child : parent.GetWidgets())
            names += (names.empty() ? "" : " ") + static_cast<RecordingWidget *>(child)->mName;
        return names;
    }

    RecordingWidget::Log mLog;
    Vesk::EngineAppBase mApp;
    Vesk::WidgetManager mManager{&mApp};
    std::map<std::string, std::unique_ptr<RecordingWidget>> mWidgets;  // leave the manager before it goes
};
