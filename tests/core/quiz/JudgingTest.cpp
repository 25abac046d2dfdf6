#include "Judging.h"
#include "AccentFolding.h"
#include "Typo.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using quiz::Verdict;

constexpr quiz::JudgingOptions kOff{};
constexpr quiz::JudgingOptions kAccents{true, false};
constexpr quiz::JudgingOptions kTypos{false, true};
constexpr quiz::JudgingOptions kBoth{true, true};

// The verdict with the options off, accents ignored, typos forgiven, both.
struct Verdicts
{
    Verdict off, accents, typos, both;
};

struct JudgingCase
{
    const char *name;
    const char *answer;
    const char *expected;
    Verdict off, accents, typos, both;
    // With "Nur ganze Antworten" on as well, where that changes the verdicts;
    // every other row must judge alike with it.
    std::optional<Verdicts> wholeOnly = std::nullopt;
};

void PrintTo(const JudgingCase &c, std::ostream *os)
{
    *os << c.answer << " for " << c.expected;
}

class Judging : public ::testing::TestWithParam<JudgingCase>
{
};

constexpr Verdict R = Verdict::Right;
constexpr Verdict W = Verdict::Wrong;
constexpr Verdict F = Verdict::AlmostRight;

// The rule first: an answer right by it is right with every option; only one
// it judges wrong may become almost right.
TEST_P(Judging, GivesTheVerdictOfEachSetOfOptions)
{
    const JudgingCase &c = GetParam();
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, kOff).verdict, c.off);
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, kAccents).verdict, c.accents);
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, kTypos).verdict, c.typos);
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, kBoth).verdict, c.both);
    // The two-argument rule is the one with the options off.
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected), c.off == R);

    const Verdicts whole = c.wholeOnly.value_or(Verdicts{c.off, c.accents, c.typos, c.both});
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, {false, false, true}).verdict, whole.off);
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, {true, false, true}).verdict, whole.accents);
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, {false, true, true}).verdict, whole.typos);
    EXPECT_EQ(quiz::bewerten(c.answer, c.expected, {true, true, true}).verdict, whole.both);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Judging,
    ::testing::Values(
        // The case of every letter, umlauts and accents included; ß stays ß.
        JudgingCase{"UmlautInCapitals", "HAUSTÜR", "Haustür", R, R, R, R},
        JudgingCase{"ShortWithUmlaut", "äpfel", "Äpfel", R, R, R, R},
        JudgingCase{"ShortWithCapitalUmlaut", "ÜBUNG", "übung", R, R, R, R},
        JudgingCase{"AccentInCapitals", "ÉCOLE", "école", R, R, R, R},
        JudgingCase{"CapitalSharpS", "STRAẞE", "straße", R, R, R, R},
        // Umlauts differ from their base letters and from ae, oe, ue; without
        // accents they match both, on either side, but a plain "ue" stays two
        // letters.
        JudgingCase{"UmlautAsUe", "HAUSTUER", "Haustür", W, R, W, R},
        JudgingCase{"UmlautAsUeInALongTerm", "Schluessel", "Schlüssel", W, R, W, R},
        JudgingCase{"UmlautAsItsBaseLetter", "Schlussel", "Schlüssel", W, R, F, R},
        JudgingCase{"UeInCapitals", "MUELLER", "Müller", W, R, W, R},
        JudgingCase{"UmlautTypedForAStoredUe", "Müller", "Mueller", W, R, W, R},
        JudgingCase{"AeAndOeInShortTerms", "Oel", "Öl", W, R, W, R},
        JudgingCase{"AeForCapitalUmlaut", "aergern", "Ärgern", W, R, W, R},
        JudgingCase{"EachUmlautItsOwnWay", "Uebermudung", "Übermüdung", W, R, W, R},
        JudgingCase{"UeAsAPartOfTheTerm", "Schluessel", "der Schlüssel", W, R, W, R, Verdicts{W, W, W, W}},
        JudgingCase{"PlainUeIsNoUmlaut", "Feurwehr", "Feuerwehr", W, W, F, F},
        JudgingCase{"PlainUStaysWithoutE", "Mueller", "Muller", W, W, F, F},
        JudgingCase{"UeForAnotherUmlaut", "Oel", "Äl", W, W, W, W},
        JudgingCase{"UmlautCountsAsOneCharacter", "Baume", "die Bäume", W, W, W, W},
        JudgingCase{"TypoBesideAnUe", "Schluesel", "Schlüssel", W, W, W, F},
        JudgingCase{"TypoInAnUmlaut", "Mualler", "Müller", W, W, W, F},
        JudgingCase{"UmlautAsBaseLetter", "haustur", "Haustür", W, R, F, R},
        JudgingCase{"SharpSAsSs", "STRASSE", "Straße", W, R, W, R},
        JudgingCase{"AccentLeftOff", "ecole", "École", W, R, F, R},
        JudgingCase{"Cedilla", "garcon", "garçon", W, R, F, R},
        JudgingCase{"Tilde", "manana", "mañana", W, R, F, R},
        JudgingCase{"RingAbove", "angstrom", "Ångström", W, R, W, R},
        JudgingCase{"LettersWithAStroke", "lodz", "Łódź", W, R, W, R},
        JudgingCase{"DWithStroke", "DORDE", "Đorđe", W, R, W, R},
        JudgingCase{"OWithSlashAndAe", "aero", "Ærø", W, R, W, R},
        JudgingCase{"OeLigature", "oeuvre", "Œuvre", W, R, W, R},
        JudgingCase{"CombiningMark", "e\u0301cole", "école", W, R, W, R},
        JudgingCase{"AccentTypedWhereNoneIs", "résumé", "resume", W, R, W, R},
        // One typo in words of five characters or more.
        JudgingCase{"NeighboursSwapped", "Tsich", "Tisch", W, W, F, F},
        JudgingCase{"OneDifferent", "tosch", "Tisch", W, W, F, F},
        JudgingCase{"OneMissing", "aufwiedersehn", "aufwiedersehen", W, W, F, F},
        JudgingCase{"OneTooMany", "Tische", "Tisch", W, W, F, F},
        JudgingCase{"BlanksAroundATypo", "  Tsich \t", " Tisch", W, W, F, F},
        JudgingCase{"TwoTypos", "Tsihc", "Tisch", W, W, W, W},
        JudgingCase{"FourCharactersTyped", "Tisc", "Tisch", W, W, W, W},
        JudgingCase{"FourCharacterTerm", "Huas", "Haus", W, W, W, W},
        JudgingCase{"TypoAndSharpS", "Strase", "Straße", W, W, F, F},
        // The contiguous part still counts, and first; with whole answers only it
        // is wrong, unless a typo from the whole term is forgiven.
        JudgingCase{"PartOfALongerTerm", "WIEDER", "aufWiederSehen", R, R, R, R, Verdicts{W, W, W, W}},
        JudgingCase{"LastLetterCutOff", "the ca", "the cat", R, R, R, R, Verdicts{W, W, F, F}},
        JudgingCase{"CutOffAfterSixCharacters", "the hous", "the house", R, R, R, R, Verdicts{W, W, F, F}},
        JudgingCase{"CutOffWord", "le prof", "le professeur", R, R, R, R, Verdicts{W, W, W, W}},
        JudgingCase{"PartWithoutAccents", "FENETRE", "la fenêtre", W, R, W, R, Verdicts{W, W, W, W}},
        JudgingCase{"WholeWithoutAccents", "LA FENETRE", "la fenêtre", W, R, F, R},
        JudgingCase{"WholeWithATypo", "le profeseur", "le professeur", W, W, F, F},
        JudgingCase{"WholeInCapitals", "THE HOUSE", "the house", R, R, R, R},
        JudgingCase{"FiveCharactersOfALongerTerm", "wiede", "aufwiedersehen", W, W, W, W},
        JudgingCase{"TypoInAPart", "wiedre", "aufwiedersehen", W, W, W, W},
        JudgingCase{"ExactShortTerm", "haus", "Haus", R, R, R, R},
        JudgingCase{"EmptyAnswer", "", "Tisch", W, W, W, W},
        JudgingCase{"EmptyTerm", "Tisch", "  ", W, W, W, W}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Bewerten, LenientJudging)
{
    struct Case
    {
        const char *answer, *expected;
        bool right;
    };
    const Case cases[] = {
        {"haus", "Haus", true},
        {"  haus \t", "Haus ", true},
        {"HAUSTÜR", "Haustür", true}, // the case of every letter is ignored
        {"haustür", "Haustür", true},
        {"wieder", "aufwiedersehen", true},
        {"WIEDER", "aufWiederSehen", true},
        {"wiede", "aufwiedersehen", false},
        {"aufwiedersehen", "aufwiedersehen", true},
        {"aufwiedersehenx", "aufwiedersehen", false},
        {"by", "bye", false},
        {"bye", "goodbye", false}, // shorter than six: exact only
        {"grüß", "Grüße", false},  // five characters, six bytes: exact only
        {"guten tag", "Guten Tag", true},
        {"gutentag", "Guten Tag", false},
        {"", "Haus", false},
        {"   ", "Haus", false},
        {"Haus", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " / " + c.expected);
        EXPECT_EQ(quiz::bewerten(c.answer, c.expected), c.right);
    }
}

