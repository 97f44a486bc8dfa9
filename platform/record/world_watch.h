// The recorder's and the replay's world hashes, cheaply: the same numbers as
// worldHashes(), but only the pieces of the tables written since the last
// call are hashed again. Between calls the tables are kept read-only; the
// first write to a page traps, notes the page and opens it, so a turn pays
// for the pages it writes and nothing for the 30 MB it leaves alone. Where
// pages cannot be guarded (the browser) every call hashes the whole world.
#pragma once
#include "base/world_hash.h"

WorldHashes watchedWorldHashes();
// The tables writable again and the trap handed back; the next call starts
// afresh. Called before the tables are freed, and at the end of a session.
void stopWatchingWorld();
