#include "engine_entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <map>
#include <memory>

namespace quarvel {
namespace {

// Libraries stay loaded until the process ends, so each engine's module
// data lives on between runs.
QLibrary* Library(const QString& name, QString& error)
{
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second.get();

    auto lib = std::make_unique<QLibrary>(EngineLibraryFile(name));
    if (!lib->load()) {
        error = QStringLiteral("The engine library %1 could not be loaded (%2)").arg(name, lib->errorString());
        return nullptr;
    }
    return loaded.emplace(name, std::move(lib)).first->second.get();
}

}  // namespace

QString EngineLibraryFile(const QString& library)
{
    const QString file = QStringLiteral("lib") + library + QStringLiteral(".so");
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QDir::isAbsolutePath(programFolder)) {
        const QDir program(programFolder);
        for (const QString& folder : {QStringLiteral("."), QStringLiteral(QUARVEL_BIN_TO_LIB)}) {
            const QString path = QDir::cleanPath(program.filePath(folder + QLatin1Char('/') + file));
            if (QFile::exists(path)) return path;
        }
    }
    // The bare name: the system's library path only (an absolute path is
    // never formed from the current folder).
    return library;
}

void* BindEntry(const QString& library, const char* entry, QString& error)
{
    QLibrary* lib = Library(library, error);
    if (!lib) return nullptr;
    void* f = reinterpret_cast<void*>(lib->resolve(entry));
    if (!f) error = QStringLiteral("The engine library %1 has no entry %2").arg(library, QString::fromLatin1(entry));
    return f;
}

DslinitFn LibraryEntries::Dslinit(QString& error)
{
    return reinterpret_cast<DslinitFn>(BindEntry(QStringLiteral("Ostrelle"), "DSLINIT", error));
}
DslemFn LibraryEntries::Dslem(QString& error)
{
    return reinterpret_cast<DslemFn>(BindEntry(QStringLiteral("Vanquor"), "DSLEM", error));
}
DsllfFn LibraryEntries::Dsllf(QString& error)
{
    return reinterpret_cast<DsllfFn>(BindEntry(QStringLiteral("Brissel"), "DSLLF", error));
}
DslmzFn LibraryEntries::Dslmz(QString& error)
{
    return reinterpret_cast<DslmzFn>(BindEntry(QStringLiteral("Ferrund"), "DSLMZ", error));
}

}  // namespace quarvel
