#pragma once

#include <string>

class Dialogs;
class QWidget;

// "exportieren": reads the dictionary at dicpfad again as its file holds it
// (a read that fails gets its warning), asks where to save it and as what,
// proposing its name in the user's home folder, writes it there in the
// format of the filter chosen and tells how many entries went out, or why
// nothing was written. The dictionary file and its picture folder are never
// written.
void exportDictionary(Dialogs &dialogs, QWidget *parent, const std::string &dicpfad);
