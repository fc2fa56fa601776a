#pragma once
#include <string_view>

// Whether `text` can be a language's code ("ja", "en", "pt_BR"): it names a folder of catalogues, so
// letters, digits, '_' and '@' only, at most 32 of them, and nothing that leads to another folder.
bool IsLanguageCode(std::string_view text);
