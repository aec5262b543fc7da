#include "app/content_location.hpp"

#include <system_error>

namespace trackbed::app {

namespace fs = std::filesystem;

namespace {

bool is_within(const fs::path& path, const fs::path& dir) {
    const fs::path rel = path.lexically_normal().lexically_relative(dir.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

fs::path content_dir_for(const fs::path& program, const ContentLayout& layout) {
    const fs::path installed = (program.parent_path() / layout.content_from_binary).lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(installed / "build.json", ec)) return installed;
    // An installed copy never reads a developer's tree, even one still on the disk where it was built.
    if (is_within(program, layout.build_dir)) return layout.source_content;
    return installed;
}

fs::path shipped_content_dir() {
    const ContentLayout layout{TRACKBED_CONTENT_FROM_BINARY, TRACKBED_BUILD_DIR, TRACKBED_CONTENT_DIR};
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return layout.source_content;  // no /proc: the build's own layout is all there is to go on
    return content_dir_for(program, layout);
}

}  // namespace trackbed::app
