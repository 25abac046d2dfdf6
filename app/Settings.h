#pragma once

#include "Options.h"

#include <QString>

#include <string>

// The program's options, kept in "Merkulon.ini" in the program folder. The
// file is read once, when the program starts, and written only when an
// option changes, so a damaged file stays as it is until then. A file that
// is missing, cannot be read or is damaged means every option off, no last
// dictionary and the first direction.
class Settings
{
  public:
    explicit Settings(const std::string &programFolder);

    Options options() const { return m_options; }
    // Takes the options and writes those that differ from the ones held.
    void setOptions(const Options &options);

    QString path() const { return m_path; }

  private:
    QString m_path;
    Options m_options;
};
