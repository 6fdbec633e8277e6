#include "ladomer/about/about_dialog_host.h"

#include <QtGlobal>

#include "about_dialog.h"
#include "ladomer/gui/activation.h"

// The picture is a resource of a static library, which must be registered by hand.
static void InitAboutResources() {
    Q_INIT_RESOURCE(about);
}

namespace ladomer::about {

AboutDialogHost::AboutDialogHost(QWidget* owner, core::MessageBoxes& messages,
                                 SysInfoSystem& system)
    : owner_(owner), messages_(messages), system_(system) {
    InitAboutResources();
}

AboutDialogHost::~AboutDialogHost() {
    delete box_.data();
}

void AboutDialogHost::show() {
    if (box_) {
        box_->showNormal();
        box_->raise();
        box_->activateWindow();
        return;
    }
    auto* box = new AboutDialog(owner_, messages_, system_);
    // Forgotten as soon as it closes, not only once its deferred deletion has run.
    QObject::connect(box, &QDialog::finished, box, [this] {
        box_.clear();
        // The officer goes back to the window he opened it from, the focus where he left it.
        gui::GiveBackKeyboard(owner_, owner_ != nullptr ? owner_->focusWidget() : nullptr);
    });
    box_ = box;
    box->show();
    box->activateWindow();
}

QWidget* AboutDialogHost::box() const {
    return box_.data();
}

}  // namespace ladomer::about
