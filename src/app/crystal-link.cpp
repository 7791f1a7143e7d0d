// The game: runs the scenes in a window, or offscreen on a fixed 1/60 s clock.
#include "app/AssetFolder.h"
#include "app/FileText.h"
#include "app/PlayDriver.h"
#include "app/RunSeed.h"
#include "app/Trace.h"
#include "app/WholeNumber.h"
#include "content/Art.h"
#include "content/Scenes.h"
#include "effects/SaveNotice.h"
#include "generator/DailyLevel.h"
#include "generator/LevelCode.h"
#include "play/GameController.h"
#include "play/KeptPlay.h"
#include "play/LevelMaker.h"
#include "progress/CatalogueError.h"
#include "progress/GameCatalogue.h"
#include "screens/LevelUI_CodeEntry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/EndSignals.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/UserData.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// Prints to stderr under the program's name and returns 1, so a caller can report and end the run
// in one statement, as in return Fail(...).
int Fail(const std::string& message)
{
    std::fprintf(stderr, "crystal-link: %s\n", message.c_str());
    return 1;
}

// How long the game waits at exit for a store that does not take its last saves.
constexpr double kExitPatience = 3.0;
// Shared upper limit of --frames and --screenshot-at. One thousand million stays below
// 2,147,483,647, so it fits a long even where that has 32 bits.
constexpr long kMostFrames = 1'000'000'000;

// The keys that never landed, as one line: the first few by name, the rest counted.
std::string UnsavedLine(const std::vector<std::string>& keys)
{
    // With 10 keys the line names the first 8, joined by commas, and ends in "and 2 more"; with
    // exactly 8 nothing is appended.
    constexpr std::size_t kNamed = 8;
    std::string names;
    for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i)
        names += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamed)
        names += " and " + std::to_string(keys.size() - kNamed) + " more";
    // Both answers may be empty: an empty reason gets a general wording, and an empty journal name
    // means the keys were not kept aside, which changes the promise made to the player.
    const std::string why = engine::PlayerPrefs::saveProblem();
    const std::string journal = engine::PlayerPrefs::journalName();
    return "progress not saved (" + (why.empty() ? std::string("the store did not take it") : why) + "): " + names +
           (journal.empty() ? "; it could not be kept aside either"
                            : "; kept in " + journal + " and saved at the next start");
}

