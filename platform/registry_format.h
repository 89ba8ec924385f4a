#pragma once

#include <string>
#include <string_view>

#include "platform/registry_document.h"

// The registry export format of the store's files:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Zandrix\qalt57\rgs730]
//   "InRazmernMol"=dword:00000001
//   "UName0"="Метан"
//   "Odd"=hex(1):41,00,42
//
// Texts are UTF-8 with " and \ escaped by a backslash. A REG_SZ is written between quotes only
// when it is plain text followed by its one terminating zero; any other REG_SZ (size zero,
// missing terminator, inner zero, control characters) and every other type is written as hex.
namespace platform {

inline constexpr std::string_view kRegistryFileHeader = "Windows Registry Editor Version 5.00";

// Never fails: a text without the header gives an empty damaged document; a line that is not
// understood is skipped and marks the document damaged.
RegistryDocument ParseRegistryText(std::string_view text);

// Every key path and value name must be plain text (see IsPlainText).
std::string FormatRegistryText(const RegistryDocument& document);

}  // namespace platform
