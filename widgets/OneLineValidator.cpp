#include "OneLineValidator.h"

#include "Text.h"

QValidator::State OneLineValidator::validate(QString &input, int &) const
{
    for (QChar &c : input) {
        if (text::breaksLine(c.unicode()))
            c = QLatin1Char(' ');
    }
    return Acceptable;
}
