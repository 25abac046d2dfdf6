#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Runs a test in the time zone of Berlin (CET, CEST from the last Sunday of
// March to the last Sunday of October), from the TZ database, whatever the
// machine's own zone is; the old TZ comes back afterwards.
class BerlinTime : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> m_old;
};
