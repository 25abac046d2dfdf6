#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The family that the desktop's font configuration gives for "sans-serif",
// looked up once. Safe to call from any thread, so that the start-up warm-up
// can look it up before the first window needs it. "Sans Serif" where the
// configuration names none.
QString desktopSansSerifFamily();

// The font of the program's forms: the desktop's sans-serif family at 8 point,
// in place of the original's "MS Sans Serif". Named by its real family rather
// than Qt's generic "Sans Serif": that gives the same face, but Qt finds it
// only after asking the font configuration for a whole list of fallbacks.
QFont formFont();

// While it lives, the form font is also Qt's default font. Qt lays out the
// empty text of each new input field in the default font before the field
// takes its own, which would load the default font only for that. Made
// around the building of a form's controls; the default comes back after.
class FormFontAsDefault
{
  public:
    FormFontAsDefault();
    ~FormFontAsDefault();
    FormFontAsDefault(const FormFontAsDefault &) = delete;
    FormFontAsDefault &operator=(const FormFontAsDefault &) = delete;

  private:
    QFont m_default;
};

} // namespace platform
