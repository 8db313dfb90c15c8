/*
 * Reads a regular file into memory piece by piece, checking its type on the open descriptor so
 * that the file checked is the file read.
 */
#include "wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // Without O_NONBLOCK the open itself would wait on a FIFO that has no writer, before fstat
    // could refuse it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // An empty file thus yields an empty string, not nullopt.
        bytes.emplace();
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                bytes->append(buffer, static_cast<size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                bytes.reset();
                break;
            }
        }
    }
    close(fd);
    return bytes;
}

}  // namespace platform
