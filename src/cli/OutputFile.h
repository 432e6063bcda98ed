#pragma once

#include <string>
#include <string_view>

namespace pellorin::cli {

inline constexpr const char* outOptionName = "--out";

// Replaces the file at path by bytes atomically; an InputError when it
// cannot be written, and then no file, not even part of one, is left there.
void writeOutputFile(const std::string& path, std::string_view bytes);

} // namespace pellorin::cli
