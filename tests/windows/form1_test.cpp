// The main window as the officer uses it: start state, the road of one reading, the groups,
// the unit box, the locked previous reading, the tab order, "Show Log " and Exit.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ladomer/core/reading_sheet.h"
#include "ladomer/test_support/gui_test.h"
#include "ladomer/windows/form1.h"
#include "ladomer/windows/look.h"

namespace ladomer::windows {
namespace {

using core::Field;
constexpr const char* kConfirm = "The Last Time Will Be Added To Log. Are You Agree?";

class Form1Test : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = std::make_unique<Form1>();
        ASSERT_TRUE(test::showAndWait(*form));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        GuiTest::TearDown();
    }

    template <typename T = QWidget>
    T* c(const char* name) {
        return test::control<T>(*form, name);
    }
    QString shown(Field field) { return QString::fromStdString(form->sheet().text(field)); }
    QString labelText(const char* name) { return c<QLabel>(name)->text(); }

    // A reading as the officer enters it: picks the time from the lists, types the quantity.
    void enterCurrent(const QString& hour, const QString& minute, const QString& quantity) {
        ASSERT_TRUE(test::pickItem(c<QComboBox>("Combo9"), hour));
        ASSERT_TRUE(test::pickItem(c<QComboBox>("Combo6"), minute));
        test::typeInto(c("Text3"), quantity);
    }

    std::unique_ptr<Form1> form;
};

TEST_F(Form1Test, OpensWithLoadingSelectedAndItsCaptionsWritten) {
    EXPECT_EQ(form->windowTitle(), "Ladomer");
    EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
    EXPECT_FALSE(c<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), c("Option1"));
    EXPECT_EQ(shown(Field::TargetCaption), "On board after loading");
    EXPECT_EQ(shown(Field::TimeToGoCaption), "Time to go");
    EXPECT_EQ(shown(Field::CompletionCaption), "Complition at");
}

}  // namespace
}  // namespace ladomer::windows
