// The folders are layers: every #include "dir/..." must run along an arrow
// that docs/layers.md allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {
// Who may include what: a folder or a single file, to folders or files, or "*".
using LayerRules = std::map<std::string, std::set<std::string>>;

// Parses the fenced block into direct permissions, then widens them until nothing changes. A
// document that cannot be opened yields an empty map, not an error.
LayerRules readLayerRules(const fs::path& document) {
    std::ifstream in(document);
    LayerRules rules;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            // The opening fence must match exactly; any other fence line, including the closing
            // one, ends the block.
            inBlock = line == "```layers";
            continue;
        }
        if (!inBlock) continue;
        std::istringstream words(line);
        std::string from, arrow, to;
        if (!(words >> from >> arrow) || arrow != "->") continue;
        // Repeated lines for one name add up, and a name with nothing after the arrow still gets
        // an entry, so its files may include just their own folder.
        std::set<std::string>& allowed = rules[from];
        while (words >> to) allowed.insert(to);
    }
    // A layer may include what the layers below it may include.
    for (bool grew = true; grew;) {
        // Sets only grow and the names are finite, so the loop ends even when rules form a cycle,
        // as base and platform do in the test below.
        grew = false;
        for (auto& [from, allowed] : rules) {
            if (allowed.count("*")) continue;
            // Walks a copy, so names added now are followed in the next pass. With render -> base
            // and base -> platform/platform.h, render gains platform/platform.h.
            for (const std::string& below : std::set<std::string>(allowed))
                if (rules.count(below))
                    for (const std::string& reach : rules[below])
                        if (reach != from) grew |= allowed.insert(reach).second;
        }
    }
    return rules;
}

// Every include of the tree that no rule allows, as "file: target".
std::vector<std::string> layerViolations(const fs::path& root, const LayerRules& rules) {
    static const std::regex includeLine(R"(^\s*#\s*include\s+"([a-z_/]+/[^"/]+)\")");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path relative = fs::relative(entry.path(), root);
        const std::string top = relative.begin()->string();
        if (top.rfind("build", 0) == 0 || top == "docs" || top[0] == '.') continue;
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = relative.generic_string();
        // The nearest line: the file's own, else its folder's, else the folder above.
        auto own = rules.find(file);
        for (std::string folder = file; own == rules.end() && folder.find('/') != std::string::npos;) {
            folder.erase(folder.rfind('/'));
            own = rules.find(folder);
        }
        if (own == rules.end()) {
            found.push_back(file + ": its folder has no line in docs/layers.md");
            continue;
        }
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            // A folder named on the right grants its own files, not its subfolders'.
            const std::string target = match[1], folder = target.substr(0, target.rfind('/'));
            const std::set<std::string>& allowed = own->second;
            if (folder == file.substr(0, file.rfind('/')) || allowed.count("*") || allowed.count(folder) ||
                allowed.count(target))
                continue;
            found.push_back(file + ": " + target);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tree is scanned.
    std::ofstream(path) << text;
}
}  // namespace

TEST(Layers, EveryIncludeOfTheGameRunsDownward) {
    const LayerRules rules = readLayerRules(fs::path(ORV_SOURCE_DIR) / "docs" / "layers.md");
    // Without this stop, a missing block would report each scanned file and hide the real cause.
    ASSERT_TRUE(rules.count("base") && rules.count("core")) << "docs/layers.md lost its block";
    const std::vector<std::string> violations = layerViolations(ORV_SOURCE_DIR, rules);
    std::string report;
    for (const std::string& v : violations) report += "\n  " + v;
    EXPECT_TRUE(violations.empty()) << "includes against docs/layers.md:" << report;
}

TEST(Layers, AnUpwardIncludeOrAnUnlistedFolderIsReported) {
    const fs::path root = freshScratchDirectory("orv-layers");
    writeFile(root / "docs" / "layers.md",
              "```layers\nbase -> platform/platform.h\nrender -> base\nplatform -> base\n"
              "platform/sdl -> platform\nplatform/main.cpp -> *\n```\n");
    writeFile(root / "base" / "a.h", "#include \"base/b.h\"\n#include \"platform/platform.h\"\n");
    writeFile(root / "base" / "b.cpp", "#include <cstdio>\n  #include \"render/draw.h\"  // upward\n");
    // platform/platform.h is reached through base; the backend header is not.
    writeFile(root / "render" / "draw.cpp",
              "#include \"base/a.h\"\n#include \"platform/platform.h\"\n#include \"platform/headless/headless.h\"\n");
    writeFile(root / "platform" / "main.cpp", "#include \"render/draw.h\"\n");
    // A backend reaches the interface, its own folder and base, never another backend;
    // a subfolder without a line of its own keeps its parent's.
    writeFile(root / "platform" / "sdl" / "win.cpp",
              "#include \"platform/platform.h\"\n#include \"platform/sdl/input.h\"\n#include \"base/a.h\"\n"
              "#include \"platform/web/keys.h\"\n");
    writeFile(root / "platform" / "record" / "rec.cpp", "#include \"base/a.h\"\n#include \"platform/sdl/input.h\"\n");
    writeFile(root / "extra" / "x.cpp", "#include \"base/a.h\"\n");
    writeFile(root / "build" / "gen.cpp", "#include \"render/draw.h\"\n");
    const std::vector<std::string> expected = {
        "base/b.cpp: render/draw.h",
        "extra/x.cpp: its folder has no line in docs/layers.md",
        "platform/record/rec.cpp: platform/sdl/input.h",
        "platform/sdl/win.cpp: platform/web/keys.h",
        "render/draw.cpp: platform/headless/headless.h",
    };
    EXPECT_EQ(layerViolations(root, readLayerRules(root / "docs" / "layers.md")), expected);
    fs::remove_all(root);
}
