#include "GuardedApplication.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// An object whose event handler fails the way a command can fail.
class Failing : public QObject
{
  public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Zugriff verweigert");
        return e->type() == QEvent::User + 1;
    }
};

TEST(GuardedApplication, EndTheCommandWithTheErrorBoxAndLetTheProgramGoOn)
{
    ScriptedDialogs dialogs;
    Failing receiver;
    QEvent event(QEvent::User);

    // Through Qt's own delivery, as the application object does it.
    EXPECT_FALSE(deliverGuarded([&] { return qApp->notify(&receiver, &event); }, dialogs));
    EXPECT_FALSE(deliverGuarded([]() -> bool { throw 42; }, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Zugriff verweigert"));
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("error"));

    // Deliveries that succeed say what the handler said, and show nothing.
    QEvent handled(static_cast<QEvent::Type>(QEvent::User + 1));
    EXPECT_TRUE(deliverGuarded([&] { return qApp->notify(&receiver, &handled); }, dialogs));
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

} // namespace
