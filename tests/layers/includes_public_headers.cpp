// What every layer may include.
#include "checked_array.h"
#include "ostrelle.h"

int LayerProbePublic() { return ostrelle::kDataFileCount; }
