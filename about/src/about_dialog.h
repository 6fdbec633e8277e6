// The About box window and its controls.
#pragma once

#include <QDialog>

class QLabel;

#include "ladomer/about/sys_info.h"
#include "ladomer/core/ports.h"

namespace ladomer::about {

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    AboutDialog(QWidget* owner, core::MessageBoxes& messages, SysInfoSystem& system);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();

    core::MessageBoxes& messages_;
    SysInfoSystem& system_;
    QLabel* title_ = nullptr;    // lblTitle
    QLabel* version_ = nullptr;  // lblVersion
};

}  // namespace ladomer::about
