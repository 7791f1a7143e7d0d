// Background jobs: the work runs beside the frames, its end comes back in a frame on the main
// thread, and a cancelled job never reports.
#include "EngineTest.h"

#include "engine/runtime/BackgroundJobs.h"

#include <atomic>
#include <thread>

using engine::BackgroundJobs;

class BackgroundJobsTest : public EngineTest {
protected:
    // Frames until `id` has ended; false when it is still running after very many.
    bool FramesUntilEnded(BackgroundJobs::Id id)
    {
        for (int i = 0; i < 1'000'000 && BackgroundJobs::Running(id); ++i)
            Frames(1);
        return !BackgroundJobs::Running(id);
    }
};

TEST_F(BackgroundJobsTest, TheEndComesBackInAFrameOnTheMainThread)
{
    std::atomic<int> slices = 0;
    std::thread::id doneOn;
    int doneAfter = -1;
    const BackgroundJobs::Id id = BackgroundJobs::Start([&](const std::atomic<bool>&) { return ++slices == 50; },
                                                        [&] {
                                                            doneOn = std::this_thread::get_id();
                                                            doneAfter = slices;
                                                        });
    ASSERT_TRUE(FramesUntilEnded(id));
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_EQ(doneAfter, 50) << "Done ran before the work had ended";
}

TEST_F(BackgroundJobsTest, ACancelledJobStopsAndNeverReportsWhileTheNextOneDoes)
{
    std::atomic<bool> started = false;
    bool cancelledDone = false;
    const BackgroundJobs::Id cancelled = BackgroundJobs::Start(
        [&](const std::atomic<bool>& stop) {
            started = true;
            // A slice that only a cancel ends.
            while (!stop)
                std::this_thread::yield();
            return false;
        },
        [&] { cancelledDone = true; });
    while (!started)
        std::this_thread::yield();
    BackgroundJobs::Cancel(cancelled);
    EXPECT_FALSE(BackgroundJobs::Running(cancelled));

    // A Done may start the next job, whose own Done then comes in a later frame.
    int chained = 0;
    const BackgroundJobs::Id first = BackgroundJobs::Start([](const std::atomic<bool>&) { return true; }, [&] {
        ++chained;
        BackgroundJobs::Start([](const std::atomic<bool>&) { return true; }, [&] { ++chained; });
    });
    ASSERT_TRUE(FramesUntilEnded(first));
    for (int i = 0; i < 1'000'000 && chained < 2; ++i)
        Frames(1);
    EXPECT_EQ(chained, 2);
    EXPECT_FALSE(cancelledDone);
}
