#include "calculation.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "ostrelle.h"

#include "run_arguments.h"

namespace quarvel {
namespace {

QString MathematicalError(int run)
{
    return QStringLiteral("Mathematical Error\nIt was not Possible to Perform Run %1\nProcedure will be Terminated").arg(run);
}

class Runner {
public:
    Runner(CaseModel& m, EngineEntries& e, const CalculationHooks& h) : m_(m), entries_(e), hooks_(h) {}

    CalculationReport Run()
    {
        switch (m_.ICHOICE(kReactorKindOption)) {
        case kBatchReactor:
        case kTubularReactor:
        case kEmulsionReactor:
        case kReactorKind4: Types1234(); break;
        case kFluidizedBedReactor: BedRuns(kFluidizedBedReactor); break;
        case kMultizoneReactor: BedRuns(kMultizoneReactor); break;
        default: break;
        }
        return report_;
    }

private:
    void Caption(const QString& c) { if (hooks_.caption) hooks_.caption(c); }

    // False ends the run loop.
    bool Import(int run)
    {
        Caption(QStringLiteral("Saving Data"));
        const Outcome saved = hooks_.import(run);
        if (saved) {
            report_.imported.push_back(run);
            return true;
        }
        report_.notImported.push_back(run);
        report_.failure = QString::fromStdString(saved.message());
        return false;
    }

    void EndWithError(int run, const QString& why)
    {
        report_.failedRun = run;
        if (report_.failure.isEmpty()) report_.failure = why;
        hooks_.message(MathematicalError(run));
        Caption(QStringLiteral("Calculation Error"));
    }

    bool NextRun(int& run) const
    {
        ++run;
        return run <= kRuns && m_.InitAmount(run, 1) != 0;
    }

    void Types1234()
    {
        RunArguments a;
        CopyOnce(m_, a);
        const bool emulsion = m_.ICHOICE(kReactorKindOption) == kEmulsionReactor;
        int run = 1;
        do {
            CopyPerRun(m_, run, a);
            Caption(RunCaption(run));
            a.status = 0;
            a.workDim = m_.LegacyCounts(7);
            QString error;
            if (emulsion) {
                DslemFn f = entries_.Dslem(error);
                if (!f) return Unbound(run, error);
                f(&a.status, &a.workDim, &m_.NTOT, a.ichoice.First(), a.reactor.First(), a.emulsion.First(),
                  a.initAmount.First(), a.time.First(), a.counts.First(), a.polymer.First(), a.speciesProps.First(),
                  a.rates.First(), a.opCond.First(), a.effect.First(), a.steps.First(), a.temps.First());
            } else {
                DslinitFn f = entries_.Dslinit(error);
                if (!f) return Unbound(run, error);
                f(&a.status, &a.workDim, &m_.NTOT, a.ichoice.First(), a.reactor.First(), a.flow.First(),
                  a.initAmount.First(), a.time.First(), a.catalyst.First(), a.counts.First(), a.polymer.First(),
                  a.speciesProps.First(), a.rates.First(), a.opCond.First(), a.effect.First(), a.steps.First(),
                  a.temps.First());
            }
            m_.LegacyCounts(7) = a.workDim;
            if (a.status == 0) {
                if (!Import(run)) return EndWithError(run, report_.failure);
            } else {
                report_.notImported.push_back(run);
            }
        } while (NextRun(run));
        Caption(QStringLiteral("Finished Calculations"));
    }

    void Unbound(int run, const QString& error)
    {
        report_.notImported.push_back(run);
        EndWithError(run, error);
    }

    void BedRuns(int type)
    {
        int run = 1;
        Caption(RunCaption(run));
        do {
            BedArguments a;
            BuildBedArguments(m_, run, a);
            a.workDim = m_.LegacyCounts(7);
            QString error;
            if (type == kFluidizedBedReactor) {
                DsllfFn f = entries_.Dsllf(error);
                if (!f) return Unbound(run, error);
                a.flag = 0;
                f(&a.status, &a.workDim, &a.flag, a.reactor.First(), a.bedOp.First(), a.catalyst.First(),
                  a.counts.First(), a.polymer.First(), a.opCond.First(), a.aux.First(), a.species.First(),
                  a.speciesProps.First(), a.prepol.First(), a.rates.First());
            } else {
                DslmzFn f = entries_.Dslmz(error);
                if (!f) return Unbound(run, error);
                f(&a.status, &a.workDim, a.reactor.First(), a.bedOp.First(), a.catalyst.First(), a.counts.First(),
                  a.polymer.First(), a.opCond.First(), a.aux.First(), a.species.First(), a.species2.First(),
                  a.speciesProps.First(), a.prepol.First(), a.rates.First());
            }
            m_.LegacyCounts(7) = a.workDim;
            if (a.status == 0) {
                if (!Import(run)) {
                    // The run ends there; the next run goes on.
                    hooks_.message(QStringLiteral("Data File Error"));
                    Caption(QStringLiteral("Data File Error"));
                }
            } else {
                report_.notImported.push_back(run);
            }
            if (type == kMultizoneReactor) break;
            if (!NextRun(run)) break;
            Caption(RunCaption(run));
        } while (true);
        Caption(QStringLiteral("Finished Calculations"));
    }

    CaseModel& m_;
    EngineEntries& entries_;
    const CalculationHooks& hooks_;
    CalculationReport report_;
};

QString List(const std::vector<int>& runs)
{
    QStringList out;
    for (int r : runs) out << QString::number(r);
    return out.join(QStringLiteral(", "));
}

}  // namespace

QString RunCaption(int run) { return QStringLiteral("Calculating Run") + QString::number(run); }

CalculationReport RunCalculation(CaseModel& m, EngineEntries& entries, const CalculationHooks& hooks)
{
    return Runner(m, entries, hooks).Run();
}

EngineLog::EngineLog(const QString& folder) : folder_(folder)
{
    const QFileInfo log(QDir(folder_).filePath(QString::fromLatin1(ostrelle::kLogFileName)));
    existed_ = log.exists();
    size_ = log.size();
    modified_ = log.lastModified();
}

bool EngineLog::Written() const
{
    const QFileInfo log(QDir(folder_).filePath(QString::fromLatin1(ostrelle::kLogFileName)));
    if (!log.exists()) return false;
    return !existed_ || log.size() != size_ || log.lastModified() != modified_;
}

QString SummaryOf(const CalculationReport& r, const QString& logFolder)
{
    if (r.notImported.empty()) return QString();
    QString text = r.imported.empty() ? QStringLiteral("No run was saved to the results file.")
                                      : QStringLiteral("Runs not saved to the results file: %1.").arg(List(r.notImported));
    if (!r.failure.isEmpty()) text += QStringLiteral("\n") + r.failure;
    if (!logFolder.isEmpty())
        text += QStringLiteral("\nThe engine's messages are in %1 in %2.")
                    .arg(QString::fromLatin1(ostrelle::kLogFileName), logFolder);
    return text;
}

}  // namespace quarvel
