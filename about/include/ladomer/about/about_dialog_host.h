// The About box, frmAbout1: the program's title, version and description, a picture, a
// contact line and a notice, and the "System Info..." button that starts the system
// information tool. It is modeless and exists only while it is shown; AboutDialogHost keeps at
// most one open and creates it afresh after it has closed.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ladomer/about/sys_info.h"
#include "ladomer/core/ports.h"

namespace ladomer::about {

/// Opens the About box on Help, "About".
class AboutDialogHost {
public:
    /// The box is owned by `owner` (so it stays off the task bar and closes with it) and shows
    /// its one message through `messages`; `system` is what "System Info..." uses.
    explicit AboutDialogHost(QWidget* owner, core::MessageBoxes& messages,
                             SysInfoSystem& system = RealSystem());
    ~AboutDialogHost();
    AboutDialogHost(const AboutDialogHost&) = delete;
    AboutDialogHost& operator=(const AboutDialogHost&) = delete;

    /// Creates frmAbout1 afresh and shows it modeless, or brings the open one forward.
    void show();
    /// The open About box; nullptr when none is open.
    QWidget* box() const;

private:
    QWidget* owner_;
    core::MessageBoxes& messages_;
    SysInfoSystem& system_;
    QPointer<QWidget> box_;
};

}  // namespace ladomer::about
