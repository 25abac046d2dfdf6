// Arbitrary bytes as a word list that "importieren" reads: read them, settle
// an uncertain first row both ways, and check what would become of them.
//
//  - Reading gives a list or one of the warnings, never anything else.
//  - Every entry has both terms; every text of it is one line (no TAB, CR or
//    LF) and trimmed, and valid UTF-8. Labels are empty or bracketed.
//  - The dictionary written from the list reads back with its labels and
//    all of its entries, in order, as the format carries them (a Ctrl-Z as a
//    blank, an empty description before a picture as one blank).

#include "DictionaryFile.h"
#include "DictionaryParser.h"
#include "ImportWarnings.h"
#include "Text.h"
#include "WordListFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void failed(const char *what)
{
    std::fprintf(stderr, "import broken: %s\n", what);
    std::abort();
}

void check(bool ok, const char *what)
{
    if (!ok)
        failed(what);
}

bool isKnownFailure(std::string_view failure)
{
    using namespace wordlists;
    return failure == kUnknownFormat || failure == kOldKvtml || failure == kNoEntries ||
           failure.starts_with(kXmlError) || failure.starts_with(kTooDeep);
}

bool isOneTrimmedLine(std::string_view text)
{
    return text.find_first_of("\t\r\n") == std::string_view::npos && text::trimView(text) == text &&
           dic::isValidUtf8(text);
}

std::string asCarried(std::string text)
{
    for (char &c : text) {
        if (c == dic::kCtrlZ)
            c = ' ';
    }
    return text;
}

void checkWritten(wordlists::WordList list)
{
    for (const wortrec &w : list.entries) {
        check(!w.s1.empty() && !w.s2.empty(), "an entry lacks a term");
        for (const std::string *field : {&w.s1, &w.s2, &w.inf, &w.pic})
            check(isOneTrimmedLine(*field), "a text is not one trimmed line of UTF-8");
    }
    for (const std::string *label : {&list.label1, &list.label2})
        check(label->empty() || (dic::isHeaderField(*label) && isOneTrimmedLine(*label)),
              "a label is no label");

    const dic::Dictionary d = wordlists::dictionaryOf(std::move(list));
    const std::optional<std::string> bytes = dic::dictionaryBytes(d, dic::Encoding::Utf8);
    check(bytes.has_value(), "no UTF-8 form");
    dic::Dictionary back;
    dic::DictionaryParser parser(back);
    parser.take(*bytes);
    parser.takeLastLine();
    parser.finish();
    check(parser.header() == dic::DictionaryParser::Header::Read, "the header is not read back");
    check(back.sprachbez1 == asCarried(d.sprachbez1) && back.sprachbez2 == asCarried(d.sprachbez2),
          "the labels change");
    check(back.worte.size() == d.worte.size(), "entries are lost");
    for (std::size_t i = 0; i < d.worte.size(); ++i) {
        const wortrec &w = d.worte[i];
        const wortrec expected{asCarried(w.s1), asCarried(w.s2),
                               w.inf.empty() && !w.pic.empty() ? " " : asCarried(w.inf), asCarried(w.pic)};
        check(back.worte[i] == expected, "an entry changes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    wordlists::ReadOutcome outcome =
        wordlists::readWordList(std::string(reinterpret_cast<const char *>(data), size));
    if (!outcome.failure.empty()) {
        check(isKnownFailure(outcome.failure), "an unknown failure");
        check(outcome.list.entries.empty() || outcome.failure != wordlists::kNoEntries,
              "entries and no entries");
        return 0;
    }
    check(!outcome.list.entries.empty() || outcome.list.uncertainFirstRow, "an empty list is read");
    for (const bool asLabels : {true, false}) {
        wordlists::WordList list = outcome.list;
        wordlists::takeFirstRow(list, asLabels);
        check(!list.uncertainFirstRow, "the first row stays uncertain");
        checkWritten(std::move(list));
    }
    return 0;
}
