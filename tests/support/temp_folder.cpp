#include "temp_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace quarvel::test {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "quarvel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern + "/";
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // A test may have made the folder read-only.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

CurrentFolderGuard::CurrentFolderGuard() : previous_(fs::current_path()) {}

CurrentFolderGuard::CurrentFolderGuard(const fs::path& folder) : CurrentFolderGuard() { fs::current_path(folder); }

CurrentFolderGuard::~CurrentFolderGuard()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

}  // namespace quarvel::test
