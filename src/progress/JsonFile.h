// Reading and writing the game's JSON files: bounded parsing and a stable, readable layout.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "progress/CatalogueError.h"

class JsonFile {
public:
    // Nesting deeper than this is refused rather than followed.
    static constexpr int kMaxDepth = 64;
    // Files above this size are refused unread.
    static constexpr long long kMaxBytes = 12ll * 1024 * 1024;

    // The whole file as text; CatalogueError "NAME: ..." when it cannot be read.
    static std::string ReadText(const std::string& path);
    // Replaces the file whole (see engine/WholeFile.h); CatalogueError naming it when it cannot.
    static void WriteText(const std::string& path, const std::string& text);

    // Parses strictly: no comments, no duplicate keys, no trailing text, depth bounded.
    // Faults come as CatalogueError "NAME: ...".
    static nlohmann::json Parse(const std::string& text, const std::string& name);

    // Two-space indents; a value that fits in the line width stays on one line, and arrays of
    // small values are filled line by line. Floats are written in the fewest digits that read
    // back as the same float. Ends with a newline.
    static std::string Write(const nlohmann::ordered_json& value);

    // Checks of parsed fields. Each fault is a CatalogueError reading PREFIX FIELD ": " WHAT,
    // where PREFIX names the file and the record ("items.json: ", "x.json: level 3 (...): ").
    [[noreturn]] static void Fail(const std::string& prefix, const std::string& field, const std::string& what);
    // The first key, in name order, that is not among the known ones is refused.
    static void RefuseUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                                  const std::string& prefix, const std::string& fieldPrefix);
    // The member, or a fault when it is missing.
    static const nlohmann::json& Required(const nlohmann::json& object, const char* key, const std::string& prefix,
                                          const std::string& fieldPrefix);
    // A whole number within 32 bits.
    static int WholeNumber(const nlohmann::json& value, const std::string& prefix, const std::string& field);
    static const std::string& Text(const nlohmann::json& value, const std::string& prefix, const std::string& field);
    static bool Flag(const nlohmann::json& value, const std::string& prefix, const std::string& field);
};
