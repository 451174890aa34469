// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game against a bare Qt window, seen from outside on an X server: the time
// from starting the process to its main window being mapped, and its resident memory then.
// Run under xvfb-run, without a window manager.
//   startup [--runs N] GAME BARE [OTHER...]
// The ratios against the targets are GAME / BARE; each OTHER is shown beside them.

#include "median.h"
#include "xwatch.h"

#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct Program {
    const char* name;
    const char* path;
    std::vector<double> ms;
    std::vector<double> rssMiB;
};

// A window may be gone by the time its map is looked at; that is no reason to stop.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The programs must reach the X server, not the offscreen platform a test run may have set.
std::vector<char*> environmentForX()
{
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    }
    env.push_back(nullptr);
    return env;
}

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

bool exited(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = XWatch::Clock::now() + timeout;
    while (XWatch::Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(1ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// Starts the program once and closes it again; false when its window never came or it did
// not exit when closed.
bool startOnce(XWatch& x, Program& program, char** env, bool record)
{
    char* argv[] = { const_cast<char*>(program.path), nullptr };
    pid_t pid = 0;
    const auto start = XWatch::Clock::now();
    if (posix_spawn(&pid, program.path, nullptr, nullptr, argv, env) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.path);
        return false;
    }
    XWatch::Clock::time_point mapped;
    const unsigned long window = x.waitForMap(pid, 20s, &mapped);
    const double rss = residentMiB(pid);
    if (!window) {
        std::fprintf(stderr, "%s: no window mapped\n", program.name);
        exited(pid, 0ms);
        return false;
    }
    if (record) {
        program.ms.push_back(std::chrono::duration<double, std::milli>(mapped - start).count());
        program.rssMiB.push_back(rss);
    }
    x.requestClose(window);
    if (!exited(pid, 10s)) {
        std::fprintf(stderr, "%s: did not exit when closed\n", program.name);
        return false;
    }
    return true;
}

void printRow(const Program& p)
{
    const auto [tMin, tMax] = std::minmax_element(p.ms.begin(), p.ms.end());
    const auto [mMin, mMax] = std::minmax_element(p.rssMiB.begin(), p.rssMiB.end());
    std::printf("  %-10s %7.1f ms  %6.1f - %6.1f ms   %6.1f MiB  %5.1f - %5.1f MiB\n", p.name,
        median(p.ms), *tMin, *tMax, median(p.rssMiB), *mMin, *mMax);
}

void printRatio(const char* what, double ours, double bare, double target)
{
    std::printf("  %-7s ours / bare = %.2f  (target <= %.2f: %s)\n", what, ours / bare, target,
        ours / bare <= target ? "met" : "NOT met");
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 20;
    std::vector<Program> programs;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--runs") == 0 && a + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++a]));
        } else {
            const char* slash = std::strrchr(argv[a], '/');
            programs.push_back({ slash ? slash + 1 : argv[a], argv[a], {}, {} });
        }
    }
    if (programs.size() < 2) {
        std::fprintf(stderr, "usage: %s [--runs N] GAME BARE [OTHER...]\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    XWatch x;
    if (!x.connected()) {
        std::fprintf(stderr, "no X server: run under xvfb-run\n");
        return 2;
    }
    std::vector<char*> env = environmentForX();

    // One start of each first fills the file cache, so that no run pays for the disk.
    bool ok = true;
    for (Program& program : programs)
        ok = ok && startOnce(x, program, env.data(), false);
    // Interleaved, each going first in turn, so that a drift of the machine weighs on all
    // alike.
    const std::size_t n = programs.size();
    for (int run = 0; ok && run < runs; ++run) {
        for (std::size_t k = 0; ok && k < n; ++k)
            ok = startOnce(x, programs[(k + std::size_t(run)) % n], env.data(), true);
    }
    if (!ok)
        return 1;

    std::printf("Start-up to main window mapped, %d runs each, interleaved (after one unrecorded "
                "start each)\n",
        runs);
    std::printf(
        "  %-10s %7s     %-17s   %10s  %s\n", "", "median", "min - max", "VmRSS", "min - max");
    for (const Program& program : programs)
        printRow(program);
    const Program& ours = programs[0];
    const Program& bare = programs[1];
    printRatio("time", median(ours.ms), median(bare.ms), 1.25);
    printRatio("memory", median(ours.rssMiB), median(bare.rssMiB), 1.30);
    for (std::size_t k = 2; k < n; ++k) {
        const Program& other = programs[k];
        std::printf("  %s / bare = %.2f time, %.2f memory; ours / %s = %.2f time, %.2f memory\n",
            other.name, median(other.ms) / median(bare.ms),
            median(other.rssMiB) / median(bare.rssMiB), other.name,
            median(ours.ms) / median(other.ms), median(ours.rssMiB) / median(other.rssMiB));
    }
    return 0;
}
