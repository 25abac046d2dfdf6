#include "SessionBusLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using platform::BusSurroundings;
using platform::sessionBusWithinReach;

// Two empty folders, one for the user's runtime files and one for programs,
// to put a bus socket or a dbus-launch into.
class SessionBusLookup : public ::testing::Test
{
  protected:
    const std::string &runtime() const { return m_runtimePath; }
    const std::string &programs() const { return m_programsPath; }

    BusSurroundings nothingAround() const
    {
        return BusSurroundings{nullptr, m_runtimePath.c_str(), m_programsPath.c_str(), m_programsPath};
    }

    static void makeLauncher(const std::string &folder, QFile::Permissions permissions)
    {
        QFile launcher(QString::fromStdString(folder + "/dbus-launch"));
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\n");
        launcher.close();
        ASSERT_TRUE(launcher.setPermissions(permissions));
    }

    // A listening socket where the user's bus would be; closed with the test.
    void makeBusSocket()
    {
        const std::string path = runtime() + "/bus";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        ASSERT_EQ(::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    }

    ~SessionBusLookup() override
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_programs;
    QTemporaryDir m_elsewhere;
    std::string m_runtimePath = m_runtime.path().toStdString();
    std::string m_programsPath = m_programs.path().toStdString();
    int m_socket = -1;
};

TEST_F(SessionBusLookup, NoAddressSocketOrLauncher_IsOutOfReach)
{
    EXPECT_FALSE(sessionBusWithinReach(nothingAround()));
}

TEST_F(SessionBusLookup, AnyGivenAddress_IsLeftToDBus)
{
    BusSurroundings around = nothingAround();
    around.address = "unix:path=/nowhere";
    EXPECT_TRUE(sessionBusWithinReach(around));
    around.address = "";
    EXPECT_TRUE(sessionBusWithinReach(around));
}

TEST_F(SessionBusLookup, UserBusSocket_IsWithinReach_AFileOfThatNameIsNot)
{
    QFile file(QString::fromStdString(runtime() + "/bus"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(sessionBusWithinReach(nothingAround()));

    ASSERT_TRUE(file.remove());
    makeBusSocket();
    EXPECT_TRUE(sessionBusWithinReach(nothingAround()));

    BusSurroundings noRuntimeFolder = nothingAround();
    noRuntimeFolder.runtimeFolder = nullptr;
    EXPECT_FALSE(sessionBusWithinReach(noRuntimeFolder));
}

TEST_F(SessionBusLookup, LauncherInItsFolderOrOnThePath_IsWithinReach)
{
    makeLauncher(programs(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    BusSurroundings inItsFolder = nothingAround();
    inItsFolder.searchPath = "/nonexistent";
    EXPECT_TRUE(sessionBusWithinReach(inItsFolder));

    const std::string path = "/nonexistent::" + m_elsewhere.path().toStdString() + ":" + programs();
    BusSurroundings onThePath = nothingAround();
    onThePath.launcherFolder = "/nonexistent";
    onThePath.searchPath = path.c_str();
    EXPECT_TRUE(sessionBusWithinReach(onThePath));
}

TEST_F(SessionBusLookup, LauncherThatCannotRun_IsOutOfReach)
{
    makeLauncher(programs(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(sessionBusWithinReach(nothingAround()));

    QTemporaryDir withFolder;
    ASSERT_TRUE(QDir(withFolder.path()).mkdir(QStringLiteral("dbus-launch")));
    BusSurroundings around = nothingAround();
    around.launcherFolder = withFolder.path().toStdString();
    EXPECT_FALSE(sessionBusWithinReach(around));
}

// The environment of the test program, put back as it was when a test ends.
class SavedVariable
{
  public:
    explicit SavedVariable(const char *name) : m_name(name)
    {
        if (const char *value = std::getenv(name))
            m_value = value;
    }
    ~SavedVariable()
    {
        if (m_value)
            ::setenv(m_name, m_value->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    const char *m_name;
    std::optional<std::string> m_value;
};

TEST_F(SessionBusLookup, OutOfReach_DBusIsToldThereIsNoBus_AGivenAddressStays)
{
    if (::access("/usr/bin/dbus-launch", X_OK) == 0)
        GTEST_SKIP() << "dbus-launch is installed here";
    const SavedVariable address("DBUS_SESSION_BUS_ADDRESS");
    const SavedVariable runtimeFolder("XDG_RUNTIME_DIR");
    const SavedVariable path("PATH");
    ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    ::setenv("PATH", programs().c_str(), 1);

    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/given", 1);
    platform::skipHopelessBusLaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/given");

    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    platform::skipHopelessBusLaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
}

} // namespace
