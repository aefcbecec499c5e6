// The results screens' header. Builds only for the program's entry; shell/
// and the other screen folders cannot see it.
#include "results_screens.h"
