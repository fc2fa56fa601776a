#pragma once
// The built game started as its own process on the test's X display, watched from outside as a
// player's desktop would.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Standard output of a shell command.
inline std::string Capture(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, read);
        }
        pclose(pipe);
    }
    return output;
}

// The id of the game's visible window once it shows, or "" when the time is up. Each search starts
// afresh: xdotool drops a whole search when a window it looks at vanishes under it, as short-lived
// windows do on a busy display while the game starts.
inline std::string FindGameWindow(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::string found = Capture("xdotool search --onlyvisible --name '^PIBO$' 2>/dev/null");
        found = found.substr(0, found.find('\n'));
        if (!found.empty() || std::chrono::steady_clock::now() >= deadline) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

inline std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline const std::filesystem::path kBuiltProgram = std::filesystem::path(PIBO_RUNTIME_DIR) / "pibo";

// The game (the built one unless another is named) started from the file system root with extra
// environment and arguments, standard output and error to files; killed by the destructor if it is still
// running.
class ProgramProcess {
public:
    explicit ProgramProcess(const std::vector<std::string>& environment,
                            const std::vector<std::string>& arguments = {},
                            const std::filesystem::path& program = kBuiltProgram)
        : errorPath(std::filesystem::temp_directory_path() / ("pibo-stderr-" + std::to_string(getpid()))),
          outputPath(std::filesystem::temp_directory_path() / ("pibo-stdout-" + std::to_string(getpid()))) {
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid = fork();
        if (pid == 0) {
            for (const std::string& assignment : environment) {
                putenv(const_cast<char*>(assignment.c_str()));
            }
            if (std::freopen(errorPath.c_str(), "w", stderr) == nullptr ||
                std::freopen(outputPath.c_str(), "w", stdout) == nullptr || chdir("/") != 0) {
                _exit(127);
            }
            std::vector<char*> argv;
            for (std::string& word : words) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~ProgramProcess() {
        if (!exitStatus) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove(errorPath);
        std::filesystem::remove(outputPath);
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // The exit code, or nothing when the game is still running after the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!exitStatus && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return exitStatus;
    }

    std::string ErrorOutput() const { return ReadTextFile(errorPath); }
    std::string Output() const { return ReadTextFile(outputPath); }

    pid_t pid = -1;

private:
    std::filesystem::path errorPath;
    std::filesystem::path outputPath;
    std::optional<int> exitStatus;
};
