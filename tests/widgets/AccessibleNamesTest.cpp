#include "AccessibleNames.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString nameOf(QWidget &widget)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&widget);
    return read != nullptr ? read->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

// "richtig:" and "- -", later "3": the number is read with what it counts,
// whatever it shows, and is labelled by its caption.
TEST(AccessibleNames, ValueLabelReadsWithItsCaption)
{
    QWidget box;
    QLabel caption(QStringLiteral("richtig:"), &box);
    QLabel value(QStringLiteral("- -"), &box);
    nameOf(value); // Qt has made its own reading before
    accessibility::readWithCaption(value, caption);
    EXPECT_EQ(nameOf(value), QStringLiteral("richtig: - -"));
    value.setText(QStringLiteral("3"));
    EXPECT_EQ(nameOf(value), QStringLiteral("richtig: 3"));

    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&value);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("3"));
    bool labelledByCaption = false;
    for (const auto &[other, relation] : read->relations(QAccessible::Label))
        labelledByCaption |= other->object() == &caption;
    EXPECT_TRUE(labelledByCaption);
}

// A direction without caption reads as its own name, not as its group's;
// with a caption it reads as the caption shows it.
TEST(AccessibleNames, UncaptionedChoiceReadsAsItsNameAndStillChooses)
{
    QWidget group;
    QRadioButton first(QStringLiteral("- -"), &group);
    QRadioButton second(&group);
    first.setChecked(true);
    accessibility::nameWhenUncaptioned(first, QStringLiteral("Richtung 1"));
    accessibility::nameWhenUncaptioned(second, QStringLiteral("Richtung 2"));
    EXPECT_EQ(nameOf(first), QStringLiteral("- -"));
    EXPECT_EQ(nameOf(second), QStringLiteral("Richtung 2"));
    first.setText(QString());
    EXPECT_EQ(nameOf(first), QStringLiteral("Richtung 1"));
    second.setText(QStringLiteral("[Tom && Jerry]"));
    EXPECT_EQ(nameOf(second), QStringLiteral("[Tom & Jerry]"));
    EXPECT_EQ(second.text(), QStringLiteral("[Tom && Jerry]")); // what is shown stays as set

    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&second);
    EXPECT_EQ(read->role(), QAccessible::RadioButton);
    EXPECT_TRUE(read->state().checkable);
    EXPECT_FALSE(read->state().checked);
    read->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isChecked(); }, 2000));
    EXPECT_TRUE(read->state().checked);
    EXPECT_FALSE(first.isChecked());
}

TEST(AccessibleNames, PlainWidgetWindowReadsAsAWindowWithItsTitle)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Merkulon 1.02a - 04.06.2005"));
    accessibility::readAsWindow(window);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(read->role(), QAccessible::Window);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Merkulon 1.02a - 04.06.2005"));
}
