// Told by an InfoDlg of its OK press and of its end; the id is the one the dialog was opened with.
#pragma once

namespace Vesk {

class InfoDlgListener {
public:
    virtual ~InfoDlgListener() = default;

    virtual void OnInfoDlgOk(int dialogId) = 0;
    // The box has faded out and is gone.
    virtual void OnInfoDlgClosed(int dialogId) = 0;
};

}  // namespace Vesk
