// The resource loader: paths kept inside the resource folder, extension choice, and the typed cache.
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Debug;
using engine::Resources;

namespace {

constexpr std::array<std::string_view, 2> kAudio{".wav", ".ogg"};
const std::string kRefused = "Resources: refused path outside the resource folder: ";

void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A text file as a resource; counts its loads, and takes the text "bad" for a broken file.
struct Note {
    std::string text;
    static inline int loads = 0;

    static std::span<const std::string_view> resourceExtensions()
    {
        static constexpr std::array<std::string_view, 1> extensions{".txt"};
        return extensions;
    }
    static std::shared_ptr<Note> LoadResource(const fs::path& file)
    {
        ++loads;
        std::ifstream in(file);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return text == "bad" ? nullptr : std::make_shared<Note>(Note{text});
    }
};

// A second type over the same files: the cache must keep the two apart.
struct Shout {
    std::string text;
    static std::span<const std::string_view> resourceExtensions() { return Note::resourceExtensions(); }
    static std::shared_ptr<Shout> LoadResource(const fs::path& file)
    {
        return std::make_shared<Shout>(Shout{Note::LoadResource(file)->text + "!"});
    }
};

// base/Resources is the root; base/Resources2 and base/outside are beside it, reached by symlinks.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = fs::temp_directory_path() / ("crystal-resources-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(base);
        root = base / "Resources";
        WriteText(root / "Sound/Star.wav", "star");
        WriteText(root / "Sound/Both.wav", "both wav");
        WriteText(root / "Sound/Both.ogg", "both ogg");
        WriteText(root / "Musice/Theme.ogg", "theme");
        fs::create_directories(root / "Sound/Folder.wav");
        fs::create_symlink("Star.wav", root / "Sound/Alias.wav");
        WriteText(base / "outside/secret.wav", "secret");
        WriteText(base / "Resources2/x.wav", "sibling");
        fs::create_symlink(base / "outside/secret.wav", root / "Sound/Leak.wav");
        fs::create_symlink(base / "outside", root / "Out");
        fs::create_symlink("../Resources2", root / "Sibling");
        WriteText(root / "Materials/ImageMaterial.txt", "material");

        Resources::set_root(root);
        Note::loads = 0;
        Debug::set_quiet(true);
        Debug::set_listener([this](const std::string& line) { log.push_back(line); });
    }

    void TearDown() override
    {
        Debug::set_listener(nullptr);
        Debug::set_quiet(false);
        Resources::set_root({});
        fs::remove_all(base);
    }

    fs::path base;
    fs::path root;
    std::vector<std::string> log;
};

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused)
{
    struct Case {
        std::string path;
        std::string shown; // as the log line writes it
    };
    const std::vector<Case> cases{
        {"../x", "../x"},
        {"..", ".."},
        {"a/../../x", "a/../../x"},
        {"Sound/../../Resources2/x", "Sound/../../Resources2/x"},
        {"/etc/passwd", "/etc/passwd"},
        {"Sound/..\\..\\x", "Sound/..\\..\\x"},
        {"Sound/%00", "Sound/%00"},
        {std::string("Sound/Star\0.ogg", 15), "Sound/Star\\x00.ogg"},
        {"Sound/Leak", "Sound/Leak"},      // a file symlink to a file outside
        {"Out/secret", "Out/secret"},      // a folder symlink to a folder outside
        {"Out/missing", "Out/missing"},    // refused even where nothing is there
        {"Sibling/x", "Sibling/x"},        // Resources2 shares a prefix with Resources, not a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        log.clear();
        EXPECT_EQ(Resources::Resolve(c.path, kAudio), std::nullopt);
        EXPECT_EQ(log, std::vector<std::string>{kRefused + c.shown});
    }
}

TEST_F(ResourcesTest, PathsInsideTheFolderFindTheFirstExistingExtension)
{
    constexpr std::array<std::string_view, 2> oggFirst{".ogg", ".wav"};
    struct Case {
        std::string path;
        std::span<const std::string_view> extensions;
        std::optional<fs::path> file;
    };
    const std::vector<Case> cases{
        {"Sound/Star", kAudio, root / "Sound/Star.wav"},
        {"Sound/Both", kAudio, root / "Sound/Both.wav"},
        {"Sound/Both", oggFirst, root / "Sound/Both.ogg"},
        {"Musice/Theme", kAudio, root / "Musice/Theme.ogg"}, // the first that exists, not the first listed
        {"Sound/Alias", kAudio, root / "Sound/Alias.wav"},   // a symlink that stays inside
        {"Sound/Nope", kAudio, std::nullopt},
        {"Sound/Folder", kAudio, std::nullopt}, // a folder is not a resource
        {"Sound", kAudio, std::nullopt},
        {"", kAudio, std::nullopt},
        {"Sound/Star", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::Resolve(c.path, c.extensions), c.file);
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ResourcesTest, LoadCachesPerTypeAndPath)
{
    const std::shared_ptr<Note> first = Resources::Load<Note>("Materials/ImageMaterial");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "material");
    EXPECT_EQ(Resources::Load<Note>("Materials/ImageMaterial"), first);
    EXPECT_EQ(Note::loads, 1);

    const std::shared_ptr<Shout> other = Resources::Load<Shout>("Materials/ImageMaterial");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->text, "material!");
    EXPECT_EQ(Resources::Load<Note>("Materials/ImageMaterial"), first);

    Resources::ClearCache();
    const std::shared_ptr<Note> again = Resources::Load<Note>("Materials/ImageMaterial");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(Note::loads, 3);

    // A new root forgets what came from the old one.
    WriteText(base / "Other/Materials/ImageMaterial.txt", "other material");
    Resources::set_root(base / "Other");
    const std::shared_ptr<Note> moved = Resources::Load<Note>("Materials/ImageMaterial");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->text, "other material");
}

TEST_F(ResourcesTest, FailedLoadsGiveNoneAndAreNotCached)
{
    WriteText(root / "Materials/Broken.txt", "bad");
    EXPECT_EQ(Resources::Load<Note>("Materials/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("Materials/Broken"), nullptr);
    EXPECT_EQ(Note::loads, 2);

    WriteText(root / "Materials/Broken.txt", "mended");
    const std::shared_ptr<Note> mended = Resources::Load<Note>("Materials/Broken");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->text, "mended");

    // Neither a missing file nor a refused path reaches the loader.
    EXPECT_EQ(Resources::Load<Note>("Materials/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("../Resources2/x"), nullptr);
    EXPECT_EQ(Note::loads, 3);
    EXPECT_EQ(log, std::vector<std::string>{kRefused + "../Resources2/x"});
}

} // namespace
