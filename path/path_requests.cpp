#include "path/path_requests.h"

// Not written yet.
int walkRequest(int, int, int, int, int) { return 0; }
int pursuitRequest(int, int, int, int, int) { return 0; }