TEST(TypoPlaces, MarkTheCharactersOfTheTermAsStored)
{
    struct Case
    {
        const char *answer, *expected;
        quiz::JudgingOptions options;
        std::vector<std::size_t> places;
    };
    const Case cases[] = {
        {"Tsich", "Tisch", kTypos, {1, 2}},      // both swapped
        {"Tosch", "Tisch", kTypos, {1}},         // the one typed differently
        {"Fenter", "Fenster", kTypos, {3}},      // the one left out
        {"Fensster", "Fenster", kTypos, {3, 4}}, // the two around one too many
        {"Fensterr", "Fenster", kTypos, {6}},    // ... at the end only the one before
        {"Xfenster", "Fenster", kTypos, {0}},    // ... at the start only the one after
        {"Tsich", "  Tisch", kTypos, {3, 4}},    // counted in the untrimmed term
        {"Strase", "Straße", kBoth, {4}},        // ß is one character, if two without accents
        {"Grüse", "Grüße", kTypos, {3}},         // characters, not bytes
        {"Schluesel", "Schlüssel", kBoth, {5}},  // the umlaut written as the answer writes it
        {"Mueler", "Müller", kBoth, {2}},
        {"Mualler", "Müller", kBoth, {1}}, // the umlaut typed differently
        {"Kafee", "Café", kBoth, {}},      // four characters: no typo forgiven
        {"Tisch", "Tisch", kTypos, {}},    // no typo at all
        {"Tsihc", "Tisch", kTypos, {}},    // two typos
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " for " + c.expected);
        EXPECT_EQ(quiz::bewerten(c.answer, c.expected, c.options).places, c.places);
    }
}

