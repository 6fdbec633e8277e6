/*
 * Tests the About box in two settings: alone, with an AboutDialogHost over a plain owner widget,
 * and in the running program, reached through Help, About. The fixtures build on one another, and
 * the box is found by its object name or through the host. Closing and destroying are checked
 * apart: a closed box may wait for its posted deletion, which the tests deliver by hand. The
 * System Info tests change state outside the fixture, the PATH variable or a registry value, and
 * put it back afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <initializer_list>

#include "ladomer/about/about_dialog_host.h"
#include "ladomer/app/program.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/gui/message_box.h"
#include "ladomer/test_support/gui_test.h"
#ifdef _WIN32
#include <filesystem>

#include "ladomer/about/sys_info.h"
#include "probe_report.h"
#include "windows_probe.h"
#else
#include "posix_probe.h"
#endif

namespace ladomer::about {
namespace {

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

// Counts the About boxes on screen.
int OpenBoxes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        n += (w->objectName() == QLatin1String("frmAbout1") && w->isVisible()) ? 1 : 0;
    }
    return n;
}

// Returns the first visible About box, or null if there is none. A box that is closed but not yet
// deleted is hidden and so is not found.
QWidget* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmAbout1") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

class AboutBox : public test::GuiTest {
protected:
    AboutBox() : messages(&owner), host(&owner, messages) { owner.resize(200, 100); }
    // Runs before the members are destroyed, so a box whose deletion was only posted goes while
    // its owner, messages and host still exist.
    ~AboutBox() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A missing label gives a text such as "<no lblTitle>", so a failed comparison names the
    // label. The box must be open: host.box() is not checked for null.
    QString text(const char* name) const {
        auto* label = host.box()->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }
    // Null if the box has no such button. The box must be open here too.
    QPushButton* button(const char* name) const {
        return host.box()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Shows the box and waits until it is active, so that keys go where a user's would.
    QWidget* showActive() {
        host.show();
        QWidget* box = host.box();
        // The ASSERT macros can't be used in a function that returns a value, so a null box is
        // reported here and handed on for the caller to check.
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        }
        return box;
    }
    // The order of these members matters: messages is given the address of owner, and host is
    // given both, so owner must be built first and destroyed last.
    QWidget owner;
    gui::QtMessageBoxes messages;
    AboutDialogHost host;
};

TEST_F(AboutBox, LoadFillsTitleVersionAndFixedTexts) {
    owner.show();
    showActive();
    QWidget* box = host.box();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About Ladomer"));
    EXPECT_EQ(text("lblTitle"), QStringLiteral("Ladomer"));
    // The version macro must expand to a string literal, as the compiler joins it to "Version ".
    EXPECT_EQ(text("lblVersion"), QStringLiteral("Version " LADOMER_TEST_VERSION));
    EXPECT_EQ(text("lblDescription"),
              QStringLiteral("This program disigned for loading/discharging rate calculation of "
                             "generalized oil products."));
    EXPECT_EQ(text("Label4"), QStringLiteral("Calculations  of mt/m3  based on Table 54B."));
    EXPECT_EQ(text("Label1"), QStringLiteral("Contact point is:"));
    EXPECT_FALSE(text("Label2").isEmpty());
    EXPECT_FALSE(text("Label5").isEmpty());
    ASSERT_NE(button("cmdSysInfo"), nullptr);
    EXPECT_EQ(button("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    auto* picture = box->findChild<QLabel*>(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull()) << "the picture resource is not linked in";
    EXPECT_EQ(picture->size(), picture->pixmap().size());
    // These texts are measured as one line in the label's own font, so a longer text or a wider
    // font fails here.
    for (const char* name : {"lblTitle", "lblVersion", "Label4", "Label3", "Label5"}) {
        auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << name << " is cut off";
    }
    // The description may wrap, so its width says nothing; the height it needs at the label's
    // width is compared with the height it has.
    auto* description = box->findChild<QLabel*>(QStringLiteral("lblDescription"));
    EXPECT_LE(description->heightForWidth(description->width()), description->height())
        << "lblDescription is cut off";
    const Qt::WindowFlags flags = box->windowFlags();
    // Either of the two hints alone makes the masked value nonzero and fails the check.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "the frame must not resize";
    EXPECT_EQ(box->parentWidget(), &owner) << "owned, so off the task bar";
}

// The labels drawn in black keep black on a light face and take the palette's text colour on
// a dark one, where black on dark grey could not be read.
using AboutBoxPalette = test::LightAndDark<AboutBox>;

TEST_P(AboutBoxPalette, BlackLabelsAreReadable) {
    const bool dark = GetParam();
    owner.show();
    QWidget* box = showActive();
    ASSERT_NE(box, nullptr);
    const QColor face = box->palette().color(QPalette::Window);
    for (const char* name : {"lblTitle", "lblDescription", "Label4", "Label1"}) {
        auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        const QColor text = label->palette().color(QPalette::WindowText);
        // Only the dark run is judged by contrast; on a light face the colour must be exactly
        // black.
        if (dark) {
            // On a face of lightness 50, black text is 50 apart and fails, while text of lightness
            // 200 is 150 apart and passes.
            constexpr int kReadable = 128;  // lightness apart, of 255
            EXPECT_GE(std::abs(text.lightness() - face.lightness()), kReadable) << name;
        } else {
            EXPECT_EQ(text, QColor(Qt::black)) << name;
        }
    }
}

// Bool() gives false and true, so each test of the suite runs once light and once dark.
INSTANTIATE_TEST_SUITE_P(LightAndDark, AboutBoxPalette, ::testing::Bool(), test::LightOrDark);

TEST_F(AboutBox, IsModelessAndOpensOnce) {
    owner.show();
    QWidget* first = showActive();
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The box must lose the activation first: otherwise the last wait would succeed even if the
    // second show() did nothing.
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner)) << "the main window stays usable";
    host.show();
    EXPECT_EQ(host.box(), first);
    EXPECT_EQ(OpenBoxes(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first)) << "About again brings it forward";
}

// The ways of closing the box that the test below goes through, one run for each.
enum class Closer { OkButton, Enter, Escape, Frame };

// The result becomes part of a test's name, so it must be unique and hold only letters and digits.
// The return after the switch covers a value that is no enumerator.
std::string CloserName(Closer closer) {
    switch (closer) {
        case Closer::OkButton:
            return "OkButton";
        case Closer::Enter:
            return "Enter";
        case Closer::Escape:
            return "Escape";
        case Closer::Frame:
            return "Frame";
    }
    return "Unknown";
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that AboutBox already has.
class AboutBoxClosing : public AboutBox, public ::testing::WithParamInterface<Closer> {};

TEST_P(AboutBoxClosing, ClosesAndTheNextAboutCreatesItAfresh) {
    owner.show();
    QWidget* box = showActive();
    bool destroyed = false;
    // The flag is captured by reference, so the box has to be destroyed while this test is still
    // running; the deferred deletion sent below sees to that.
    QObject::connect(box, &QObject::destroyed, [&destroyed] { destroyed = true; });
    // Keys go to the widget that has the focus, as a user's would; without one the box itself gets
    // them.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    switch (GetParam()) {
        case Closer::OkButton:
            QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
            break;
        case Closer::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Closer::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Closer::Frame:
            box->close();
            break;
    }
    // The host must have let go of the box as soon as closing returns. The widget's own deletion
    // may still be posted, and since no event loop runs here, the next line delivers it.
    EXPECT_EQ(host.box(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(OpenBoxes(), 0);

    // The old box is destroyed by now, so a box found here is a new one, and the version text
    // shows that it was filled again.
    host.show();
    ASSERT_NE(host.box(), nullptr);
    EXPECT_EQ(text("lblVersion"), QStringLiteral("Version " LADOMER_TEST_VERSION));
}

INSTANTIATE_TEST_SUITE_P(Closers, AboutBoxClosing,
                         ::testing::Values(Closer::OkButton, Closer::Enter, Closer::Escape,
                                           Closer::Frame),
                         [](const auto& test) { return CloserName(test.param); });

TEST_F(AboutBox, ClosesWithItsOwner) {
    // On the heap, so that it can be deleted while ownHost lives on. The host must then answer
    // null and not keep a pointer to the box that went with its owner.
    auto* mainWindow = new QWidget;
    AboutDialogHost ownHost(mainWindow, messages);
    mainWindow->show();
    ownHost.show();
    ASSERT_NE(ownHost.box(), nullptr);
    delete mainWindow;
    EXPECT_EQ(ownHost.box(), nullptr);
}

// Help, About in the running program.
class HelpAbout : public test::GuiTest {};

TEST_F(HelpAbout, OpensOneModelessBoxThatEndsWithTheProgram) {
    // A QPointer turns null when its widget is destroyed, so it can still be asked after the
    // program has gone out of scope.
    QPointer<QWidget> box;
    {
        app::Program program;
        gui::MainWindow& form = program.mainWindow();
        ASSERT_TRUE(test::ShowAndWait(form));
        ASSERT_TRUE(test::ChooseMenuItem(form, "mnuHelp", "mnuAboutItem"));
        box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &form);
        ASSERT_TRUE(test::ChooseMenuItem(form, "mnuHelp", "mnuAboutItem"))
            << "the main window still takes the mouse";
        EXPECT_EQ(OpenBoxes(), 1);
        EXPECT_EQ(OpenBox(), box.data());
        // OpenBoxes() counts only visible boxes, so this shows that Exit closes the box; that it
        // is also destroyed is checked after the program's scope has ended.
        ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", "mnuExitItem"));
        EXPECT_EQ(OpenBoxes(), 0) << "Exit closes the About box too";
    }
    EXPECT_TRUE(box.isNull());
}

#ifndef _WIN32
// Points PATH at a folder that does not exist until a test writes a probe into it, so a tool
// installed on the machine running the tests is not found.
class SysInfoButton : public AboutBox {
protected:
    void SetUp() override {
        AboutBox::SetUp();
        const char* old = std::getenv("PATH");
        // Copied at once, as a later setenv may invalidate the pointer that getenv returned.
        oldPath_ = old ? old : "";
        setenv("PATH", (scratch.path() / "bin").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        AboutBox::TearDown();
    }
    testing::ScratchFolder scratch;

private:
    std::string oldPath_;
};

TEST_F(SysInfoButton, StartsTheInstalledToolWithNoArguments) {
    const auto report = scratch.path() / "report";
    testing::WriteProbe(scratch.path() / "bin" / "kinfocenter", report);
    owner.show();
    showActive();
    QTest::mouseClick(button("cmdSysInfo"), Qt::LeftButton);
    // The probe writes the number of its arguments, the arguments and then "end", so this text is
    // a finished run with no arguments.
    EXPECT_EQ(testing::AwaitReport(report), "0\nend\n");
    EXPECT_NE(host.box(), nullptr);
}

TEST_F(SysInfoButton, WithoutToolShowsTheMessageAndStaysOpen) {
    owner.show();
    showActive();
    // The message is announced before the key that brings it up, and verifyMessages() comes only
    // after the wait has seen one.
    expectMessage(kUnavailable);
    // S is the access key because the button's text is "&System Info...".
    QTest::keyClick(host.box(), Qt::Key_S, Qt::AltModifier);
    // An access key clicks its button animated, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !shownMessages().empty(); }))
        << "Alt+S presses System Info";
    verifyMessages();
    ASSERT_NE(host.box(), nullptr);
    EXPECT_TRUE(host.box()->isVisible());
}
#else
// The real registry value the program reads first ("PATH" of the MSINFO key under
// HKEY_LOCAL_MACHINE) set for a test; the value or key as it was is put back after.
class MsinfoPath {
public:
    // Opens the key or creates it, and disposition_ remembers which. Writing under
    // HKEY_LOCAL_MACHINE normally needs elevated rights; without them the expectations here fail.
    explicit MsinfoPath(const std::string& path) {
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMsinfoKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key_, &disposition_),
                  ERROR_SUCCESS);
        // Goes in as the room in before_ and comes back as the number of bytes read, which the
        // destructor needs to write the same value back.
        DWORD size = sizeof before_;
        hadValue_ = RegQueryValueExA(key_, kMsinfoPathValue, nullptr, &type_, before_, &size) ==
                    ERROR_SUCCESS;
        beforeSize_ = size;
        // The size of a REG_SZ value counts the closing null: "C:\x.exe" has 8 characters and is
        // stored as 9 bytes.
        EXPECT_EQ(RegSetValueExA(key_, kMsinfoPathValue, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(path.c_str()),
                                 static_cast<DWORD>(path.size() + 1)),
                  ERROR_SUCCESS);
    }
    ~MsinfoPath() {
        if (hadValue_) {
            RegSetValueExA(key_, kMsinfoPathValue, 0, type_, before_, beforeSize_);
        } else {
            RegDeleteValueA(key_, kMsinfoPathValue);
        }
        RegCloseKey(key_);
        // Only a key that the constructor created is deleted; one that was there before may hold
        // other values. The handle is closed first, since a deleted key stays until its last
        // handle is closed.
        if (disposition_ == REG_CREATED_NEW_KEY) {
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, kMsinfoKey);
        }
    }
    // A copy would close the same handle and restore the value a second time.
    MsinfoPath(const MsinfoPath&) = delete;
    MsinfoPath& operator=(const MsinfoPath&) = delete;

private:
    HKEY key_ = nullptr;
    DWORD disposition_ = 0;
    bool hadValue_ = false;
    DWORD type_ = 0;
    BYTE before_[1024] = {};
    DWORD beforeSize_ = 0;
};

// System Info in the running program: Help, About, then the button, on the real registry.
class SysInfoInTheProgram : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        // Set before the button is pressed, because a started program gets its copy of the
        // environment at its start.
        SetEnvironmentVariableA("LADOMER_PROBE_REPORT", report.string().c_str());
        ASSERT_TRUE(test::ShowAndWait(form));
        ASSERT_TRUE(test::ChooseMenuItem(form, "mnuHelp", "mnuAboutItem"));
        box = OpenBox();
        ASSERT_NE(box, nullptr);
        // The box's window is active a moment before the application has made it its active
        // window, the one keys go to.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == box; }));
    }
    void TearDown() override {
        GuiTest::TearDown();
        // With an error_code, remove_all does not throw but returns the largest uintmax_t, which
        // is the -1 compared below. Fifty tries with 100 ms between them give the probe about 5
        // seconds.
        std::error_code ignored;
        // The probe may still be closing its report.
        for (int i = 0; i < 50 && std::filesystem::remove_all(scratch, ignored) ==
                                      static_cast<std::uintmax_t>(-1);
             ++i) {
            QTest::qWait(100);
        }
    }

    // The process id keeps test programs running at the same time apart, and the blanks in the
    // name put blanks into the tool's path. The report's path is built from this one, so this
    // member comes first.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() /
        ("ladomer sysinfo " + std::to_string(GetCurrentProcessId()));
    const std::filesystem::path report = scratch / "report.txt";
    app::Program program;
    // Refers to a window of program, which therefore has to be declared before it.
    gui::MainWindow& form = program.mainWindow();
    QWidget* box = nullptr;
};

TEST_F(SysInfoInTheProgram, StartsTheToolAtTheRegisteredPath) {
    const std::filesystem::path tool = scratch / "msinfo32 tool.exe";
    ASSERT_TRUE(CopyFileA(testing::ProbeProgram().string().c_str(), tool.string().c_str(), FALSE));
    // Needs a name: an unnamed temporary would put the old registry value back before the button
    // is clicked.
    const MsinfoPath registered(tool.string());
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
    // The tool's path is expected in quotes, which matter because it contains blanks: unquoted, a
    // command line could be split at the first of them.
    EXPECT_EQ(testing::AwaitReport(report), "0\n\"" + tool.string() + "\"\nend\n");
    EXPECT_EQ(OpenBox(), box);
}

TEST_F(SysInfoInTheProgram, ARegisteredPathThatNamesNoFileShowsTheMessage) {
    // The folder exists but the file in it does not, so the registry read succeeds and it is the
    // file that is missing.
    const MsinfoPath registered((scratch / "missing.exe").string());
    expectMessage(kUnavailable);
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    // An access key clicks its button animated, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !shownMessages().empty(); }))
        << "Alt+S presses System Info";
    verifyMessages();
    EXPECT_EQ(OpenBox(), box);
    EXPECT_TRUE(box->isVisible());
}
#endif

}  // namespace
}  // namespace ladomer::about
