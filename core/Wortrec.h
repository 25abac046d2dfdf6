#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One dictionary entry: four texts in the column order of the file.
//
// The four texts sit one after another in a single block: inside the record
// when together they fit its 48 bytes, as nearly all vocabulary does, on the
// heap otherwise. A dictionary of a million entries is then one allocation of
// 64 MB instead of four million strings in 128 MB and more, which is what
// makes loading it quick.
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
    // The same for a reader whose texts lie in a buffer that can be read 48
    // bytes past the end of each: short entries are then copied in whole
    // blocks, without a call per text.
    struct Padded
    {
    };
    static constexpr Padded padded{};
    wortrec(const Texts &texts, Padded);

    wortrec(const wortrec &other);
    wortrec(wortrec &&other) noexcept; // leaves other empty
    wortrec &operator=(const wortrec &other);
    wortrec &operator=(wortrec &&other) noexcept;
    ~wortrec();

    std::string_view s1() const { return text(0); }  // term in language 1
    std::string_view s2() const { return text(1); }  // term in language 2
    std::string_view inf() const { return text(2); } // description, may be empty
    std::string_view pic() const { return text(3); } // picture file name inside the picture folder, may be empty

    void setS1(std::string_view s) { setText(0, s); }
    void setS2(std::string_view s) { setText(1, s); }
    void setInf(std::string_view s) { setText(2, s); }
    void setPic(std::string_view s) { setText(3, s); }

    // Field k in column order: s1, s2, inf, pic.
    std::string_view text(std::size_t k) const
    {
        std::size_t offset = 0;
        for (std::size_t i = 0; i < k; ++i)
            offset += m_size[i];
        return {block() + offset, m_size[k]};
    }
    // All four at once, and all four as one text, one after the other.
    Texts texts() const
    {
        const char *p = block();
        const std::size_t a = m_size[0];
        const std::size_t b = a + m_size[1];
        const std::size_t c = b + m_size[2];
        return {std::string_view(p, a), std::string_view(p + a, m_size[1]), std::string_view(p + b, m_size[2]),
                std::string_view(p + c, m_size[3])};
    }
    std::string_view joined() const { return {block(), total()}; }
    void setText(std::size_t k, std::string_view s);

    bool operator==(const wortrec &other) const;

private:
    static constexpr std::size_t kInline = 48;

    std::size_t total() const { return std::size_t{m_size[0]} + m_size[1] + m_size[2] + m_size[3]; }
    bool onHeap() const { return total() > kInline; }
    const char *block() const { return onHeap() ? m_heap : m_inline; }
    // Sets the texts of an empty record.
    void fill(const Texts &texts);
    // The old block is released only once the new one is complete, so the
    // texts may point into it.
    void replaceWith(const Texts &texts);
    void release() noexcept;
    void moveFrom(wortrec &other) noexcept;

    std::array<std::uint32_t, kFields> m_size{};
    union {
        char m_inline[kInline];
        char *m_heap;
    };
};

static_assert(sizeof(wortrec) == 64);
