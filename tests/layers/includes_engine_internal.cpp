// Must not compile outside the engine: the run driver is the engine's own.
#include "run_driver.h"
