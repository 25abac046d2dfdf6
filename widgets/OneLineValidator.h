#pragma once

#include <QValidator>

// Keeps a text field to one line as the dictionary file has it: a typed or
// pasted TAB, CR or LF becomes a blank at once, so the field shows what the
// file will hold.
class OneLineValidator : public QValidator
{
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
