#include "StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace {
bool Closed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Opened in the direction the stream is used. The lower standard descriptors are open by then, so
// the lowest free number is this one; should the null device have come out elsewhere after all,
// it is moved here.
void OpenNullDevice(int descriptor) {
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened < 0 || opened == descriptor)
        return;
    dup2(opened, descriptor);
    close(opened);
}
} // namespace

void OpenClosedStandardStreams() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (Closed(descriptor))
            OpenNullDevice(descriptor);
    }
}

void IgnoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}
