#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// The game's own binary, started as a player starts it: in a process of its own, so nothing an
// earlier test left in this one (the saved record, which the game reads once per process, the
// tables, the remembered music) is there. Returns the exit status, or -1 when the game could
// not be started or did not exit by itself.
inline int runGame(const std::vector<std::string>& args) {
    std::vector<std::string> words{BRINDLEWAY_GAME_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
