// Accessibility: what the host widget tells assistive technologies through QAccessible.
#include "island/kit/accessible.h"

#include <QAccessible>

#include "island/kit/host.h"
#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

// Shows a host widget holding a tappable labelled shape, a button and two texts, then reads it
// back through Qt's accessibility interface: number of children, role, name, value, parent, index
// and hit testing. At the end it changes a captured variable and checks that the same interface
// gives the new value.
class AccessibleTest : public testing::KitTest {};

TEST_F(AccessibleTest, TheHostWidgetNamesItsLabelledViewsButtonsAndTexts) {
    bool on = true;
    int taps = 0;
    HostWidget w([&] {
        return VStack({Text("Use the top of the screen"),
                       Fill(Shape::capsule(), Color::white())
                           .frame(40, 24)
                           .onTapGesture([&] { ++taps; })
                           .accessibilityLabel("Use the notch")
                           .accessibilityValue(on ? "On" : "Off"),
                       Button(Text("Continue"), [] {}), Text("").frame(10, 10)},
                      10, HAlign::leading)
            .frame(Frame{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    });
    w.resize(300, 200);
    w.show();
    QAccessibleInterface* host = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->childCount(), 3) << "an empty text says nothing";

    struct Want {
        QAccessible::Role role;
        QString name, value;
    } want[] = {{QAccessible::StaticText, "Use the top of the screen", ""},
                {QAccessible::Button, "Use the notch", "On"},
                {QAccessible::Button, "Continue", ""}};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* item = host->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), want[i].role) << i;
        EXPECT_EQ(item->text(QAccessible::Name), want[i].name) << i;
        EXPECT_EQ(item->text(QAccessible::Value), want[i].value) << i;
        EXPECT_EQ(item->parent(), host);
        EXPECT_EQ(host->indexOfChild(item), i);
    }
    // QAccessible reports rectangles in screen coordinates and childAt() takes the same, so the
    // centre can be passed back without conversion. Interfaces are compared by pointer, so asking
    // twice for one child has to give the same object.
    const QRect sw = host->child(1)->rect();
    EXPECT_EQ(sw.size(), QSize(40, 24));
    EXPECT_EQ(host->childAt(sw.center().x(), sw.center().y()), host->child(1));

    // The answer follows the views as they change.
    noteChange();
    // The write sits between noteChange() and flushChanges(). The body captures the variable by
    // reference, so building it again reads the new value and turns "On" into "Off".
    on = false;
    flushChanges();
    EXPECT_EQ(host->child(1)->text(QAccessible::Value), "Off");
}

}  // namespace
}  // namespace kit
