#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// One dictionary entry: four texts in the column order of the file.
//
// The four texts sit one after another in a single block: inside the
// 64-byte record when together they take at most 60 bytes, as nearly all
// vocabulary does, on the heap otherwise. A dictionary of a million entries
// then takes 64 MB in the blocks of its list instead of four million strings
// in 128 MB and more, which is what makes loading it quick.
class wortrec
{
public:
    static constexpr std::size_t kFields = 4;
    using Texts = std::array<std::string_view, kFields>;

    wortrec() noexcept {}
    // Throws std::length_error for a text of 4 GiB or more.
    wortrec(std::string_view s1, std::string_view s2, std::string_view inf = {}, std::string_view pic = {})
        : wortrec(Texts{s1, s2, inf, pic})
    {
    }
    explicit wortrec(const Texts &texts);

    wortrec(const wortrec &other);
    wortrec(wortrec &&other) noexcept { moveFrom(other); } // leaves other empty
    wortrec &operator=(const wortrec &other);
    wortrec &operator=(wortrec &&other) noexcept;
    ~wortrec() { release(); }

    std::string_view s1() const { return text(0); }  // term in language 1
    std::string_view s2() const { return text(1); }  // term in language 2
    std::string_view inf() const { return text(2); } // description, may be empty
    std::string_view pic() const { return text(3); } // picture file name inside the picture folder, may be empty

    void setS1(std::string_view s) { setText(0, s); }
    void setS2(std::string_view s) { setText(1, s); }
    void setInf(std::string_view s) { setText(2, s); }
    void setPic(std::string_view s) { setText(3, s); }

    // Field k in column order: s1, s2, inf, pic.
    std::string_view text(std::size_t k) const { return texts()[k]; }
    // All four at once, and all four as one text, one after the other.
    Texts texts() const
    {
        const Sizes size = sizes();
        const char *p = onHeap() ? heap() + sizeof(Sizes) : m_text;
        Texts t;
        for (std::size_t k = 0; k < kFields; ++k) {
            t[k] = std::string_view(p, size[k]);
            p += size[k];
        }
        return t;
    }
    std::string_view joined() const
    {
        const Sizes size = sizes();
        return {onHeap() ? heap() + sizeof(Sizes) : m_text, std::size_t{size[0]} + size[1] + size[2] + size[3]};
    }
    void setText(std::size_t k, std::string_view s);

    bool operator==(const wortrec &other) const;

private:
    using Sizes = std::array<std::uint32_t, kFields>;
    static constexpr std::size_t kInline = 60;
    // m_small[0] of an entry on the heap; inline sizes are at most 60.
    static constexpr std::uint8_t kOnHeap = 0xFF;

    bool onHeap() const { return m_small[0] == kOnHeap; }
    // On the heap, m_text holds the address of a block of the four sizes
    // followed by the texts.
    char *heap() const
    {
        char *block;
        std::memcpy(&block, m_text, sizeof block);
        return block;
    }
    Sizes sizes() const
    {
        Sizes size;
        if (onHeap()) {
            std::memcpy(size.data(), heap(), sizeof size);
        } else {
            for (std::size_t k = 0; k < kFields; ++k)
                size[k] = m_small[k];
        }
        return size;
    }

    // Sets the texts of an empty record.
    void fill(const Texts &texts);
    // The old block is released only once the new one is complete, so the
    // texts may point into it.
    void replaceWith(const Texts &texts);
    void release() noexcept
    {
        if (onHeap())
            delete[] heap();
        std::memset(m_small, 0, sizeof m_small);
    }
    // Inline texts or the heap block's address: either way within the text
    // area, which is moved whole.
    void moveFrom(wortrec &other) noexcept
    {
        std::memcpy(m_small, other.m_small, sizeof m_small);
        std::memcpy(m_text, other.m_text, sizeof m_text);
        std::memset(other.m_small, 0, sizeof other.m_small);
    }

    std::uint8_t m_small[kFields] = {}; // the sizes of an inline entry
    char m_text[kInline] = {};
};

static_assert(sizeof(wortrec) == 64);
