#include "UmlautSpelling.h"

#include <algorithm>

namespace quiz {

namespace {

// The fewest typos (one character different, left out, too many, or two
// neighbours swapped) that align typed[0, i) with term[0, j), for every i and
// j, row by row; an optional letter is left out for free. With freeStart the
// term may begin anywhere, as when typed is to be a part of it.
class Alignment
{
  public:
    Alignment(const Spelling &typed, const Spelling &term, bool freeStart)
        : a_(typed), e_(term), columns_(term.chars.size() + 1), costs_((typed.chars.size() + 1) * columns_)
    {
        for (std::size_t i = 0; i <= a_.chars.size(); ++i) {
            for (std::size_t j = 0; j <= e_.chars.size(); ++j)
                at(i, j) = (i == 0 && (j == 0 || freeStart)) ? 0 : best(i, j);
        }
    }

    int cost(std::size_t i, std::size_t j) const { return costs_[i * columns_ + j]; }

    bool skipsTyped(std::size_t i, std::size_t j) const
    {
        return i > 0 && a_.optional[i - 1] && cost(i - 1, j) == cost(i, j);
    }
    bool skipsTerm(std::size_t i, std::size_t j) const
    {
        return j > 0 && e_.optional[j - 1] && cost(i, j - 1) == cost(i, j);
    }
    bool pairs(std::size_t i, std::size_t j) const
    {
        return i > 0 && j > 0 && cost(i - 1, j - 1) + differs(i, j) == cost(i, j);
    }
    bool swaps(std::size_t i, std::size_t j) const
    {
        return swapped(i, j) && cost(i - 2, j - 2) + 1 == cost(i, j);
    }
    bool typedExtra(std::size_t i, std::size_t j) const { return i > 0 && cost(i - 1, j) + 1 == cost(i, j); }

  private:
    int &at(std::size_t i, std::size_t j) { return costs_[i * columns_ + j]; }

    int differs(std::size_t i, std::size_t j) const { return a_.chars[i - 1] == e_.chars[j - 1] ? 0 : 1; }

    bool swapped(std::size_t i, std::size_t j) const
    {
        return i > 1 && j > 1 && a_.chars[i - 1] == e_.chars[j - 2] && a_.chars[i - 2] == e_.chars[j - 1];
    }

    int best(std::size_t i, std::size_t j) const
    {
        int cheapest = static_cast<int>(i + j);
        const auto consider = [&](int c) { cheapest = std::min(cheapest, c); };
        if (i > 0) {
            consider(cost(i - 1, j) + (a_.optional[i - 1] ? 0 : 1));
        }
        if (j > 0) {
            consider(cost(i, j - 1) + (e_.optional[j - 1] ? 0 : 1));
        }
        if (i > 0 && j > 0) {
            consider(cost(i - 1, j - 1) + differs(i, j));
        }
        if (swapped(i, j)) {
            consider(cost(i - 2, j - 2) + 1);
        }
        return cheapest;
    }

    const Spelling &a_;
    const Spelling &e_;
    std::size_t columns_;
    std::vector<int> costs_;
};

} // namespace

std::size_t Spelling::length() const
{
    return static_cast<std::size_t>(std::count(optional.begin(), optional.end(), false));
}

bool Spelling::hasOptional() const
{
    return std::find(optional.begin(), optional.end(), true) != optional.end();
}

bool spellsTheSame(const Spelling &typed, const Spelling &term)
{
    return Alignment(typed, term, false).cost(typed.chars.size(), term.chars.size()) == 0;
}

bool spellsAPartOf(const Spelling &typed, const Spelling &term)
{
    const Alignment alignment(typed, term, true);
    for (std::size_t j = 0; j <= term.chars.size(); ++j) {
        if (alignment.cost(typed.chars.size(), j) == 0)
            return true;
    }
    return false;
}

Keeping closestSpellings(const Spelling &typed, const Spelling &term)
{
    Keeping keeping{std::vector<bool>(typed.chars.size(), true), std::vector<bool>(term.chars.size(), true)};
    const Alignment alignment(typed, term, false);
    // Back from the end along one of the cheapest alignments, pairing letters
    // where that is as cheap, so that an umlaut typed differently is one
    // letter typed differently; an optional letter not paired is left out.
    std::size_t i = typed.chars.size();
    std::size_t j = term.chars.size();
    while (i > 0 || j > 0) {
        if (alignment.pairs(i, j)) {
            --i;
            --j;
        } else if (alignment.skipsTyped(i, j)) {
            keeping.typed[--i] = false;
        } else if (alignment.skipsTerm(i, j)) {
            keeping.term[--j] = false;
        } else if (alignment.swaps(i, j)) {
            i -= 2;
            j -= 2;
        } else if (alignment.typedExtra(i, j)) {
            --i;
        } else {
            --j; // a character of the term left out
        }
    }
    return keeping;
}

} // namespace quiz