// The store file of a catalogue's progress. The shipped catalogue keeps the game's own store;
// any other one gets a store of its own, named by its content, so that its group 1 level 0
// never unlocks anything of the shipped game's.
std::string StoreFileFor(const std::filesystem::path& catalogue, const std::filesystem::path& shipped)
{
    // Equal paths settle it without reading either file. Otherwise the texts are compared, so an
    // exact copy of the shipped catalogue elsewhere still uses the game's own store, while a
    // change of one byte leads to a separate one.
    if (catalogue == shipped)
        return engine::PlayerPrefs::kDefaultFileName;
    const std::string text = FileText(catalogue);
    if (text == FileText(shipped))
        return engine::PlayerPrefs::kDefaultFileName;
    // FNV-1a: short, stable on every machine, and plenty to tell a few catalogues apart.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The unsigned char matters: a plain char may be signed, and a byte above 127 would then be
    // sign-extended and flip the upper bits, giving another file name on another platform.
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3ull;
    char name[40];
    // Always 16 hex digits, padded with zeros: 6 + 16 + 8 characters and the closing zero make 31,
    // within the 40 of the buffer.
    std::snprintf(name, sizeof name, "prefs-%016llx.sqlite3", static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

// Arguments, catalogue, start level and script are checked before the store and the window open,
// so a mistake found there ends the run without touching progress. A level that has to be made
// from a code comes later, once the backend is up. Locals are destroyed in reverse order, so the
// trace and the notices, declared early, outlive the backend and the driver.
int main(int argc, char** argv)
{
    CLI::App app{"Crystal Link: join each pair of tokens with a line and cover every crystal."};
    app.set_version_flag("--version", std::string("crystal-link ") + CRYSTAL_VERSION);
    std::string dataDir, cataloguePath, scriptPath, tracePath, exportPath, importPath, size, codeText, dailyText;
    // 0 means that no level was asked for; the check on --level refuses it as input, so the two
    // cannot be confused.
    int level = 0;
    // Optional because 0 is a valid seed and could not also stand for "not given".
    std::optional<std::uint64_t> seed;
    bool headless = false, autoplay = false;
    long frames = -1;
    std::vector<std::string> screenshots;
    app.add_option("--data-dir", dataDir, "Where progress and settings live (default: the user's data folder)");
    app.add_option("--catalogue", cataloguePath, "A level catalogue to play (default: the shipped one)");
    app.add_option("--level", level, "Start straight into level N, numbered from 1 as on the map")
        ->check(CLI::Validator(
            [](std::string& text) {
                // n stays 0 when stol throws, for text that is no number or too large a one, and
                // goes back to 0 when characters are left over, as in "3x". One range test then
                // refuses all these cases; an empty string tells CLI11 that the value is accepted.
                long n = 0;
                try {
                    size_t used = 0;
                    n = std::stol(text, &used);
                    if (used != text.size())
                        n = 0;
                } catch (const std::exception&) {
                }
                return n >= 1 && n <= INT_MAX ? std::string() : "levels are numbered from 1, not '" + text + "'";
            },
            "N"));
    // The option is kept so that its count can be asked for later: an empty code that was given is
    // still a code to read and refuse.
    auto* codeOption = app.add_option("--code", codeText, "Start straight into the level a code names (shown when a level is won)");
    std::string linkText;
    auto* linkOption = app.add_option("--code-link", linkText,
                                      "The same for a code that came in a link: one that opens no level opens the map, "
                                      "whose code panel shows it and says why")
                           ->excludes(codeOption);
    app.add_option("--daily", dailyText, "Start straight into the daily level of DATE (YYYY-MM-DD, UTC): today's or yesterday's")
        ->excludes(codeOption)
        ->excludes(linkOption);
    app.add_option("--seed", seed, "Start the random numbers from N (default: the clock; fixed with --headless)")
        ->check(WholeNumber<std::uint64_t>(0, UINT64_MAX));
    app.add_flag("--headless", headless, "Run offscreen on a fixed 1/60 s clock");
    app.add_option("--size", size, "The window's first size, or the offscreen picture's with --headless: WxH (default 540x960)");
    app.add_option("--frames", frames, "Stop after N frames")->check(WholeNumber(0L, kMostFrames));
    app.add_option("--script", scriptPath, "Scripted input, one event per line")->check(CLI::ExistingFile);
    app.add_flag("--autoplay", autoplay, "Solve every level through real pointer input");
    app.add_option("--screenshot-at", screenshots, "Save frame FRAME as a PNG: FRAME:FILE (repeatable)");
    app.add_option("--trace", tracePath, "Write scene loads, statuses, sounds and stored progress as JSON lines");
    auto* exportOption = app.add_option("--export-progress", exportPath, "Copy progress and settings into FILE, then exit");
    app.add_option("--import-progress", importPath, "Replace progress and settings with those of FILE, then exit")
        ->excludes(exportOption);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here as well, with their own text and exit code 0.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        return Fail(e.what());
    }
    // Seeded before a start level is made or a scene runs, so that draws from engine::Random in
    // either follow from this seed.
    engine::Random::InitState(SeedForRun(seed, headless));

    engine::SdlBackend::Options backendOptions;
    if (!size.empty()) {
        int w = 0, h = 0;
        char rest = 0;
        // The %c catches trailing text: "1080x1920" fills two fields and passes, "1080x1920px"
        // fills three and is refused.
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384)
            return Fail("--size takes WxH in pixels (such as 1080x1920), not '" + size + "'");
        backendOptions.width = w;
        backendOptions.height = h;
    }

    // Several files may ask for the same frame, so each frame keeps a list.
    std::map<long, std::vector<std::string>> shots;
    for (const std::string& s : screenshots) {
        // Only the first colon divides, so the file name may hold more of them: "30:a:b.png" saves
        // frame 30 as "a:b.png".
        const size_t colon = s.find(':');
        long frame = -1;
        try {
            if (colon != std::string::npos && colon > 0 && s[0] != '-' && s[0] != '+')
                frame = std::stol(s.substr(0, colon));
        } catch (const std::exception&) {
        }
        // Without a colon, frame is still -1 and the first test refuses it, before colon + 1 can
        // wrap round to 0. The last test refuses an empty file name.
        if (frame < 0 || frame > kMostFrames || colon + 1 >= s.size())
            return Fail("--screenshot-at takes FRAME:FILE with FRAME a whole number from 0 to " +
                        std::to_string(kMostFrames) + ", not '" + s + "'");
        shots[frame].push_back(s.substr(colon + 1));
    }

    const std::filesystem::path assets = AssetFolder();
    engine::Resources::set_root(assets / "Resources");
    const std::filesystem::path shippedCatalogue = assets / "levels" / "catalogue.json";
    // Filled in with the shipped path, so that StoreFileFor later finds both paths equal and picks
    // the game's own store.
    if (cataloguePath.empty())
        cataloguePath = shippedCatalogue.string();
    try {
        // Loaded before the start level is worked out: looking up a level, and building a daily
        // code from the item count, both read the catalogue.
        GameCatalogue::Load((assets / "items.json").string(), cataloguePath);
    } catch (const CatalogueError& e) {
        return Fail(e.what());
    }
    // What the game opens on: startLevel for a level taken from the catalogue, startCode for one
    // that is made, with startDate beside it when that is a daily level. With neither, scene 0
    // opens.
    std::shared_ptr<GameLevel> startLevel;
    std::optional<LevelCode> startCode;
    std::optional<DailyLevel::Date> startDate;
    const bool fromLink = linkOption->count() > 0;
    const bool codeGiven = codeOption->count() > 0 || fromLink;
    if (fromLink)
        codeText = linkText;
    if (level > 0 && (codeGiven || !dailyText.empty()))
        return Fail("--level starts a catalogue level; leave out --code and --daily with it");
    // A link's code that opens no level is the map's code panel's to show.
    const auto refuse = [&](const std::string& why) {
        // The result tells the caller whether to end: 1 from Fail for a typed code, 0 for a link,
        // whose text is handed to the code panel while the start level and code are cleared.
        if (!fromLink)
            return Fail((codeText.empty() ? "--code" : "--code " + codeText) + ": " + why);
        LevelUI_CodeEntry::offered = codeText;
        startCode.reset();
        startLevel.reset();
        return 0;
    };
    if (codeGiven) {
        std::string error;
        startCode = LevelCode::Read(codeText, error);
        if (!startCode && refuse(error))
            return 1;
        if (startCode)
            startLevel = LevelMaker::CatalogueLevelOf(*startCode, error);
        if (!error.empty() && refuse(error))
            return 1;
        if (startLevel)
            startCode.reset();
        else
            startDate = LevelMaker::DailyOf(*startCode);
    }
    if (!dailyText.empty()) {
        startDate = DailyLevel::Date::Read(dailyText);
        if (!startDate)
            return Fail("--daily takes a date as YYYY-MM-DD, not '" + dailyText + "'");
        // Read once, so the test and the message speak of the same day even if midnight UTC passes
        // between them.
        const DailyLevel::Date today = DailyLevel::Date::TodayUtc();
        if (!DailyLevel::Playable(*startDate, today))
            return Fail("the daily level of " + startDate->Text() + " cannot be played on " + today.Text() +
                        " (UTC): only today's and yesterday's");
        // From here a daily level travels as a code like a shared one; the date still held in
        // startDate is what makes it a daily level when it is made.
        startCode = DailyLevel::CodeFor(*startDate, GameCatalogue::items().itemCount());
    }
    if (level > 0) {
        // The command line counts from 1 and the catalogue from 0: --level 12 asks for ID 11.
        startLevel = GameCatalogue::levels()->GetLevelByID(level - 1);
        if (!startLevel)
            return Fail("there is no level " + std::to_string(level) + " (the catalogue has " +
                        std::to_string(GameCatalogue::levels()->levelCount()) + ")");
    }

    std::optional<InputScript> script;
    if (!scriptPath.empty()) {
        std::string error;
        script = InputScript::Load(scriptPath, error);
        if (!script)
            return Fail(error);
    }

    Trace trace;
    if (!tracePath.empty()) {
        std::string error;
        if (!trace.Open(tracePath, error))
            return Fail(error);
        // The listeners are set before the store opens and before the first scene loads, so the
        // trace misses neither. They hold the trace by reference.
        engine::SceneManager::set_loaded_listener([&](const engine::Scene& s) { trace.Scene(s.name); });
        engine::PlayerPrefs::set_commit_listener(
            [&](const std::string& key, const std::string& kind, const std::string& value) {
                trace.Stored(key, kind, value);
            });
        engine::AudioSource::set_play_listener([&](const std::string& clip) { trace.Sound(clip); });
        KeptPlay::set_resume_listener([&](const std::string& title, const KeptPlay& play) {
            trace.Resume(title, play.code, nlohmann::ordered_json(KeptPlay::LinesJson(play.lines)), play.clock,
                         static_cast<int>(play.undo.size()), play.hintSteps, play.hintLines);
        });
    }

    // Said at once in the trace; on screen once the scenes run.
    std::vector<std::string> notices;
    // Set even without a trace, since the notices are also shown on screen. They wait in the list
    // because no scene runs yet; beforeFrame shows and empties it.
    engine::PlayerPrefs::set_problem_listener([&](const std::string& notice) {
        notices.push_back(notice);
        if (trace.isOpen())
            trace.Notice(notice);
    });

    // The platform's pieces beside its backend, sound only for a game played in a window;
    // put back at the end.
    const bool plays = exportPath.empty() && importPath.empty();
    engine::Platform::Install(engine::OpenSdlPlatform(plays && !headless));
    // A destructor does this so that every return below is covered. The backend is declared later
    // and is therefore destroyed first, while the platform is still installed.
    const struct Uninstall {
        ~Uninstall() { engine::Platform::Install({}); }
    } uninstall;

    if (dataDir.empty())
        dataDir = engine::UserDataFolder("CrystalLink", "crystal-link");
    if (dataDir.empty()) {
        engine::Debug::Log("No folder for progress was found; progress lasts until the game closes.");
        engine::PlayerPrefs::OpenInMemory();
    } else {
        engine::PlayerPrefs::Open(dataDir, StoreFileFor(cataloguePath, shippedCatalogue));
    }

    // The two options exclude each other, so one empty path tells which was asked for. The store
    // was picked by the catalogue, so with --catalogue the copy concerns that catalogue's
    // progress.
    if (!exportPath.empty() || !importPath.empty()) {
        std::string error, backup;
        const bool ok = exportPath.empty() ? engine::PlayerPrefs::ImportFrom(importPath, error, &backup)
                                           : engine::PlayerPrefs::ExportTo(exportPath, error);
        engine::PlayerPrefs::Close();
        if (!ok)
            return Fail(error);
        // The joined text is a temporary, alive until the end of the whole printf statement, so
        // its c_str() can be passed here.
        if (exportPath.empty())
            std::printf("crystal-link: progress imported from %s%s\n", importPath.c_str(),
                        backup.empty() ? "" : ("; the progress it replaced is kept in " + backup).c_str());
        else
            std::printf("crystal-link: progress exported to %s\n", exportPath.c_str());
        return 0;
    }

    backendOptions.headless = headless;
    backendOptions.icon = [] { return Art::Get("app_icon")->texture(); };
    std::string error;
    auto backend = engine::SdlBackend::Open(backendOptions, &error);
    if (!backend)
        return Fail(error);
    // After the backend, whose own handlers these replace: a window or an offscreen run alike
    // ends through the exit below.
    engine::CatchEndSignals();

    if (trace.isOpen())
        trace.Display(backend->rendererName(), backend->drawsOnGpu());

    // Registered before the LoadScene calls below, which ask for scenes by name or number.
    RegisterScenes();
    if (startCode) {
        // Made before the first frame: the game opens on it.
        std::string error;
        std::optional<LevelMaker::Made> made = LevelMaker::MakeNow(
            *startCode, startDate ? LevelMaker::Purpose::Daily : LevelMaker::Purpose::Shared, startDate, error);
        // A refused typed code ends the run here; a refused link goes on without a made level and
        // opens scene 0.
        if (!made && refuse(error))
            return 1;
        if (made) {
            LevelMaker::Play(std::move(*made));
            engine::SceneManager::LoadScene("Game");
        } else {
            engine::SceneManager::LoadScene(0);
        }
    } else if (startLevel) {
        // The level is handed over before its scene is loaded, so it is in place when the scene
        // starts.
        GameController::set_assetGameLevel(startLevel);
        engine::SceneManager::LoadScene("Game");
    } else {
        engine::SceneManager::LoadScene(0);
    }

    PlayDriver driver(std::move(script), autoplay);
    if (trace.isOpen()) {
        // The tally is read only for the trace's final line, so it is kept only with a trace.
        driver.set_keeps_tally(true);
        driver.set_status_listener([&](const std::string& status) { trace.Status(status); });
        driver.set_screen_listener([&](const nlohmann::ordered_json& where) { trace.Screen(where); });
        driver.set_pause_listener([&](bool paused) { trace.Pause(paused); });
    }
    engine::LoopOptions loop;
    loop.fixedClock = headless;
    // Still -1 when --frames was not given; the option itself takes nothing below 0.
    loop.maxFrames = frames;
    // The making of a level, seen from the frames: when it begins and ends, and how long each
    // frame meanwhile takes.
    std::string making;
    auto frameBegan = std::chrono::steady_clock::now();
    loop.beforeFrame = [&](long frame) {
        if (engine::CaughtEndSignal())
            engine::Application::Quit();
        // Compares with the text of the frame before. Going from "A" to "B" writes the end of A,
        // then the beginning of B; going from or to an empty text writes just one of them.
        if (trace.isOpen() && LevelMaker::busyText() != making) {
            if (!making.empty())
                trace.Making(making, true);
            making = LevelMaker::busyText();
            if (!making.empty())
                trace.Making(making, false);
        }
        // Taken after the trace lines above, so that writing them does not count towards the
        // frame's time.
        frameBegan = std::chrono::steady_clock::now();
        for (const std::string& notice : notices)
            SaveNotice::Show(notice);
        notices.clear();
        // A frame to be saved is kept for reading after it is shown.
        backend->set_keepFrames(shots.count(frame) > 0);
        driver.BeforeFrame(frame);
    };
    bool shotFailed = false;
    loop.afterFrame = [&](long frame) {
        if (trace.isOpen() && !making.empty())
            trace.FrameTime(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameBegan).count());
        driver.AfterFrame(frame);
        if (auto it = shots.find(frame); it != shots.end())
            for (const std::string& path : it->second)
                shotFailed |= !backend->SaveScreenshot(path);
    };
    // What follows the game's last frame; in the browser the page runs the frames and this
    // is called from there.
    int status = 0;
    // The order matters: the tally is taken first, then the last saves get up to kExitPatience
    // seconds, and only then is the store closed.
    loop.finished = [&](long ran) {
        if (trace.isOpen())
            trace.Final(driver.FinalTally());
        const std::vector<std::string> unsaved = engine::PlayerPrefs::SaveKept(kExitPatience);
        const std::string unsavedLine = unsaved.empty() ? "" : UnsavedLine(unsaved);
        engine::PlayerPrefs::Close();
        // Progress that was lost is said first, whatever else went wrong.
        status = unsaved.empty() ? 0 : Fail(unsavedLine);
        // Each failure prints its own line, and all of them give status 1, so a later one never
        // hides lost progress. The closing headless line leaves the status alone; 600 frames are
        // reported as 10.00 s.
        if (!driver.failure().empty())
            status = Fail(driver.failure());
        else if (shotFailed)
            status = 1; // the backend has said which screenshot it could not write, and why
        else if (headless)
            std::printf("crystal-link: ran %ld frames offscreen (%.2f s of game time)\n", ran, ran / 60.0);
        // A signal adds this line without changing the status: a run ended by one still returns 0
        // when nothing else failed.
        if (const int signal = engine::CaughtEndSignal())
            std::fprintf(stderr, "crystal-link: ended by %s; %s\n", engine::EndSignalName(signal),
                         unsaved.empty() ? "all progress is saved"
                                         : "the progress not saved is named above");
    };
    engine::Engine::Run(*backend, loop);
    return status;
}
