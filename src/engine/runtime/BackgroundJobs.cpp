#include "engine/runtime/BackgroundJobs.h"

#include <atomic>
#include <list>
#include <memory>
#include <system_error>
#include <thread>

namespace engine {

namespace {

struct Job {
    ~Job()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }

    BackgroundJobs::Id id = 0;
    BackgroundJobs::Step step;
    BackgroundJobs::Done done;
    std::atomic<bool> finished = false;
    std::atomic<bool> stop = false;
    // Last, so that it starts once the rest is ready; not joinable where threads cannot start.
    std::thread thread;
};

std::list<std::unique_ptr<Job>> g_jobs;
// Cancelled jobs whose thread is still in its last slice; joined once it has ended, or at a reset.
std::list<std::unique_ptr<Job>> g_dropped;
BackgroundJobs::Id g_lastId = 0;

} // namespace

BackgroundJobs::Id BackgroundJobs::Start(Step step, Done done)
{
    auto job = std::make_unique<Job>();
    job->id = ++g_lastId;
    job->step = std::move(step);
    job->done = std::move(done);
    Job* running = job.get();
    try {
        job->thread = std::thread([running] {
            while (!running->stop && !running->step(running->stop)) {
            }
            running->finished = true;
        });
    } catch (const std::system_error&) {
        // No thread here (a page without workers): Poll runs the slices.
    }
    g_jobs.push_back(std::move(job));
    return g_lastId;
}

void BackgroundJobs::Cancel(Id id)
{
    g_jobs.remove_if([id](std::unique_ptr<Job>& job) {
        if (job->id != id)
            return false;
        if (job->thread.joinable()) {
            job->stop = true;
            g_dropped.push_back(std::move(job));
        }
        return true;
    });
}

bool BackgroundJobs::Running(Id id)
{
    for (const std::unique_ptr<Job>& job : g_jobs)
        if (job->id == id)
            return true;
    return false;
}

void BackgroundJobs::Poll()
{
    g_dropped.remove_if([](const std::unique_ptr<Job>& job) { return job->finished.load(); });
    // Small jobs' slices are far shorter than a frame; a large one takes one slice a frame.
    const auto until = std::chrono::steady_clock::now() + kFrameShare;
    for (const std::unique_ptr<Job>& job : g_jobs)
        if (!job->thread.joinable())
            while (!job->finished && std::chrono::steady_clock::now() < until)
                job->finished = job->step(job->stop);
    // A Done may start or cancel jobs: the ended ones are taken out first.
    std::list<std::unique_ptr<Job>> ended;
    for (auto it = g_jobs.begin(); it != g_jobs.end();)
        if ((*it)->finished)
            ended.splice(ended.end(), g_jobs, it++);
        else
            ++it;
    for (const std::unique_ptr<Job>& job : ended)
        if (job->done)
            job->done();
}

void BackgroundJobs::Reset()
{
    g_jobs.clear();
    g_dropped.clear();
}

} // namespace engine
