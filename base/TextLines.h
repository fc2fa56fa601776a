#pragma once
#include <string_view>
#include <vector>

// `text` without the blanks, tabs and carriage returns around it.
std::string_view Trimmed(std::string_view text);

// The lines of a small text file of ours, each trimmed, leaving out empty lines and "#" comments.
std::vector<std::string_view> ContentLines(std::string_view text);