TEST(OneTypo, NamesTheKindAndWhereItIs)
{
    using Kind = quiz::Typo::Kind;
    struct Case
    {
        std::u32string typed, term;
        bool typo;
        Kind kind;
        std::size_t at;
    };
    const Case cases[] = {
        {U"tosch", U"tisch", true, Kind::Different, 1},  {U"tisck", U"tisch", true, Kind::Different, 4},
        {U"tsich", U"tisch", true, Kind::Swapped, 1},    {U"itsch", U"tisch", true, Kind::Swapped, 0},
        {U"tich", U"tisch", true, Kind::Missing, 2},     {U"tisc", U"tisch", true, Kind::Missing, 4},
        {U"ttisch", U"tisch", true, Kind::Extra, 1}, // the first place where they part
        {U"tischx", U"tisch", true, Kind::Extra, 5},     {U"tisch", U"tisch", false, Kind::Different, 0},
        {U"tsihc", U"tisch", false, Kind::Different, 0}, {U"tisxhx", U"tisch", false, Kind::Different, 0},
        {U"tis", U"tisch", false, Kind::Different, 0},   {U"", U"t", true, Kind::Missing, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()) + " / " +
                     std::string(c.term.begin(), c.term.end()));
        const std::optional<quiz::Typo> typo = quiz::oneTypo(c.typed, c.term);
        ASSERT_EQ(typo.has_value(), c.typo);
        if (typo) {
            EXPECT_EQ(typo->kind, c.kind);
            EXPECT_EQ(typo->at, c.at);
        }
    }
}

TEST(AccentFolding, LeavesOffAccentsAndMarksOnly)
{
    struct Case
    {
        char32_t letter;
        const char *plain; // nullptr: stays as it is
    };
    const Case cases[] = {
        {U'é', "e"},     {U'É', "E"},     {U'ç', "c"},     {U'ñ', "n"},     {U'å', "a"},
        {U'ü', "u"},     {U'Ü', "U"},     {U'ł', "l"},     {U'Ł', "L"},     {U'đ', "d"},
        {U'ø', "o"},     {U'æ', "ae"},    {U'Œ', "OE"},    {U'ß', "ss"},    {U'ǘ', "u"},
        {U'ǿ', "o"},     {U'ơ', "o"},     {U'ẞ', "SS"},    {U'\u0301', ""}, // a combining acute accent
        {U'a', nullptr}, {U'ı', nullptr}, {U'и', nullptr}, {U'ά', nullptr}, {U'€', nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.letter));
        const text::AccentFold *fold = text::foldAccents(c.letter);
        if (c.plain == nullptr) {
            EXPECT_EQ(fold, nullptr);
        } else {
            ASSERT_NE(fold, nullptr);
            EXPECT_EQ(fold->to, c.plain);
        }
    }
}

TEST(AccentFolding, TableIsSortedAndFoldsToLettersAToZ)
{
    const auto table = text::accentFoldTable();
    ASSERT_GT(table.size(), 500u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(static_cast<unsigned>(table[i].from));
        if (i > 0) {
            EXPECT_LT(table[i - 1].from, table[i].from);
        }
        EXPECT_LE(table[i].to.size(), 2u);
        for (const char c : table[i].to)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << c;
    }
}

} // namespace
