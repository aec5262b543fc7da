// `trackbed prefs`: list, read and write the preference store from the command line, for players and
// testers who want to inspect or repair their progress.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace trackbed::app {

// args are the words after "prefs":
//   list                              one "KEY TYPE VALUE" line per key, sorted by key (TYPE: int, float,
//   string) get KEY                           the value alone set KEY int|float|string VALUE    writes the
//   value; int must fit 32 bits, float must be a finite number
// Returns the exit status: 0 done; 1 the key is absent (get), the store cannot be opened or the write did not
// reach the disk; 2 a usage error or an invalid value (usage or the value named on err).
// list and get create nothing when the data directory holds no store yet.
int run_prefs_command(const std::vector<std::string>& args, const std::filesystem::path& data_dir,
                      std::ostream& out, std::ostream& err);

}  // namespace trackbed::app
