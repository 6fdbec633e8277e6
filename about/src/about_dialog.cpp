#include "about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "ladomer/about/fixed_texts.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/placement.h"

namespace ladomer::about {
namespace {

using gui::TwipsToPixels;

QRect Twips(int left, int top, int width, int height) {
    return TwipsToPixels(QRect(left, top, width, height));
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect place,
                 bool black = false, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignTop);
    // Black on the light face as always; on a dark desktop's face black could not be read.
    if (black && !gui::IsDarkPalette(QApplication::palette())) {
        SetTextColour(label, Qt::black);
    }
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner, core::MessageBoxes& messages, SysInfoSystem& system)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      messages_(messages),
      system_(system) {
    setObjectName(QStringLiteral("frmAbout1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(false);
    // The table's 6300 x 4440 twips taken as the client area, so that Label5 at its foot fits.
    setFixedSize(TwipsToPixels(6300), TwipsToPixels(4440));
    setFont(gui::DefaultFont());  // the font the layout is measured in, as in the main window
    move(TwipsToPixels(4470), TwipsToPixels(3000));
    gui::KeepOnScreen(this, gui::LaidOut::Frame);

    // Created in tab order: OK first, so that it has the focus when the box opens.
    auto* ok = new QPushButton(QString::fromUtf8(kOkButton), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(Twips(4485, 3225, 1260, 345));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* sysInfo = new QPushButton(QString::fromUtf8(kSysInfoButton), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    sysInfo->setGeometry(Twips(4500, 3675, 1245, 345));
    connect(sysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(system_, messages_); });

    title_ = AddLabel(this, "lblTitle", QString(), Twips(2130, 480, 3885, 480), true);
    version_ = AddLabel(this, "lblVersion", QString(), Twips(2130, 1020, 3885, 225));
    AddLabel(this, "lblDescription", QString::fromUtf8(kDescription), Twips(2130, 1365, 3885, 570),
             true)
        ->setWordWrap(true);
    AddLabel(this, "Label4", QString::fromUtf8(kTableNote), Twips(2040, 2040, 3885, 450), true,
             Qt::AlignHCenter);
    AddLabel(this, "Label3", QString::fromUtf8(kAuthorHeading), Twips(120, 480, 1215, 255), false,
             Qt::AlignHCenter);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    const QPixmap pixmap(QStringLiteral(":/ladomer/about/picture1.jpg"));
    picture->setPixmap(pixmap);
    picture->setGeometry(TwipsToPixels(120), TwipsToPixels(720), pixmap.width(), pixmap.height());

    // Sized to their texts from their left edges.
    AddLabel(this, "Label1", QString::fromUtf8(kContactHeading), Twips(1590, 3120, 1140, 195), true,
             Qt::AlignHCenter)
        ->adjustSize();
    AddLabel(this, "Label2", QString::fromStdString(ContactLine()), Twips(1320, 3480, 1665, 195),
             false, Qt::AlignHCenter)
        ->adjustSize();
    AddLabel(this, "Label5", QString::fromStdString(NoticeLine()), Twips(120, 4080, 4245, 225));

    load();
}

void AboutDialog::paintEvent(QPaintEvent*) {
    // The etched rule (Line1) above the contact lines, each line from its left end to the
    // right end at 6120 twips.
    QPainter painter(this);
    const QPoint grey = TwipsToPixels(QPoint(90, 2925));
    const QPoint white = TwipsToPixels(QPoint(105, 2940));
    const int right = TwipsToPixels(6120);
    gui::DrawEtchedRule(painter, grey, right - grey.x() + 1, white, right - white.x() + 1);
}

void AboutDialog::load() {
    setWindowTitle(QString::fromStdString(AboutCaption()));
    version_->setText(QString::fromStdString(VersionLine()));
    title_->setText(QString::fromStdString(AboutTitle()));
}

}  // namespace ladomer::about
