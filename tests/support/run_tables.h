// The run tables of a results file as numbers, for tests that compare two
// calculations, and the example case file of the repository.
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace quarvel::test {

// examples/styrene-aibn-batch.qvc of the source tree.
QString ExampleCaseFile();

using RunTable = std::vector<std::vector<double>>;

// Every record of every RA<n> and RB<n> table by table name; an empty field
// reads as 0.
std::map<std::string, RunTable> ReadRunTables(const QString& resultsFile);

// The first field where the two sets of tables differ by more than
// `relative` of the larger magnitude, described; "" when they agree.
QString FirstRunDifference(const std::map<std::string, RunTable>& a, const std::map<std::string, RunTable>& b,
                           double relative);

}  // namespace quarvel::test
