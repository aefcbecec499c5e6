// The engine entries of the reactor types, bound by library name at their
// first call and kept for the rest of the process: DSLINIT of Ostrelle
// (types 1, 2, 4), DSLEM of Vanquor (3), DSLLF of Brissel (5), DSLMZ of
// Ferrund (6). A library is looked for in the program's own folder (the
// build tree), then in the installed library folder relative to it (lib/
// beside bin/), then on the system's library path, never in the current
// folder.
#pragma once

#include <QString>
#include <cstdint>

#include "ostrelle.h"

namespace quarvel {

using DslemFn = void (*)(double*, std::int16_t*, std::int16_t*, double*, double*, double*, double*, double*,
                         double*, double*, double*, double*, double*, double*, double*, double*);
using DsllfFn = void (*)(double*, std::int16_t*, std::int16_t*, double*, double*, double*, double*, double*,
                         double*, double*, double*, double*, double*, double*);
using DslmzFn = void (*)(double*, std::int16_t*, double*, double*, double*, double*, double*, double*, double*,
                         double*, double*, double*, double*, double*);

// Where the entries come from; tests give fakes.
class EngineEntries {
public:
    virtual ~EngineEntries() = default;
    // The entry, or null with `error` naming the library or entry missing.
    virtual DslinitFn Dslinit(QString& error) = 0;
    virtual DslemFn Dslem(QString& error) = 0;
    virtual DsllfFn Dsllf(QString& error) = 0;
    virtual DslmzFn Dslmz(QString& error) = 0;
};

// The program's libraries.
class LibraryEntries : public EngineEntries {
public:
    DslinitFn Dslinit(QString& error) override;
    DslemFn Dslem(QString& error) override;
    DsllfFn Dsllf(QString& error) override;
    DslmzFn Dslmz(QString& error) override;
};

// Binds an entry of a library by its base name ("Ostrelle"), once per
// process. Returns null and sets `error` when it cannot be bound.
void* BindEntry(const QString& library, const char* entry, QString& error);

// The file a library is loaded from: the first of the program's folders that
// holds it, or the bare name for the system's library path.
QString EngineLibraryFile(const QString& library);

}  // namespace quarvel
