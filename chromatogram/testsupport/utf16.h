#pragma once

#include <string>
#include <string_view>

namespace stgwriter {

// UTF-8 to UTF-16 code units; a broken sequence becomes U+FFFD, zero characters are kept.
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace stgwriter
