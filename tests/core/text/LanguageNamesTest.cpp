#include "LanguageNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct LabelCase
{
    std::string_view name;
    std::string_view label;
    std::optional<std::string_view> language;
};

std::string caseName(const ::testing::TestParamInfo<LabelCase> &info)
{
    return std::string(info.param.name);
}

class LanguageOfLabel : public ::testing::TestWithParam<LabelCase>
{
};

// A direction's label names its language as a first row of an imported
// table may: by German or English name or by code, here also in the
// dictionary's brackets and with a region.
TEST_P(LanguageOfLabel, NamesTheLanguageWithoutRegion)
{
    EXPECT_EQ(text::languageOfLabel(GetParam().label), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Labels, LanguageOfLabel,
                         ::testing::Values(LabelCase{"GermanNameInBrackets", "[Englisch]", "en"},
                                           LabelCase{"EnglishNameInBrackets", "[English]", "en"},
                                           LabelCase{"CodeInBrackets", "[en]", "en"},
                                           LabelCase{"CodeWithRegion", "[en_GB]", "en"},
                                           LabelCase{"CodeWithRegionByHyphen", "fr-CA", "fr"},
                                           LabelCase{"NameWithRegionInParentheses", "[Englisch (GB)]", "en"},
                                           LabelCase{"UmlautNameInOtherCase", "[FRANZÖSISCH]", "fr"},
                                           LabelCase{"WithoutBrackets", " Deutsch ", "de"},
                                           LabelCase{"BlanksInsideBrackets", "[ fr ]", "fr"},
                                           LabelCase{"NoLanguage", "[Vokabel]", std::nullopt},
                                           LabelCase{"NoLanguageWithHyphen", "[Wort-Art]", std::nullopt},
                                           LabelCase{"Empty", "", std::nullopt},
                                           LabelCase{"EmptyBrackets", "[]", std::nullopt},
                                           LabelCase{"OpenBracketOnly", "[", std::nullopt}),
                         caseName);

// The import's question "labels or an entry?" is unchanged: a region or
// brackets make no language name of a cell there.
TEST(NamesLanguage, RecognisesNamesAndCodesAlone)
{
    EXPECT_TRUE(text::namesLanguage("Spanisch"));
    EXPECT_TRUE(text::namesLanguage("english"));
    EXPECT_TRUE(text::namesLanguage("fr"));
    EXPECT_FALSE(text::namesLanguage("en_GB"));
    EXPECT_FALSE(text::namesLanguage("[en]"));
    EXPECT_FALSE(text::namesLanguage("Haus"));
    EXPECT_EQ(text::languageCode("Italienisch"), "it");
}

} // namespace
