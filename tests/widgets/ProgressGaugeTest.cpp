#include "ProgressGauge.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

struct GaugeCase
{
    const char *name;
    int minimum, maximum, progress;
    const char *text;
};

void PrintTo(const GaugeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProgressGaugeText : public ::testing::TestWithParam<GaugeCase>
{
};

TEST_P(ProgressGaugeText, IsTheWholePercentRoundedDown)
{
    const GaugeCase &c = GetParam();
    ProgressGauge gauge;
    gauge.setBounds(c.minimum, c.maximum);
    gauge.setProgress(c.progress);
    EXPECT_EQ(gauge.text(), QString::fromLatin1(c.text));
    // Never the busy indicator Qt's bar shows for an empty range.
    EXPECT_LT(gauge.minimum(), gauge.maximum());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressGaugeText,
    ::testing::Values(GaugeCase{"EmptyRange", 0, 0, 0, "0%"}, GaugeCase{"NoneOfThree", 0, 3, 0, "0%"},
                      GaugeCase{"OneOfThree", 0, 3, 1, "33%"}, GaugeCase{"TwoOfThree", 0, 3, 2, "66%"},
                      GaugeCase{"AllOfThree", 0, 3, 3, "100%"}, GaugeCase{"SixOfSeven", 0, 7, 6, "85%"},
                      GaugeCase{"FromAMinimum", 10, 20, 15, "50%"},
                      GaugeCase{"BeyondTheMaximum", 0, 4, 9, "100%"},
                      GaugeCase{"WholeIntRange", -2147483647 - 1, 2147483647, 0, "50%"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProgressGauge, ShrinkingTheRangeKeepsProgressInside)
{
    ProgressGauge gauge;
    gauge.setBounds(0, 3);
    gauge.setProgress(3);
    gauge.setBounds(0, 0);
    EXPECT_EQ(gauge.progress(), 0);
    EXPECT_EQ(gauge.text(), QStringLiteral("0%"));
    gauge.setBounds(0, 2);
    gauge.setProgress(1);
    EXPECT_EQ(gauge.text(), QStringLiteral("50%"));
    EXPECT_EQ(gauge.value() * 2, gauge.maximum()); // the bar half full
}

// A screen reader reads the percentage the gauge shows, out of 100, and its
// text, not the bar's own steps, which it could round to 67 where the gauge
// shows 66%.
TEST(ProgressGauge, ReadsAsItsTextToScreenReaders)
{
    ProgressGauge gauge;
    gauge.setAccessibleName(QStringLiteral("Fortschritt"));
    gauge.setBounds(0, 3);
    gauge.setProgress(2);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&gauge);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::ProgressBar);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Fortschritt"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("66%"));
    QAccessibleValueInterface *value = read->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(value->currentValue().toInt(), 66);
    QAccessibleTextInterface *shown = read->textInterface();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(0, shown->characterCount()), QStringLiteral("66%"));
    gauge.setBounds(0, 0);
    EXPECT_EQ(value->currentValue().toInt(), 0);
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("0%"));
}

} // namespace
