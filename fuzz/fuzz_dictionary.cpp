// Arbitrary bytes as a dictionary file: read them, edit the entries the way
// the editor can, save, read again, and check that the second reading holds
// exactly what the format carries of the first. The bytes are also given to
// the parser whole and in small pieces, which must agree with each other and
// with the load in everything.
//
// What the format carries, from reading R1 to reading R2 after a save:
//  - The labels: always, character for character. A label that was read is
//    a header field ("[...]", without TAB, CR, LF or Ctrl-Z); after a
//    rejected header, or a file without any non-empty line, the labels are
//    those held before, and the saved header carries them just the same. R2
//    always loads, without a warning.
//  - The encoding may switch (Windows-1252 bytes that happen to be valid
//    UTF-8 are saved as UTF-8; a file whose non-ASCII text was all in lines
//    that were dropped comes back as plain ASCII), the text never does.
//  - Entries with an empty s1 or s2 are dropped; all others stay, in order.
//  - A TAB, CR, LF or Ctrl-Z inside a field is written as a blank.
//  - An empty description before a picture is written as one blank and so
//    reads back as " ", with the picture in its own column.
//  - Fields are trimmed only where the line ends, never between fields: at
//    the front nothing is lost, since s1 as read begins with a character
//    above 32; at the back, starting from the last field, a field of codes 0
//    to 32 only becomes empty and the first field holding anything else loses
//    the codes 0 to 32 at its end. (This happens where a fifth column was
//    dropped behind a picture ending in blanks, or where an edit emptied the
//    description in front of a blank picture.)
//  - Everything after a Ctrl-Z in the file, and everything after a rejected
//    header, is not read and so not saved.

#include "Codepage.h"
#include "DictionaryFile.h"
#include "DictionaryParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

[[noreturn]] void failed(const char *what)
{
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

void check(bool ok, const char *what)
{
    if (!ok)
        failed(what);
}

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// One folder for the whole run; tmpfs where there is one, since every save
// flushes to disk. Kept in a plain array so that removing it at exit does not
// depend on the order in which statics are destroyed.
char g_folder[64];

const char *folder()
{
    if (g_folder[0] == '\0') {
        const char *base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::snprintf(g_folder, sizeof g_folder, "%s/merkulon-fuzz-XXXXXX", base);
        if (::mkdtemp(g_folder) == nullptr)
            failed("no temporary folder");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_folder, ec);
        });
    }
    return g_folder;
}

// Edits as the editor can make them, chosen by position.
void edit(Wortliste &worte)
{
    for (std::size_t i = 0; i < worte.size(); ++i) {
        wortrec &w = worte[i];
        switch (i % 5) {
        case 1:
            w.inf.clear();
            break;
        case 2:
            w.s2 += "\t\r\n\x1A"
                    "z";
            break;
        case 3:
            w.s1.clear();
            break;
        default:
            break;
        }
    }
}

// The entries as the format carries them, by the rule above.
Wortliste carried(const Wortliste &worte)
{
    Wortliste out;
    for (const wortrec &w : worte) {
        if (w.s1.empty() || w.s2.empty())
            continue;
        std::array<std::string, 4> f = {w.s1, w.s2, w.inf, w.pic};
        for (std::string &field : f) {
            for (char &c : field) {
                if (c == '\t' || c == '\r' || c == '\n' || c == '\x1A')
                    c = ' ';
            }
        }
        if (f[2].empty() && !f[3].empty())
            f[2] = " ";
        for (std::size_t k = f.size(); k-- > 0;) {
            std::string &field = f[k];
            while (!field.empty() && isBlank(field.back()))
                field.pop_back();
            if (!field.empty())
                break;
        }
        out.push_back({f[0], f[1], f[2], f[3]});
    }
    return out;
}

// What the parser gives for the bytes, given in pieces of the size.
struct Parsed
{
    dic::DictionaryParser::Header header;
    std::string label1;
    std::string label2;
    Wortliste worte;
    dic::Encoding encoding;

    bool operator==(const Parsed &) const = default;
};

Parsed parse(std::string_view bytes, std::size_t piece)
{
    dic::Dictionary read;
    dic::DictionaryParser parser(read);
    bool takesMore = true;
    for (std::size_t at = 0; takesMore && at < bytes.size(); at += piece)
        takesMore = parser.take(bytes.substr(at, piece));
    if (takesMore)
        parser.takeLastLine();
    parser.finish();
    return {parser.header(), read.sprachbez1, read.sprachbez2, read.worte, read.kodierung};
}

bool cleanField(std::string_view s)
{
    return s.find_first_of("\t\r\n\x1A") == std::string::npos && dic::isValidUtf8(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string dir = std::string(folder()) + "/";
    {
        std::ofstream file(dir + "f.dic", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }

    dic::Dictionary first;
    first.sprachbez1 = "[vorher1]";
    first.sprachbez2 = "[vorher2]";
    const dic::LoadOutcome read1 = dic::dicladen(first, dir, "f.dic");
    if (read1.result == dic::LoadResult::Loaded)
        check(read1.messages.empty(), "warning on a readable file");
    else
        check(read1.result == dic::LoadResult::HeaderRejected && read1.messages.size() == 1 &&
                  first.worte.empty(),
              "rejected header");

    // The bytes given to the parser whole and in pieces of 1 to 16 bytes:
    // line ends, characters and the encoding's first witness fall at other
    // places in them. Both agree with each other and with the load.
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Parsed whole = parse(bytes, std::max<std::size_t>(size, 1));
    const std::size_t piece = 1 + (size > 0 ? data[size - 1] % 16 : 0);
    check(parse(bytes, piece) == whole, "pieces differ from the whole");
    using Header = dic::DictionaryParser::Header;
    check((whole.header == Header::Rejected) == (read1.result == dic::LoadResult::HeaderRejected),
          "parser: header");
    if (whole.header != Header::Rejected) {
        check(whole.worte == first.worte && whole.encoding == first.kodierung, "parser: entries");
        if (whole.header == Header::Read)
            check(whole.label1 == first.sprachbez1 && whole.label2 == first.sprachbez2, "parser: labels");
    }

    // What the reader gives: header fields as labels, fields without line
    // structure in valid UTF-8, s1 beginning with a character above 32.
    for (const std::string *label : {&first.sprachbez1, &first.sprachbez2})
        check(dic::isHeaderField(*label) && cleanField(*label), "label");
    for (const wortrec &w : first.worte) {
        check(!w.s1.empty() && !isBlank(w.s1.front()), "s1 begins with a blank");
        check(cleanField(w.s1) && cleanField(w.s2) && cleanField(w.inf) && cleanField(w.pic), "field");
        check(!(w.inf.empty() && !w.pic.empty()), "picture without description");
    }

    dic::Dictionary edited = first;
    edit(edited.worte);
    const dic::SaveOutcome saved = dic::save2file(edited, dir + "f.dic", dir);
    check(saved.saved && saved.messages.empty(), "save failed");

    dic::Dictionary second;
    second.sprachbez1 = "[anders1]";
    second.sprachbez2 = "[anders2]";
    const dic::LoadOutcome read2 = dic::dicladen(second, dir, "f.dic");
    check(read2.result == dic::LoadResult::Loaded && read2.messages.empty(), "saved file does not load");
    check(second.sprachbez1 == first.sprachbez1 && second.sprachbez2 == first.sprachbez2, "labels differ");
    check(second.worte == carried(edited.worte), "entries differ");
    return 0;
}
