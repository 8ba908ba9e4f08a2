// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of `brevane-cli add`: a process that copies the army file into memory, parses that copy with
// pugixml and reads every attribute of every element, then writes the same bytes to a new file beside
// the target with the syncs of a safe save (the file flushed, renamed over the target, the folder
// flushed), and ends as the tool does, without freeing what it built.
//
// usage: process_floor_save FILE TARGET   (exit 0 when saved, 2 otherwise)
#include "ParseAndRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool saveSafely(const std::string& target, const std::string& bytes) {
    const std::string temp = target + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0)
        return false;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    const bool flushed = ::fsync(folderFd) == 0;
    return ::close(folderFd) == 0 && flushed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 1;
    auto* bytes = new std::string;
    if (!brevane::bench::readWholeFile(argv[1], *bytes)) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    auto* doc = new pugi::xml_document;
    if (!doc->load_buffer(bytes->data(), bytes->size())) {
        std::fprintf(stderr, "cannot parse %s\n", argv[1]);
        return 2;
    }
    const std::size_t sum = brevane::bench::readEveryAttribute(*doc);
    if (!saveSafely(argv[2], *bytes)) {
        std::fprintf(stderr, "cannot save %s: %s\n", argv[2], std::strerror(errno));
        return 2;
    }
    std::fflush(stdout);
    ::_exit(sum == 0 ? 2 : 0);
}
