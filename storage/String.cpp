/*
 * Cuts the held text at its '=' characters in one pass from left to right, leaving that text
 * unchanged.
 */
#include "storage/String.h"

std::vector<std::string> String::Split() const {
    std::vector<std::string> pieces;
    size_t start = 0;
    // After the last piece start becomes size + 1, which ends the loop.
    while (start <= value.size()) {
        size_t end = value.find('=', start);
        if (end == std::string::npos) {
            end = value.size();
        }
        if (end > start) {
            pieces.push_back(value.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}
