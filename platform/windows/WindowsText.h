#pragma once
#include <string>
#include <string_view>

// The Windows API speaks UTF-16; the game speaks UTF-8.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The system's text for GetLastError(), in UTF-8.
std::string LastErrorText();
