// orv-tool: one function per subcommand; argv[0] is the subcommand's name.
#pragma once
#include <initializer_list>
#include <cstdint>
#include <map>
#include <string>

int cmdRun(int argc, char** argv);
int cmdNewGame(int argc, char** argv);
int cmdAscii(int argc, char** argv);
int cmdCatalog(int argc, char** argv);
int cmdPath(int argc, char** argv);
int cmdRender(int argc, char** argv);
int cmdReplay(int argc, char** argv);
int cmdCheck(int argc, char** argv);
int cmdSurface(int argc, char** argv);
int cmdLevel(int argc, char** argv);

// Prints "orv-tool: <message>" on standard error and returns 2.
int toolError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether `arg` is one of a command's options that take a value: an option
// that is not is named as unknown before its value is missed.
bool knownOption(const char* arg, std::initializer_list<const char*> options);

// Strict whole-number parsing of an argument; false on any junk.
bool parseIntArgument(const char* text, long long& value);

// --shot K:IMAGE of run and replay: the frame of turn K (1 .. INT32_MAX)
// written as a BMP. False, with a message printed, for anything else.
using ShotList = std::map<int, std::string>;
bool parseShotArgument(const char* value, ShotList& shots);
// Writes each listed frame as its turn is presented; false once a write
// failed. The turn is the headless backend's, or turnNow's (a replay's own).
void writeShotsAsPresented(const ShotList& shots, bool& failed, int32_t (*turnNow)() = nullptr);
