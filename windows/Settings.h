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

    // "nur fällige Einträge": a round asks only the entries due today.
    // Each setter takes its option and writes it when it differs from the
    // one held.
    bool nurFaellige() const { return m_nurFaellige; }
    void setNurFaellige(bool on);
    // "Frage vorlesen": each question is read aloud when it shows.
    bool readQuestions() const { return m_readQuestions; }
    void setReadQuestions(bool on);

    QString path() const { return m_path; }

  private:
    void setOption(const QString &key, bool &held, bool on);

    QString m_path;
    quiz::JudgingOptions m_judging;
    bool m_nurFaellige = false;
    bool m_readQuestions = false;
};
