/*
 * Turns script text into records line by line: the comment is cut off, the turn is read, the verb
 * picks how the remaining words are read, and the result is appended after an order check. The
 * first bad line ends the parse, leaving the lines before it in the vector. The vector is not
 * cleared at the start, so a filled one is continued and its last line takes part in the order
 * check.
 */
#include "platform/input_script.h"

#include <sstream>

#include "platform/platform.h"

bool parseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    std::istringstream input(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(input, raw)) {
        ++lineNumber;
        size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::string turnWord;
        // Blank and comment-only lines are skipped after being counted, so error messages give the
        // line's place in the text.
        if (!(words >> turnWord)) continue;
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        ScriptLine line{};
        // std::stoi stops at the first character that is no digit, so "5.2" gives turn 5 with used
        // at the dot, and "2" is read as the pause. "5x" leaves used short of the end and is
        // refused. "5." or a number too large throws, and the catch gives the same message.
        try {
            size_t used = 0;
            line.turn = std::stoi(turnWord, &used);
            if (used < turnWord.size() && turnWord[used] == '.') {
                size_t pauseUsed = 0;
                const std::string pauseWord = turnWord.substr(used + 1);
                line.pause = std::stoi(pauseWord, &pauseUsed);
                if (pauseUsed != pauseWord.size() || line.pause < 0) return fail("bad turn '" + turnWord + "'");
                used = turnWord.size();
            }
            if (used != turnWord.size() || line.turn < 1) return fail("bad turn '" + turnWord + "'");
        } catch (...) {
            return fail("bad turn '" + turnWord + "'");
        }
        std::string verb;
        std::string extra;
        if (!(words >> verb)) return fail("missing down, up or pointer");
        if (verb == "quit" || verb == "close") {
            line.kind = verb == "quit" ? ScriptLine::quitRequest : ScriptLine::closeRequest;
            if (words >> extra) return fail("unexpected '" + extra + "'");
        } else if (verb == "clock") {
            line.kind = ScriptLine::calendar;
            std::string value;
            while (words >> value) {
                try {
                    size_t used = 0;
                    line.seconds.push_back(std::stoll(value, &used));
                    // Without this check "12a" would pass as 12.
                    if (used != value.size()) return fail("bad clock '" + value + "'");
                } catch (...) {
                    return fail("bad clock '" + value + "'");
                }
            }
            if (line.seconds.empty()) return fail("clock needs at least one time");
        } else if (verb == "pointer") {
            line.kind = ScriptLine::pointer;
            if (!(words >> line.x >> line.y)) return fail("pointer needs X and Y");
            // Also catches a bad tail on Y: "pointer 10 5x" reads 10 and 5, then finds "x" left
            // over.
            if (words >> extra) return fail("unexpected '" + extra + "'");
        } else if (verb == "down" || verb == "up") {
            line.kind = verb == "down" ? ScriptLine::down : ScriptLine::up;
            std::string name;
            while (words >> name) {
                int key = virtualKeyFromName(name);
                if (key < 0) return fail("unknown key '" + name + "'");
                line.keys.push_back(key);
            }
            if (line.keys.empty()) return fail(verb + " needs at least one key");
        } else {
            return fail("unknown word '" + verb + "'");
        }
        // Equal positions are allowed, so several lines can act at one moment: 4.2 may follow 4.2,
        // but 4.1 may not. The headless backend relies on this order when it stops at the first
        // line not yet due.
        if (!lines.empty() && (line.turn < lines.back().turn ||
                               (line.turn == lines.back().turn && line.pause < lines.back().pause)))
            return fail("turns must not go backwards");
        lines.push_back(line);
    }
    return true;
}
