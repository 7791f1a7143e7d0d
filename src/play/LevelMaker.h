// The game's levels made from codes: shared codes, endless play and the daily level. A level
// is made off the main thread where threads can start, else by a few milliseconds of gate
// tries a frame (the same tries, so the same level); the made level is kept here for as long
// as it is played, with its code and its progress keys apart from the catalogue's.
#pragma once

#include "generator/DailyLevel.h"
#include "generator/LevelCode.h"
#include "generator/LevelMaking.h"
#include "model/GameLevel.h"

#include <memory>
#include <optional>
#include <string>

class LevelMaker {
public:
    enum class Purpose {
        Shared,  // a code typed, opened from a link, or given on the command line
        Endless, // chosen by size and difficulty; Next makes another of the same kind
        Daily,   // the day's level, its progress kept by date
    };

    struct Made {
        std::shared_ptr<GameLevel> level;
        LevelCode code;
        Purpose purpose = Purpose::Shared;
        // The daily level's date.
        std::optional<DailyLevel::Date> date;
    };

    // A made level, ready to play: its progress keys set and read. None, with one line in
    // `error`, when no level of that code can be made. Runs on the caller's thread.
    static std::optional<Made> MakeNow(const LevelCode& code, Purpose purpose,
                                       std::optional<DailyLevel::Date> date, std::string& error);
    // The catalogue's own level that a code names (a position code, or a board code whose puzzle
    // the catalogue holds, wherever it is), so that its stars count; none for the others, and
    // for a position past the catalogue's end, with why in `error`.
    static std::shared_ptr<GameLevel> CatalogueLevelOf(const LevelCode& code, std::string& error);
    // The date of today's or yesterday's daily level when the code is its; none.
    static std::optional<DailyLevel::Date> DailyOf(const LevelCode& code);
    // Plays the level of any code through the curtain: the catalogue's own, a board's, or one
    // made in the background (a daily's code opens the daily). Empty, or why it cannot.
    static std::string Open(const LevelCode& code);
    // Keeps `made` as the level being played and makes it the play scene's next level.
    static void Play(Made made);
    // No made level is being played any more.
    static void Forget() { _playing.reset(); }

    // Starts making a level as a background job; when it is ready it is played through the
    // curtain. Nothing while another is being made. Each Begin gives the line that tells the
    // player why none can be made, or nothing once the making has begun.
    [[nodiscard]] static std::string Begin(const LevelCode& code, Purpose purpose,
                                           std::optional<DailyLevel::Date> date = {});
    // A new endless level of that size and difficulty, on a fresh seed from the engine's generator.
    [[nodiscard]] static std::string BeginEndless(int width, int height, LevelMaking::Difficulty difficulty);
    // The daily level of that date; refused unless it is today's or yesterday's.
    [[nodiscard]] static std::string BeginDaily(const DailyLevel::Date& date);
    // After a made level: another endless level of the same kind (medium for a code of other ratings).
    [[nodiscard]] static std::string BeginNext();
    static bool busy();
    // What is being made, for the spinner ("9 × 9 medium").
    static std::string busyText();
    // The line that tells the player the last making ended with no level, once; then nothing.
    [[nodiscard]] static std::string TakeFailure();
    // Drops a making under way (its thread finishes its try and stops).
    static void Cancel();

    // The made level being played when `level` is it; none for a catalogue level.
    static const Made* Playing(const GameLevel* level);
    // The code of any level: a made level's own, or a catalogue level's board code (its
    // position code when its board is one no board code holds).
    static std::string CodeOf(const GameLevel& level);
    // What the play's header says: "Level 7", "Daily 30 Dec", "9 × 9 medium".
    static std::string TitleOf(const GameLevel& level);
    // The kind of a made level, "9 × 9 medium", "9 × 9, rating 13 to 17", or "9 × 9 shared" for a board's.
    static std::string KindText(const LevelCode& code);

    // The progress keys' beginnings.
    static std::string MadeProgress(const LevelCode& code) { return "Made:" + code.StoreText(); }
    static std::string DailyProgress(const DailyLevel::Date& date) { return "Daily:" + date.Text(); }
    // Days in a row, back from today (or from yesterday while today's is not yet won), whose
    // daily level was won.
    static int DailyStreak(const DailyLevel::Date& today);

private:
    static inline std::optional<Made> _playing;
};
