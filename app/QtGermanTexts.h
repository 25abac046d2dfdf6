#pragma once

#include <QTranslator>

// Qt's own texts in German: the buttons, columns and tool tips that Qt makes
// for its dialogs (the picture choice's "Zurück", "Name", "Größe", "Öffnen",
// "Abbrechen"; a text field's menu), from the translations Qt ships. The
// program's own texts are German already and are not translated. While the
// object lives, Qt's texts are German; without the translations they stay
// English.

class QtGermanTexts
{
  public:
    QtGermanTexts();
    ~QtGermanTexts();
    QtGermanTexts(const QtGermanTexts &) = delete;
    QtGermanTexts &operator=(const QtGermanTexts &) = delete;

    bool loaded() const { return m_loaded; }

  private:
    QTranslator m_translator;
    bool m_loaded = false;
};
