#pragma once
#include "storage/PiboActorPatternDataByte.h"
#include "storage/String.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The actor patterns that level records refer to by id. Normally read from the shipped binary file
// (never written). When the development folder exists, every text file in it is one pattern of
// key=value lines instead, and the resulting list is written to the binary file at exit.
class ContentCatalog {
public:
    ContentCatalog(std::string devFolder, const std::string& contentsPath);
    ContentCatalog(const ContentCatalog&) = delete;
    ContentCatalog& operator=(const ContentCatalog&) = delete;

    // Creates the one catalogue on "dataDev" and "data/contents.PIBO" unless it exists already.
    static void Create();
    static ContentCatalog* Instance;

    // The value of the first line of the current item whose first '='-piece is exactly `key`.
    String GetValue(std::string_view key) const;

    // A copy of the first pattern whose id is exactly `id`; all zero bytes when there is none.
    PiboActorPatternDataByte FindPattern(std::string_view id) const;

    // The significant lines of one text item: line ends LF or CR LF; empty and '#' lines dropped.
    static std::vector<std::string> ReadItemLines(std::istream& text);

    std::string devFolder;
    PiboActorPatternDataByte workRecord{};
    uint64_t itemCount = 0;
    uint64_t currentItem = 0;
    bool fromBinary = false;
    std::vector<PiboActorPatternDataByte> patterns;
    std::vector<std::vector<std::string>> itemLines;

private:
    bool ListDevFolder(std::vector<std::string>& files) const;
    void ReadItems(const std::vector<std::string>& files);
    void BuildPatterns();
    void FillWorkRecord();
    void SetText(char (&field)[32], std::string_view key) const;
    void SetColor(std::string_view key);
};
