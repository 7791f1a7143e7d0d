// Runs crystal-link offscreen as a player's machine would, in a data folder of its own, and
// reads back its trace and its store.
#pragma once

#include "StoredValue.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class GameRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "crystal-game-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Runs the game with --headless, the data folder and a trace, plus `args`; its exit code.
    int Run(std::vector<std::string> args) { return Wait(Start(std::move(args))); }

    // The same, without waiting for it to end. Games run side by side each get a `name`
    // for their trace and their standard error; `data` is their data folder when not the shared one.
    pid_t Start(std::vector<std::string> args, const std::string& name = "", const std::filesystem::path& data = {})
    {
        std::vector<std::string> all{CRYSTAL_LINK, "--headless", "--data-dir", (data.empty() ? folder / "data" : data).string(),
                                     "--trace", trace(name).string()};
        all.insert(all.end(), args.begin(), args.end());
        const pid_t child = fork();
        if (child == 0) {
            const std::string log = errors(name).string();
            if (!std::freopen(log.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout))
                _exit(127);
            std::vector<char*> argv;
            for (auto& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return child;
    }

    // How a started game ended: its exit code, or 128 + the signal that ended it.
    static int Wait(pid_t child)
    {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::filesystem::path trace(const std::string& name = "") const
    {
        return folder / (name.empty() ? "trace.jsonl" : "trace-" + name + ".jsonl");
    }
    std::filesystem::path errors(const std::string& name = "") const
    {
        return folder / (name.empty() ? "stderr.txt" : "stderr-" + name + ".txt");
    }
    std::filesystem::path store() const { return folder / "data" / "prefs.sqlite3"; }

    std::vector<nlohmann::json> TraceLines(const std::string& name = "") const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(trace(name));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The trace's events of one kind.
    std::vector<nlohmann::json> Events(const std::string& kind, const std::string& name = "") const
    {
        std::vector<nlohmann::json> found;
        for (auto& e : TraceLines(name))
            if (e["event"] == kind)
                found.push_back(e);
        return found;
    }

    // A store entry as text, read with SQLite directly; empty when absent.
    std::string Stored(const std::string& key) const { return StoredValue(store(), key, ""); }

    std::filesystem::path folder;
};
