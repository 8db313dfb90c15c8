#pragma once

// Shared pieces of the fuzz targets: a private working folder for the
// readers that take files, a silent message box, and a check that stops the
// run with a message when a property of the code under test fails.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "platform/message.h"

namespace fuzzsupport {

// A property the reader promises; a broken one is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

// Message boxes answer at once and print nothing: a reader that shows one on
// every bad input would otherwise flood the run.
inline void SilenceMessages()
{
    platform::SetMessageHandler([](const std::string&, platform::MessageButtons buttons) {
        return buttons == platform::MessageButtons::YesNo ? platform::MessageResult::No : platform::MessageResult::Ok;
    });
}

// Moves the process into a fresh folder below TMPDIR (or /tmp) for readers
// whose files are relative to the working folder. The command line's inputs,
// corpus folders and artefact prefix are made absolute first, so they still
// name what they named. A normal exit removes the folder; it stays when the
// process dies on a finding, with the files that caused it.
inline void EnterPrivateFolder(int* argc, char*** argv)
{
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    const std::filesystem::path here = std::filesystem::current_path();
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        const std::string prefix = "-artifact_prefix=";
        if (i > 0 && !argument.starts_with("-"))
            argument = (here / argument).string();
        else if (argument.starts_with(prefix) && !argument.starts_with(prefix + "/"))
            argument = prefix + (here / argument.substr(prefix.size())).string();
        arguments.push_back(argument);
    }
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();

    static std::string folder;
    const char* base = std::getenv("TMPDIR");
    folder = std::string(base && *base ? base : "/tmp") + "/benchfuzz.XXXXXX";
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0) {
        std::perror("fuzz working folder");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

inline void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the input front to back: small numbers first, the rest as bytes.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte()
    {
        if (position_ >= size_)
            return 0;
        return data_[position_++];
    }
    bool Empty() const { return position_ >= size_; }
    std::string_view Rest() const
    {
        return std::string_view(reinterpret_cast<const char*>(data_) + position_, size_ - position_);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace fuzzsupport
