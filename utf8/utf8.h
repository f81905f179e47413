#pragma once
// Texts as UTF-8 bytes: lenient walking (a malformed byte is a character of
// its own), Unicode white space, and the simple one-to-one case mapping of
// Latin, Greek and Cyrillic letters. Pure C++, no locale.
#include <string>
#include <string_view>

namespace nak::utf8 {

// Code point at s[i]; len receives its byte length. A malformed byte counts
// as one character of its own (returned as 0xFFFD, never white space).
char32_t decodeAt(std::string_view s, size_t i, size_t& len);
// Appends the UTF-8 bytes of cp.
void encode(char32_t cp, std::string& out);
// Unicode white space, as the plan texts count it.
bool isSpace(char32_t c);
char32_t lowerCp(char32_t c);
char32_t upperCp(char32_t c);

// s in lower case, letter by letter; a malformed byte is kept as it is.
std::string foldCase(std::string_view s);
// The words of s (split at runs of white space, empties dropped) joined with
// single spaces: trims and collapses in one pass.
std::string collapseSpaces(std::string_view s);
// s without white space at either end.
std::string trimSpaces(std::string_view s);
// The first n characters of s.
std::string firstChars(const std::string& s, size_t n);
// s with its first letter in upper case ("ß" becomes "SS").
std::string capitalised(const std::string& s);

}  // namespace nak::utf8
