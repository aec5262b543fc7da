/*
 * Children block on an empty pipe until the parent has forked them all and closes the write end;
 * their exit statuses then become the results.
 */
#include "tests/support/processes.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace trackbed::testing {

std::vector<bool> run_at_once(int n, const std::function<int(int)>& body) {
    int gate[2];
    if (pipe(gate) != 0) return std::vector<bool>(static_cast<size_t>(n), false);
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            // A write end left open in any child would keep every read below from reaching end of
            // file.
            close(gate[1]);
            char c;
            (void)!read(gate[0], &c, 1);  // returns when the parent closes the gate
            int code = 2;
            try {
                code = body(i);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "process %d: %s\n", i, e.what());
            }
            _exit(code);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    std::vector<bool> ok;
    for (pid_t child : children) {
        int status = 0;
        // A failed fork stored -1, which waitpid would take as "any child", so it counts as false
        // without waiting.
        const bool waited = child > 0 && waitpid(child, &status, 0) == child;
        ok.push_back(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return ok;
}

}  // namespace trackbed::testing
