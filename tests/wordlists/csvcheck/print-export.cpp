// Writes what "exportieren" makes of a dictionary file to standard output:
// for read-csv.py, which reads the CSV with a CSV reader of its own, and for
// looking at a format by eye.
//   print-export csv|kvtml|anki <dictionary.dic>
#include "DictionaryFile.h"
#include "ExportFile.h"

#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char **argv)
{
    using wordlists::ExportFormat;
    const std::string_view format = argc == 3 ? argv[1] : "";
    if (format != "csv" && format != "kvtml" && format != "anki") {
        std::cerr << "usage: print-export csv|kvtml|anki <dictionary.dic>\n";
        return 2;
    }
    dic::Dictionary d;
    const dic::LoadOutcome outcome = dic::dicladen(d, {}, argv[2]);
    if (outcome.result != dic::LoadResult::Loaded || !outcome.messages.empty()) {
        std::cerr << argv[2] << " does not load\n";
        return 1;
    }
    const wordlists::ExportedList list{std::filesystem::path(argv[2]).stem().string(), d.sprachbez1,
                                       d.sprachbez2, d.worte};
    std::cout << wordlists::exportBytes(list, format == "csv"     ? ExportFormat::Csv
                                              : format == "kvtml" ? ExportFormat::Kvtml
                                                                  : ExportFormat::Anki);
    return std::cout.good() ? 0 : 1;
}
