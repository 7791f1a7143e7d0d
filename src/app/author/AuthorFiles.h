// What the author's commands share: reading the item catalogue and a catalogue as a draft,
// picking one level, naming it in messages, and writing a catalogue back whole.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "progress/GameLevelManger.h"
#include "progress/ItemCatalogue.h"

namespace AuthorFiles {

// The item catalogue a run uses: the shipped items.json unless --item-file names another.
struct ItemFile {
    std::string path;
    ItemCatalogue Load() const { return ItemCatalogue::Load(path); }
    bool shipped() const;
};
std::string ShippedItemFile();

// A seed as typed: read whole here, since a plain conversion would wrap "-1" or a too long number silently.
std::uint64_t ParseSeed(const std::string& text);

// "--level N" for a command: refused below 1 when given, 0 when left out.
struct LevelOption {
    int number = 0;
    CLI::Option* option = nullptr;
    void Add(CLI::App& command, const char* what);
    // AuthorError when the option was given a number below 1.
    void Check() const;
};

// A catalogue file and one level in it, as the commands on one level take them.
struct LevelInFile {
    std::string file;
    LevelOption level;
    // The file as the positional `fileName`, and --level.
    void Add(CLI::App& command, const char* fileName);
};

// "FILE: level 28 (group Meadow, level 3 of 25)"
std::string LevelName(const std::string& file, const GameLevel& level, const GameLevelManger& catalogue);

// Authoring commands read drafts: groups without levels, levels without pairs or lines.
std::shared_ptr<GameLevelManger> LoadDraft(const std::string& file, const ItemCatalogue& items);

// Level `number` from 1; 0 (no --level) picks the only level of a single-level file.
std::shared_ptr<GameLevel> PickLevel(const GameLevelManger& catalogue, int number, const std::string& file);

// One level of a catalogue read as a draft, as the level commands take it.
struct OpenedLevel {
    ItemCatalogue items;
    std::shared_ptr<GameLevelManger> catalogue;
    std::shared_ptr<GameLevel> level;
    // "FILE: level N (group Name, level j of n)"
    std::string name;
};
OpenedLevel OpenLevel(const ItemFile& itemFile, const std::string& file, int number);

// Writes the catalogue once the loader has read the text back without a fault; the file is
// replaced whole, so a kill at any moment leaves the old file or the new one. A catalogue too
// large for a catalogue file in the readable layout is written compact, and so is one that
// was compact when read: laid out, it may grow several times over.
void WriteCatalogue(const std::string& path, const GameLevelManger& catalogue, const ItemCatalogue& items);

// The check of every -o, before anything opens it (a pipe opened for reading waits for a
// writer): an AuthorError naming the kind of a folder, pipe or device given.
void RefuseOutput(const std::string& path);

// A catalogue of one empty group.
std::shared_ptr<GameLevelManger> OneGroup(const std::string& name);

} // namespace AuthorFiles
