// Runs crystal-author as its users do, in a scratch folder, and reads what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct AuthorRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // The lines of standard error.
    int errLines() const
    {
        int lines = 0;
        for (char c : err)
            lines += c == '\n' ? 1 : 0;
        return lines;
    }
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own for one test, gone afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "crystal-author-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

    // Runs the tool with these arguments (each passed as one word), with `environment`
    // ("NAME=value ...", already quoted) set for it.
    AuthorRun Run(const std::vector<std::string>& args, const std::string& environment = "") const
    {
        std::string command = environment + " " + Quote(CRYSTAL_AUTHOR);
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        command += " >" + Quote((path_ / ".out").string()) + " 2>" + Quote((path_ / ".err").string());
        const int status = std::system(command.c_str());
        AuthorRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(path_ / ".out");
        run.err = ReadFile(path_ / ".err");
        return run;
    }

    static std::string Quote(const std::string& word)
    {
        std::string quoted = "'";
        for (char c : word)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

private:
    std::filesystem::path path_;
};
