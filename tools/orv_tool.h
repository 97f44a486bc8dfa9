// orv-tool: one function per subcommand; argv[0] is the subcommand's name.
#pragma once

int cmdRun(int argc, char** argv);
int cmdNewGame(int argc, char** argv);
int cmdAscii(int argc, char** argv);
int cmdCatalog(int argc, char** argv);
int cmdPath(int argc, char** argv);
int cmdRender(int argc, char** argv);
int cmdReplay(int argc, char** argv);
int cmdCheck(int argc, char** argv);

// Prints "orv-tool: <message>" on standard error and returns 2.
int toolError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Strict whole-number parsing of an argument; false on any junk.
bool parseIntArgument(const char* text, long long& value);
