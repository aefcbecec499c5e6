// The species and reactor screen's header. Builds only for the program's
// entry; shell/ and the other screen folders cannot see it.
#include "mwd_comp.h"
