#include "Wortrec.h"

#include <cstring>
#include <limits>
#include <utility>
#include <stdexcept>

wortrec::wortrec(const Texts &texts) { fill(texts); }

wortrec::wortrec(const Texts &texts, Padded)
{
    const std::size_t sum = texts[0].size() + texts[1].size() + texts[2].size() + texts[3].size();
    if (sum > kInline) {
        fill(texts);
        return;
    }
    // Each text is copied as a whole block to where it starts, and the next
    // one overwrites what lay past its end.
    char staged[2 * kInline];
    std::size_t offset = 0;
    for (std::size_t k = 0; k < kFields; ++k) {
        if (!texts[k].empty())
            std::memcpy(staged + offset, texts[k].data(), kInline);
        offset += texts[k].size();
        m_size[k] = static_cast<std::uint32_t>(texts[k].size());
    }
    std::memcpy(m_inline, staged, kInline);
}

wortrec::wortrec(const wortrec &other) { fill(other.texts()); }

wortrec::wortrec(wortrec &&other) noexcept { moveFrom(other); }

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

wortrec::~wortrec() { release(); }

void wortrec::setText(std::size_t k, std::string_view s)
{
    Texts all = texts();
    all.at(k) = s;
    replaceWith(all);
}

bool wortrec::operator==(const wortrec &other) const
{
    return m_size == other.m_size && std::memcmp(block(), other.block(), total()) == 0;
}

void wortrec::replaceWith(const Texts &texts)
{
    wortrec fresh(texts);
    *this = std::move(fresh);
}

void wortrec::fill(const Texts &texts)
{
    std::array<std::uint32_t, kFields> sizes{};
    std::size_t sum = 0;
    for (std::size_t k = 0; k < kFields; ++k) {
        if (texts[k].size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("wortrec: text too long");
        sizes[k] = static_cast<std::uint32_t>(texts[k].size());
        sum += texts[k].size();
    }
    char *to = m_inline;
    if (sum > kInline) {
        m_heap = new char[sum];
        to = m_heap;
    }
    m_size = sizes;
    for (std::string_view t : texts) {
        if (!t.empty())
            std::memcpy(to, t.data(), t.size());
        to += t.size();
    }
}

void wortrec::release() noexcept
{
    if (onHeap())
        delete[] m_heap;
    m_size = {};
}

void wortrec::moveFrom(wortrec &other) noexcept
{
    m_size = other.m_size;
    if (other.onHeap())
        m_heap = other.m_heap;
    else
        std::memcpy(m_inline, other.m_inline, other.total());
    other.m_size = {};
}
