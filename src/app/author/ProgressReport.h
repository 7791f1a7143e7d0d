// Long work shown to the person waiting for it: on a terminal a bar redrawn in place (levels
// done of the total, the time so far and an estimate of the time left), elsewhere, where a
// redrawn line would only fill a log, a plain line every few seconds; nothing when quiet.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

class ProgressReport {
public:
    enum class Style { Bar, Lines, Quiet };

    // The bar on a terminal, lines elsewhere, nothing when quiet.
    static Style StyleFor(std::FILE* out, bool quiet);

    // `what` opens each plain line ("pack build"). A thread of its own keeps the time fresh
    // while the work runs, so a slow level still shows that something is happening.
    ProgressReport(std::FILE* out, Style style, int total, std::string what,
                   std::chrono::milliseconds lineEvery = std::chrono::seconds(5));
    // Stops the thread; a bar is drawn a last time and its line ended.
    ~ProgressReport();
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    // One more level made; safe from any thread.
    void LevelDone() { done_.fetch_add(1); }

    // "3 of 8 levels, 12 s so far, about 20 s left"; the estimate waits for the first level.
    static std::string Text(int done, int total, double seconds);

private:
    void Run();
    void Draw(bool last);

    std::FILE* out_;
    const Style style_;
    const int total_;
    const std::string what_;
    const std::chrono::milliseconds lineEvery_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::atomic<int> done_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
