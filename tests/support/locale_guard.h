// Sets the default locale for the lifetime of the guard and restores the
// previous one, also when the test fails half-way.
#pragma once

#include <QLocale>

namespace quarvel::test {

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(previous_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale previous_;  // the default when the guard was made
};

}  // namespace quarvel::test
