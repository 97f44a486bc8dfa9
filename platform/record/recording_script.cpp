// A recording written out as an input script.
#include <string>

#include "platform/record/recording.h"

namespace {
// Text from the file as it may stand in a comment: printable characters
// as they are, every other byte (a line break above all, which would start
// a script line of its own) and the backslash written as an escape.
std::string quoted(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative; as unsigned, both halves
        // taken below stay within 0 to 15. A line break, byte 10, comes out as \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

// The name "?" is taken as no name. Wrapping it in a string makes this a comparison of text, not
// of two pointers.
bool namedKey(int32_t code) { return std::string(virtualKeyName(code)) != "?"; }

std::string placeWord(const LoopPlace& place) {
    // Turn 0 is start-up: a script's first turn is 1.
    const int32_t turn = place.turn < 1 ? 1 : place.turn;
    // (7, 2) gives "7.2" and (7, 0) gives "7"; start-up loses its pauses, so (0, 3) gives "1".
    return place.pause > 0 && place.turn >= 1 ? std::to_string(turn) + "." + std::to_string(place.pause)
                                              : std::to_string(turn);
}

// Any value other than the two named, even one out of range, reads as "not opened".
const char* resultWord(int32_t result) {
    if (result == gameFileRead) return "read";
    if (result == gameFileNotRead) return "not there";
    return "not opened";
}
}  // namespace

// Goes through the events once, gathering those that share a place into at most one line for each
// sort of input. The events must stand in the order of their places, as the grouping and the early
// stop both rely on it.
std::string recordingAsScript(const Recording& recording, std::vector<std::string>& notes) {
    std::string out = "# ORV recording as an input script\n";
    for (const auto& [key, value] : recording.header) out += "# " + quoted(key) + ": " + quoted(value) + "\n";
    out += "# orv-tool run --frames " + std::to_string(recording.coveredTurn) + " --input THIS_FILE\n";
    // The headless pointer starts outside the window; a recording starts at 0, 0.
    out += "1 pointer 0 0\n";
    // Kept from place to place, since a recording holds each axis by itself and a script line
    // needs both: x 40 at turn 3, then y 25 at turn 5, gives "3 pointer 40 0" and "5 pointer 40
    // 25".
    int64_t x = 0, y = 0;
    const std::vector<RecordedEvent>& events = recording.events;
    // The inner loop moves `at`; its first event always matches `place`, so each round gets on by
    // at least one.
    for (size_t at = 0; at < events.size();) {
        const LoopPlace place = events[at].place;
        if (place.turn > recording.coveredTurn) break;
        const std::string word = placeWord(place);
        std::string down, up, clock;
        bool moved = false;
        std::string others;
        for (; at < events.size() && events[at].place == place; ++at) {
            const RecordedEvent& event = events[at];
            switch (event.kind) {
                case RecordedEvent::key:
                    if (namedKey(event.code))
                        (event.value ? down : up) += std::string(" ") + virtualKeyName(event.code);
                    else
                        others += "# " + word + ": key " + std::to_string(event.code) + " has no name in a script\n";
                    break;
                // Several moves at one place leave one line, with the last position.
                case RecordedEvent::pointerX: x = event.value, moved = true; break;
                case RecordedEvent::pointerY: y = event.value, moved = true; break;
                case RecordedEvent::calendar:
                    // Answers keep the order they were given in, as each is simply the next one:
                    // 100 and then 101 at turn 4 become "4 clock 100 101".
                    clock += ' ';
                    clock += std::to_string(event.value);
                    break;
                case RecordedEvent::message:
                    others += word + (event.value == messageQuit ? " quit\n" : " close\n");
                    break;
                case RecordedEvent::newGame:
                    others += "# " + word + ": a new game, seed " + std::to_string(event.value) + ", " +
                              std::to_string(event.code) + " gap attempts\n";
                    break;
                case RecordedEvent::read: {
                    // The index is used unchecked, so `code` must lie within `reads`.
                    const RecordedRead& read = recording.reads[static_cast<size_t>(event.code)];
                    const std::string what = "turn " + word + " reads '" + quoted(read.path) + "' (" + resultWord(read.result) +
                                             ", " + std::to_string(read.size) + " bytes)";
                    others += "# " + what + ": a script cannot hold those bytes; orv-tool run reads the file itself\n";
                    notes.push_back(what + ": the script replays to the same world only where that file holds the "
                                           "same bytes" + (place.turn == 0 ? " (start with --load-world FILE)" : ""));
                    break;
                }
                case RecordedEvent::window: {
                    // The headless backend gives every scale asked for; a
                    // capped one shows here.
                    const WindowAnswer answer = unpackWindowAnswer(event.value);
                    others += "# " + word + ": the window " +
                              (event.code == answerStart ? "started with" : "was given") + " scale " +
                              std::to_string(answer.scale) + (answer.fullscreen ? ", fullscreen" : "") + "\n";
                    break;
                }
                // Hashes and session times leave no line in the script.
                default: break;
            }
        }
        if (!down.empty()) out += word + " down" + down + "\n";
        if (!up.empty()) out += word + " up" + up + "\n";
        if (moved) out += word + " pointer " + std::to_string(x) + " " + std::to_string(y) + "\n";
        if (!clock.empty()) out += word + " clock" + clock + "\n";
        // Quits, closes and remarks follow the keys, pointer and clock of their place, whatever
        // their order among the events.
        out += others;
    }
    return out;
}
