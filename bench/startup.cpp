// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game against a bare Qt window and against the text floor (the bare window
// showing the game's text), seen from outside on an X server: the time from starting the
// process to its main window being mapped, the processor time it had used by then, and its
// resident memory then. Run under xvfb-run, without a window manager, and under one session
// bus (dbus-run-session), as on a desktop.
//   startup [--runs N] GAME BARE FLOOR [OTHER...]
//   startup [--runs N] --pair GAME BARE
// The targets are met by GAME / FLOOR; each OTHER, an earlier build say, is set beside them.
// --pair sets the game against the bare window alone: the Windows build under Wine, started by
// a script that execs Wine (the process keeps its id, which the window carries), has no floor.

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
#include <dirent.h>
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
    std::vector<double> cpuMs;
    std::vector<double> rssMiB;
    std::vector<double> privateMiB;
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

// The memory only this process uses, mapped files and shared libraries left out: the nearest
// Linux count to what Windows calls a process's private bytes, and under Wine the program's own
// share, Wine's shared libraries being the same for every program.
double privateMiB(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    double kiB = 0;
    for (std::string line; std::getline(rollup, line);) {
        if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)
            kiB += std::atof(line.c_str() + 14);
    }
    return kiB / 1024.0;
}

// The processor time the process's threads have had so far, in ms, from the scheduler's
// nanosecond account of each: steadier on a busy machine than the wall time, which also counts
// the time other programs held the processor. Threads that have already ended are not in it.
double cpuMsSoFar(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + '/' + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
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
    const double cpu = cpuMsSoFar(pid);
    const double rss = residentMiB(pid);
    const double own = privateMiB(pid);
    if (!window) {
        std::fprintf(stderr, "%s: no window mapped\n", program.name);
        exited(pid, 0ms);
        return false;
    }
    if (record) {
        program.ms.push_back(std::chrono::duration<double, std::milli>(mapped - start).count());
        program.cpuMs.push_back(cpu);
        program.rssMiB.push_back(rss);
        program.privateMiB.push_back(own);
    }
    x.requestClose(window);
    if (!exited(pid, 10s)) {
        std::fprintf(stderr, "%s: did not exit when closed\n", program.name);
        return false;
    }
    return true;
}

// Widths of the name columns, set from the longest program name.
int nameWidth = 12;
int ratioWidth = 26;

void printRow(const Program& p)
{
    const auto [tMin, tMax] = std::minmax_element(p.ms.begin(), p.ms.end());
    const auto [mMin, mMax] = std::minmax_element(p.rssMiB.begin(), p.rssMiB.end());
    std::printf("  %-*s %6.1f ms %6.1f - %6.1f   %6.1f ms   %5.1f MiB %5.1f - %5.1f   %5.1f MiB\n",
        nameWidth, p.name, median(p.ms), *tMin, *tMax, median(p.cpuMs), median(p.rssMiB), *mMin,
        *mMax, median(p.privateMiB));
}

void printRatios(const Program& over, const Program& under)
{
    char name[128];
    std::snprintf(name, sizeof name, "%s / %s", over.name, under.name);
    std::printf("  %-*s %5.2f  %5.2f  %5.2f  %7.2f\n", ratioWidth, name,
        median(over.ms) / median(under.ms), median(over.cpuMs) / median(under.cpuMs),
        median(over.rssMiB) / median(under.rssMiB),
        median(over.privateMiB) / median(under.privateMiB));
}

// The median of the ratios within each round: the two starts of a round ran close together in
// time, so a load that comes and goes weighs less on it than on the ratio of the medians.
double pairedRatio(const std::vector<double>& over, const std::vector<double>& under)
{
    std::vector<double> ratios;
    for (std::size_t run = 0; run < over.size() && run < under.size(); ++run)
        ratios.push_back(over[run] / under[run]);
    return median(ratios);
}

void printTarget(const char* what, double ratio, double target)
{
    std::printf("  %-*s %5.2f  (target <= %.2f: %s)\n", ratioWidth, what, ratio, target,
        ratio <= target ? "met" : "NOT met");
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 20;
    bool pair = false;
    std::vector<Program> programs;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--runs") == 0 && a + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++a]));
        } else if (std::strcmp(argv[a], "--pair") == 0) {
            pair = true;
        } else {
            const char* slash = std::strrchr(argv[a], '/');
            programs.push_back({ slash ? slash + 1 : argv[a], argv[a], {}, {}, {}, {} });
        }
    }
    if (pair ? programs.size() != 2 : programs.size() < 3) {
        std::fprintf(stderr,
            "usage: %s [--runs N] GAME BARE FLOOR [OTHER...]\n"
            "       %s [--runs N] --pair GAME BARE\n",
            argv[0], argv[0]);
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
                "start each); medians\n",
        runs);
    for (const Program& program : programs)
        nameWidth = std::max(nameWidth, int(std::strlen(program.name)));
    ratioWidth = std::max(ratioWidth, 2 * nameWidth + 3);
    std::printf("  %-*s %9s %-15s %9s   %9s %-15s %9s\n", nameWidth, "", "wall", "  min - max",
        "CPU", "VmRSS", "   min - max", "private");
    for (const Program& program : programs)
        printRow(program);
    const Program& game = programs[0];
    const Program& bare = programs[1];
    std::printf("  %-*s %5s  %5s  %5s  %7s\n", ratioWidth, "ratio", "wall", "CPU", "VmRSS",
        "private");
    printRatios(game, bare);
    if (pair) {
        std::printf("  %-*s %5.2f\n", ratioWidth, "  wall, round by round",
            pairedRatio(game.ms, bare.ms));
        return 0;
    }
    const Program& floor = programs[2];
    printRatios(game, floor);
    printRatios(floor, bare);
    for (std::size_t k = 3; k < n; ++k) {
        printRatios(programs[k], bare);
        printRatios(programs[k], floor);
        printRatios(game, programs[k]);
    }
    std::printf("Targets, %s / %s:\n", game.name, floor.name);
    printTarget("start-up, wall time", median(game.ms) / median(floor.ms), 1.15);
    printTarget("  the same, round by round", pairedRatio(game.ms, floor.ms), 1.15);
    printTarget("start-up, CPU time", median(game.cpuMs) / median(floor.cpuMs), 1.15);
    printTarget("  the same, round by round", pairedRatio(game.cpuMs, floor.cpuMs), 1.15);
    printTarget("memory, VmRSS", median(game.rssMiB) / median(floor.rssMiB), 1.10);
    return 0;
}
