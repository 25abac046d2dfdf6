#pragma once

#include "DictionaryState.h"

class Dialogs;
class QWidget;

// "exportieren": asks where to save the dictionary, in file order, and as
// what, proposing its name in the user's home folder, writes it there in the
// format of the filter chosen and tells how many entries went out, or why
// nothing was written. The dictionary file and its picture folder, at
// `location`, are never written.
void exportDictionary(Dialogs &dialogs, QWidget *parent, const dic::Dictionary &d,
                      const dic::Location &location);
