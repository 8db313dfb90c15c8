#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh temporary folder that becomes the working directory for the life
// of the object; the bench's relative paths (".//log//", Config.ini) land
// in it. The old working directory comes back and the folder is removed at
// the end.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file below the folder, creating its parent folders.
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace testsupport
