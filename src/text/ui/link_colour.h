// The link colours of the browser settings: "red,green,blue" text.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavo::text {

// Parses the text into red + green * 256 + blue * 65536. Each part is read
// as a decimal integer (leading white space and a sign allowed, reading
// stops at the first other character) of which only the low 8 bits count.
// False, and colour unchanged, when the first or second comma is missing or
// nothing follows the second comma.
[[nodiscard]] bool ParseLinkColour(std::wstring_view text, std::uint32_t& colour);

}  // namespace tavo::text
