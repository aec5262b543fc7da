// Where the program finds the content it ships with when no --content is given: beside the installed
// program, whatever prefix it was installed to, or the source tree's for a program run from its build.
#pragma once

#include <filesystem>

namespace trackbed::app {

struct ContentLayout {
    std::filesystem::path content_from_binary;  // relative to the program's folder when installed
    std::filesystem::path build_dir;            // the build tree the program was built in
    std::filesystem::path source_content;       // the source tree's content folder
};

// The content folder for the program at `program` (an absolute path): the installed one when it holds
// a build list; else, for a program inside its build tree, the source tree's; else the installed path
// all the same, so that the error names where the content should have been.
std::filesystem::path content_dir_for(const std::filesystem::path& program, const ContentLayout& layout);

// The same for this process (its program read from /proc/self/exe), with the layout it was built with.
std::filesystem::path shipped_content_dir();

}  // namespace trackbed::app
