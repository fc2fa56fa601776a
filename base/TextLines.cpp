/*
 * Cuts text into trimmed views without copying, so the results are valid only as long as the
 * caller's characters.
 */
#include "base/TextLines.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlanks = " \t\r";

} // namespace

std::string_view Trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

std::vector<std::string_view> ContentLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A last line without a newline ends at the text's size; the clamp below then keeps end +
        // 1 from passing it.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && !line.starts_with('#')) {
            lines.push_back(line);
        }
    }
    return lines;
}
