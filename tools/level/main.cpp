// Level compiler and decompiler.
//   pibo_level compile <contents.PIBO> <source.level> <LevelData{n}.PIBO>
//   pibo_level decompile <LevelData{n}.PIBO>      (prints the source)
#include "storage/VC_Obj.h"
#include "tools/level/LevelFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 4 && args[0] == "compile") {
        std::vector<std::string> errors;
        const bool compiled = CompileLevelFile(args[2], args[1], args[3], errors);
        PrintAll(errors);
        return compiled ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == "decompile") {
        std::string source;
        std::vector<std::string> notes;
        const bool read = DecompileLevelFile(args[1], source, notes);
        // The source goes to stdout and the notes to stderr, so redirected output holds the source
        // alone. It is written even when reading failed, with whatever `source` then holds.
        std::fwrite(source.data(), 1, source.size(), stdout);
        PrintAll(notes);
        return read ? 0 : 1;
    }
    std::fprintf(stderr, "usage: pibo_level compile <contents.PIBO> <source.level> <LevelData.PIBO>\n"
                         "       pibo_level decompile <LevelData.PIBO>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's name, so args[0] is the command and a compile with its three
    // paths makes four arguments.
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    DestroyAllContainers(); // the containers the files were read through
    return status;
}
