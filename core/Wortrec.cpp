#include "Wortrec.h"

#include <limits>
#include <stdexcept>
#include <utility>

wortrec::wortrec(const Texts &texts) { fill(texts); }

wortrec::wortrec(const wortrec &other) { fill(other.texts()); }

wortrec &wortrec::operator=(const wortrec &other)
{
    if (this != &other)
        replaceWith(other.texts());
    return *this;
}

wortrec &wortrec::operator=(wortrec &&other) noexcept
{
    if (this != &other) {
        release();
        moveFrom(other);
    }
    return *this;
}

void wortrec::setText(std::size_t k, std::string_view s)
{
    Texts all = texts();
    all.at(k) = s;
    replaceWith(all);
}

bool wortrec::operator==(const wortrec &other) const
{
    return texts() == other.texts();
}

void wortrec::replaceWith(const Texts &texts)
{
    wortrec fresh(texts);
    *this = std::move(fresh);
}

void wortrec::fill(const Texts &texts)
{
    Sizes size{};
    std::size_t sum = 0;
    for (std::size_t k = 0; k < kFields; ++k) {
        if (texts[k].size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("wortrec: text too long");
        size[k] = static_cast<std::uint32_t>(texts[k].size());
        sum += texts[k].size();
    }
    char *to = m_text;
    if (sum > kInline) {
        char *block = new char[sizeof(Sizes) + sum];
        std::memcpy(block, size.data(), sizeof size);
        std::memcpy(m_text, &block, sizeof block);
        m_small[0] = kOnHeap;
        to = block + sizeof(Sizes);
    } else {
        for (std::size_t k = 0; k < kFields; ++k)
            m_small[k] = static_cast<std::uint8_t>(size[k]);
    }
    for (std::string_view t : texts) {
        if (!t.empty())
            std::memcpy(to, t.data(), t.size());
        to += t.size();
    }
}
