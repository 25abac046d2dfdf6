#pragma once

#include <string>
#include <string_view>

namespace wordlists {

// The text a field of HTML shows: "<br>" becomes a blank, every other tag
// goes, and character references are decoded ("&nbsp;" a blank, "&lt;" "<").
// A "<" that opens no tag and a reference that names no character stay as
// they stand.
std::string htmlToText(std::string_view html);

} // namespace wordlists
