#pragma once

#include "Judging.h"

#include <QString>

#include <string>

// The program's options, kept in "Merkulon.ini" in the program folder. The
// file is read once, when the program starts, and written only when an
// option changes, so a damaged file stays as it is until then. A file that
// is missing, cannot be read or is damaged means every option off.
class Settings
{
  public:
    explicit Settings(const std::string &programFolder);

    quiz::JudgingOptions judging() const { return m_judging; }
    // Takes the options and writes them when they differ from those held.
    void setJudging(const quiz::JudgingOptions &options);

    // "Frage vorlesen": each question is read aloud when it shows.
    bool readQuestions() const { return m_readQuestions; }
    // Takes the option and writes it when it differs from the one held.
    void setReadQuestions(bool on);

    QString path() const { return m_path; }

  private:
    QString m_path;
    quiz::JudgingOptions m_judging;
    bool m_readQuestions = false;
};
