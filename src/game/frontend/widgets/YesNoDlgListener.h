// Told by a YesNoDlg of the answer and of its end; the id is the one the dialog was opened with.
#pragma once

namespace Vesk {

class YesNoDlgListener {
public:
    virtual ~YesNoDlgListener() = default;

    virtual void OnYesNoAnswer(int dialogId, bool yes) = 0;
    // The box is gone; yes repeats the answer.
    virtual void OnYesNoDlgClosed(int dialogId, bool yes) = 0;
};

}  // namespace Vesk
