#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

// Every test reads and writes numbers as en_US does, whatever the machine's locale: set once, as the
// test program's application starts.
inline void useTestLocale()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}
Q_COREAPP_STARTUP_FUNCTION(useTestLocale)

// Another locale for the rest of a scope (a decimal comma, say); the test locale comes back after it,
// also when a check fails half-way.
class LocaleScope {
public:
    explicit LocaleScope(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleScope() { useTestLocale(); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};
