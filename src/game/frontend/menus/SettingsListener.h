// Told by the settings window when it starts closing.
#pragma once

namespace Vesk {

class SettingsListener {
public:
    virtual ~SettingsListener() = default;

    virtual void OnSettingsClosed() = 0;
};

}  // namespace Vesk
