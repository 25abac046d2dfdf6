#include "ImageControl.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 20 x 10: red left half, blue right half.
QImage halves()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QRgb shownAt(ImageControl &control, int x, int y)
{
    return control.grab().toImage().pixel(x, y);
}

} // namespace

TEST(ImageControl, StretchScalesToTheControlOtherwiseNaturalFromTopLeft)
{
    ImageControl control;
    control.setAutoFillBackground(true);
    control.setPalette(QPalette(Qt::white));
    control.resize(40, 20);
    control.setPicture(halves(), QSize(20, 10));

    control.setStretch(true);
    EXPECT_EQ(shownAt(control, 5, 15), qRgb(255, 0, 0));
    EXPECT_EQ(shownAt(control, 35, 15), qRgb(0, 0, 255));

    control.setStretch(false);
    EXPECT_EQ(shownAt(control, 5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shownAt(control, 15, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shownAt(control, 35, 15), qRgb(255, 255, 255));

    // A picture decoded at half its natural size is drawn as if natural.
    control.setPicture(halves().scaled(10, 5), QSize(20, 10));
    EXPECT_EQ(shownAt(control, 15, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shownAt(control, 25, 5), qRgb(255, 255, 255));

    control.clearPicture();
    EXPECT_FALSE(control.hasPicture());
    EXPECT_EQ(control.size(), QSize(40, 20));
    EXPECT_EQ(shownAt(control, 5, 5), qRgb(255, 255, 255));
}

TEST(ImageControl, ClickSignals)
{
    ImageControl control;
    control.resize(40, 20);
    QSignalSpy clicked(&control, &ImageControl::clicked);
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
}

// The keyboard and a screen reader open what a click opens: Enter and Space
// click the control, and so does its default action, once the screen reader
// has had its answer.
TEST(ImageControl, EnterSpaceAndTheDefaultActionClickIt)
{
    ImageControl control;
    control.resize(40, 20);
    control.setAccessibleName(QStringLiteral("Bild zur Frage"));
    EXPECT_EQ(control.focusPolicy(), Qt::TabFocus); // a click leaves the focus where it was
    QSignalSpy clicked(&control, &ImageControl::clicked);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(&control, key);
    QTest::keyClick(&control, Qt::Key_A);
    EXPECT_EQ(clicked.count(), 3);

    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Graphic);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Bild zur Frage"));
    ASSERT_NE(read->actionInterface(), nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(read->actionInterface()->actionNames().contains(press));
    read->actionInterface()->doAction(press);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_TRUE(clicked.wait(1000));
    EXPECT_EQ(clicked.count(), 4);
}
