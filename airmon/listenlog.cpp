/*
 * Names the listen log after the current local time and appends the list's rows to it. Saving does
 * nothing when the folder is absent from the working directory or the file cannot be opened.
 */
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "airmon/listenlines.h"
#include "platform/clock.h"

namespace airmon {

std::string ListenLogPath()
{
    const std::tm tm = platform::ToLocalTime(platform::Now()).tm;
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &tm);
    char path[96];
    std::snprintf(path, sizeof path, ".//ListenLog// %s%s%s", "data", stamp, ".txt");
    return path;
}

void SaveListenLog(const AirFrameList& list)
{
    // The bench never makes the folder: the operator asks for listen logs by
    // creating it.
    struct stat st {};
    if (stat("ListenLog", &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    // Append mode lets a second save within the same second add to the same file; binary mode
    // keeps each "\r\n" as written.
    std::FILE* file = std::fopen(ListenLogPath().c_str(), "ab");
    if (!file)
        return;
    for (int row = 0; row < list.GetCount(); ++row) {
        const std::string line = list.GetText(row) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fflush(file);
    std::fclose(file);
}

}  // namespace airmon
