#pragma once
// `contrail --check-data`: validates the settings, both catalogs, the tables other folders register
// and every template under assets/Prefab and assets/Scenes, printing one line per problem.

#include <functional>
#include <ostream>
#include <string>

namespace contrail {

// Adds a table to the checks: `check` reads it and throws (engine::AssetError, naming the file and
// the entry) when it is broken. `name` is the table's resource path.
void RegisterDataCheck(std::string name, std::function<void()> check);
// Adds a check that reports any number of problems, one line each, through the function it is given.
using ProblemReport = std::function<void(const std::string& line)>;
void RegisterDataReport(std::string name, std::function<void(const ProblemReport& report)> check);
void ClearDataChecks();

// Runs every check against the resource store's folder (engine::Resources::Root()); the component
// types must be registered first. Prints each problem on `out` and a last line with the total;
// returns the number of problems (0: all good).
int CheckData(std::ostream& out, const std::string& settingsOverride = "");

}  // namespace contrail
