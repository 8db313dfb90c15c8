/*
 * Switches the working directory of the whole process, so objects alive together must be destroyed
 * in reverse order.
 */
#include "tempworkdir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempWorkDir::TempWorkDir() : previous_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "benchtest-XXXXXX").string();
    // mkdtemp overwrites the X characters in place with a unique ending, hence the writable
    // buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempWorkDir::~TempWorkDir()
{
    std::error_code ignored;
    // Steps out of the folder before deleting it. Errors go into ignored, so a failed cleanup does
    // not throw here.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempWorkDir::WriteFile(const std::string& relative, const std::string& bytes) const
{
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempWorkDir::ReadFile(const std::string& relative) const
{
    std::ifstream file(path_ / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
