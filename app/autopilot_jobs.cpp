/*
 * Spreads missions over forked child processes and gathers their outcomes back in list order. The
 * parent sorts the places by weight, puts an atomic counter in shared memory and forks the
 * children, each with its own pipe. A child claims places from the counter, plays them and writes
 * one text line per outcome. The parent then reads each pipe to its end, reaps the child and fills
 * in a set-up error for places that brought no line.
 */
#include "app/autopilot_jobs.hpp"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>

namespace trackbed::app {

namespace {

// One outcome per line on the pipe: the mission's place in the list, set-up error, played, completed, then
// the text (which holds no newline).
std::string encode(const LevelOutcome& r) {
    std::string line = r.line;
    // A newline ends a record on the pipe, so one inside the text would split it in two.
    for (char& ch : line)
        if (ch == '\n') ch = ' ';
    return std::to_string(r.index) + " " + std::to_string(r.setup_error) + " " + (r.played ? "1" : "0") +
           " " + (r.completed ? "1" : "0") + " " + line + "\n";
}

bool decode(const std::string& text, LevelOutcome& r) {
    std::istringstream in(text);
    int played = 0, completed = 0;
    // A line cut off before its four numbers, as by a child that died while writing, is refused.
    if (!(in >> r.index >> r.setup_error >> played >> completed)) return false;
    r.played = played != 0;
    r.completed = completed != 0;
    in.get();  // the space before the text
    std::getline(in, r.line);
    return true;
}

bool write_all(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        // A write may take only part of the text, so the loop goes on from `done`.
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::vector<std::size_t> hand_out_order(std::size_t count, const std::vector<float>& weights) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // With count 4 and weights 5, 9, 5 the last place weighs 0 and the order is 1, 0, 2, 3; the
    // stable sort keeps 0 before 2.
    auto weight = [&](std::size_t i) { return i < weights.size() ? weights[i] : 0.0f; };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weight(a) > weight(b); });
    return order;
}

std::vector<LevelOutcome> play_in_processes(const std::vector<std::string>& names, int jobs,
                                            const std::function<LevelOutcome(std::size_t)>& play,
                                            const std::vector<float>& weights) {
    struct Child {
        pid_t pid = -1;
        int fd = -1;
    };
    const std::vector<std::size_t> order = hand_out_order(names.size(), weights);
    // The next place in `order` to hand out, shared by the children: whoever is free takes the next one.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::vector<LevelOutcome> out;
        for (std::size_t i = 0; i < names.size(); ++i) out.push_back(play(i));
        return out;
    }
    // An atomic that needs a lock might keep it outside the shared page, where each process would
    // have its own copy.
    static_assert(std::atomic<std::size_t>::is_always_lock_free, "a counter shared between processes");
    auto* next = new (shared) std::atomic<std::size_t>(0);
    std::vector<Child> children;
    // Text still buffered at the fork would be copied into each child and printed again.
    std::cout.flush();
    std::cerr.flush();
    for (int j = 0; j < jobs && static_cast<std::size_t>(j) < names.size(); ++j) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (const Child& c : children) ::close(c.fd);
            // fetch_add gives each place to exactly one child; a result past the end means none
            // are left.
            for (std::size_t k = next->fetch_add(1); k < order.size(); k = next->fetch_add(1)) {
                const std::size_t i = order[k];
                LevelOutcome r = play(i);
                r.index = static_cast<int>(i);
                if (!write_all(fds[1], encode(r))) break;
                if (r.setup_error) break;
            }
            ::close(fds[1]);
            // _exit skips the usual flushing of streams, so buffered output would be lost.
            std::cout.flush();
            std::cerr.flush();
            ::_exit(0);
        }
        ::close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    std::map<int, LevelOutcome> got;
    // Reading comes before waitpid, since a child blocked on a full pipe could not exit.
    for (const Child& c : children) {
        std::string text;
        char buffer[4096];
        for (;;) {
            // Zero means every write end is closed; the parent closes its own copy after each
            // fork, so later children don't inherit it.
            const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(c.fd);
        int status = 0;
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            LevelOutcome r;
            if (decode(line, r)) got[r.index] = r;
        }
    }
    ::munmap(shared, sizeof(std::atomic<std::size_t>));
    std::vector<LevelOutcome> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Outcomes arrive in hand-out order per child; looking them up by index restores the
        // list's order.
        auto it = got.find(static_cast<int>(i));
        if (it != got.end()) {
            out.push_back(it->second);
            continue;
        }
        LevelOutcome lost;
        lost.index = static_cast<int>(i);
        lost.setup_error = 1;
        lost.line = "level " + names[i] + ": its process ended without a result";
        out.push_back(lost);
    }
    return out;
}

}  // namespace trackbed::app
