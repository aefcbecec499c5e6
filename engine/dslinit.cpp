#include "ostrelle.h"

extern "C" __attribute__((visibility("default"))) void DSLINIT(
    double*, std::int16_t*, std::int16_t*, double*, double*, double*, double*, double*,
    double*, double*, double*, double*, double*, double*, double*, double*, double*)
{
}
