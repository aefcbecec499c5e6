// The engine linked into a test, as the program binds its library: DSLINIT
// of the engine code in this process; the outside engines are absent.
#pragma once

#include "engine_entries.h"

namespace quarvel {

class LinkedEngine : public EngineEntries {
public:
    bool ostrelle = true;  // false: the library cannot be bound
    DslinitFn entry = &DSLINIT;  // another copy of the library's entry
    DslinitFn Dslinit(QString& e) override
    {
        if (!ostrelle) e = QStringLiteral("The engine library Ostrelle could not be loaded");
        return ostrelle ? entry : nullptr;
    }
    DslemFn Dslem(QString& e) override { return Missing<DslemFn>(e); }
    DsllfFn Dsllf(QString& e) override { return Missing<DsllfFn>(e); }
    DslmzFn Dslmz(QString& e) override { return Missing<DslmzFn>(e); }

private:
    template <class F>
    F Missing(QString& e)
    {
        e = QStringLiteral("The outside engines are not in this test");
        return nullptr;
    }
};

}  // namespace quarvel
