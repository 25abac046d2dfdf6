#pragma once

#include "DictionaryFile.h"
#include "ExportedList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline const std::string kExportFixtures = MERKULON_FIXTURES "/export/";

inline std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A dictionary file as "exportieren" reads it: by the dictionary reader.
inline wordlists::ExportedList storedList(const std::string &path)
{
    dic::Dictionary d;
    const dic::LoadOutcome outcome = dic::dicladen(d, {}, path);
    EXPECT_EQ(outcome.result, dic::LoadResult::Loaded) << path;
    EXPECT_TRUE(outcome.messages.empty()) << path;
    return {std::filesystem::path(path).stem().string(), d.sprachbez1, d.sprachbez2, d.worte};
}
