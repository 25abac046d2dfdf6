#include "HtmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlToText, LineBreaksAreBlanksTagsGoReferencesAreDecoded)
{
    struct Case
    {
        const char *html;
        const char *text;
    };
    const Case cases[] = {
        {"the dog<br>(animal)", "the dog (animal)"},
        {"a<BR/>b<br />c<br\tclass=\"x\">d", "a b c d"},
        {"<b>fett</b> und <i class=\"x\">schräg</i>", "fett und schräg"},
        {"<div>eins</div><div>zwei</div>", "einszwei"},
        {"<!-- Notiz -->Haus", "Haus"},
        {"<broad>x</broad>", "x"},
        {"&lt;small&gt;", "<small>"},
        {"a&nbsp;b", "a b"},
        {"Tom &amp; Jerry &quot;&apos;", "Tom & Jerry \"'"},
        {"Gr&ouml;&szlig;e &euro;", "Größe €"},
        {"&#228;&#xE4;&#X263a;", "ää☺"},
        // What names no character stays as it stands.
        {"&unbekannt; &#0; &#xD800; &#x110000; &#; &amp", "&unbekannt; &#0; &#xD800; &#x110000; &#; &amp"},
        {"a < b, 3<4", "a < b, 3<4"},
        {"<b ohne Ende", "<b ohne Ende"},
        {"x <a <b <c> y", "x  y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(wordlists::htmlToText(c.html), c.text);
    }
}

// Many "<" without a ">" cost one search for it, not one each.
TEST(HtmlToText, ManyUnclosedTagsAreText)
{
    std::string html;
    for (int i = 0; i < 200'000; ++i)
        html += "<a";
    EXPECT_EQ(wordlists::htmlToText(html), html);
}

} // namespace
