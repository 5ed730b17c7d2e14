#pragma once
// A small tmpfs for tests of a full disk and a read-only directory. It is
// mounted in a mount namespace of the calling process alone (inside a user
// namespace when not root), so call it from a process made for the test: a
// death-test child (EXPECT_EXIT) or a process it starts. SQLite resolves
// symbolic links such as /proc/PID/root, so the code under test has to run in
// the namespace itself. Where the machine allows no such mount, probe() says why.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace prefs_test {

class SmallDisk {
public:
    // Mounts a tmpfs of `kilobytes` over the directory `at` (which exists).
    // The process must be single-threaded. False with the reason in why().
    bool mount(const std::string& at, int kilobytes) {
        at_ = at;
        options_ = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        const std::string uidMap = "0 " + std::to_string(getuid()) + " 1\n";
        const std::string gidMap = "0 " + std::to_string(getgid()) + " 1\n";
        // As root a mount namespace is enough; otherwise a user namespace gives the right to mount.
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return fail("no mount namespace here (not root, and no user namespaces)");
            writeFile("/proc/self/setgroups", "deny");
            if (!writeFile("/proc/self/uid_map", uidMap) || !writeFile("/proc/self/gid_map", gidMap))
                return fail("cannot map the user into a user namespace");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", at.c_str(), "tmpfs", 0, options_.c_str()) != 0)
            return fail("cannot mount a tmpfs");
        return true;
    }
    const std::string& why() const { return why_; }

    // Takes every free block with a filler file; unfill() gives them back.
    void fill() const {
        int fd = open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        std::vector<char> block(4096, 'f');
        for (size_t size : {block.size(), size_t{1}})
            while (fd >= 0 && write(fd, block.data(), size) > 0) {
            }
        if (fd >= 0) close(fd);
    }
    void unfill() const { unlink(filler().c_str()); }
    // Remounts it read-only, or writable again; true when done.
    bool setReadOnly(bool readOnly) const {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options_.c_str()) == 0;
    }

    // Empty when a small disk can be mounted here, else why not (tried in a child process).
    static std::string probe(const std::string& at) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            SmallDisk disk;
            bool ok = disk.mount(at, 64);
            const std::string& why = ok ? std::string() : disk.why();
            (void)!write(fds[1], why.data(), why.size());
            _exit(ok ? 0 : 1);
        }
        close(fds[1]);
        char text[200] = {};
        ssize_t n = pid > 0 ? read(fds[0], text, sizeof text - 1) : 0;
        close(fds[0]);
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
        return n > 0 ? std::string(text, static_cast<size_t>(n)) : "the probe did not finish";
    }

private:
    std::string filler() const { return at_ + "/.filler"; }
    bool fail(const char* why) {
        why_ = std::string(why) + ": " + std::strerror(errno);
        return false;
    }
    static bool writeFile(const char* path, const std::string& text) {
        int fd = open(path, O_WRONLY);
        bool done = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0) close(fd);
        return done;
    }

    std::string at_, options_, why_;
};

}  // namespace prefs_test
