/*
 * Turns asset names into paths, reads whole files from the file system or the app's package, and
 * settles the writable directory. Both read methods resolve the name with fullPathForFilename and
 * then ask inPackage about the path found, so lookup and reading agree on where the file lives.
 * The root, the packaged flag and the search paths are shared state of the single instance and
 * must be set before names are looked up.
 */
#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <SDL.h>

#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a failed query count as "no file" instead of throwing.
    // Directories are refused too.
    return !path.empty() && fs::is_regular_file(path, ec);
}

// An empty file gives an empty container, which callers can tell from the nullopt of a file that
// cannot be opened.
template <typename Container>
std::optional<Container> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return data;
}

// A packaged asset: one SDL can open and tell the size of.
bool isPackagedFile(const std::string& name) {
    SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
    if (!in) return false;
    const Sint64 size = SDL_RWsize(in);
    SDL_RWclose(in);
    return size >= 0;
}

template <typename Container>
std::optional<Container> readPackaged(const std::string& name) {
    SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
    if (!in) return std::nullopt;
    const Sint64 size = SDL_RWsize(in);
    std::optional<Container> data;
    if (size >= 0) {
        data.emplace(static_cast<size_t>(size), typename Container::value_type{});
        // The whole file is requested as one object of `size` bytes, so the result is 1 only for a
        // complete read and a short one yields nothing. An empty file skips the call, which would
        // return 0 and look like a failure.
        if (size > 0 && SDL_RWread(in, data->data(), static_cast<size_t>(size), 1) != 1)
            data.reset();
    }
    SDL_RWclose(in);
    return data;
}

// A variable that is set but empty counts as unset. With neither usable, the directory is relative
// to the working directory.
std::string defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/brindleway";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/brindleway";
    return "./brindleway-data";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& root) {
    // A relative root is taken against the working directory once, here: the paths found
    // under it are absolute, so a path found once is found again as it stands.
    std::error_code ec;
    // An empty root must stay empty: inPackage tests for that, and making it absolute would turn
    // package lookup off.
    assetRoot_ =
        root.empty() || fs::path(root).is_absolute() ? root : fs::absolute(root, ec).string();
}

void FileUtils::addSearchPath(const std::string& path) {
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) == searchPaths_.end())
        searchPaths_.push_back(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // Replaces the whole list as given, without the duplicate check of addSearchPath.
    searchPaths_ = paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // Only an absolute name is taken as it stands: a relative one never resolves against the
    // folder the game was started from, where a stray file would replace a shipped one.
    if (fs::path(name).is_absolute()) return isRegularFile(name) ? name : std::string();
    // A package has no absolute paths: a name found before ("Resources/ui/a.png") is its own.
    if (inPackage(name))
        for (const std::string& dir : searchPaths_)
            if (name.starts_with(dir + "/") && isPackagedFile(name)) return name;
    // The first directory that has the file wins, so earlier paths shadow later ones. With root
    // "/game", path "Resources" and name "ui/a.png" the candidate is "/game/Resources/ui/a.png";
    // an absolute search path ignores the root.
    for (const std::string& dir : searchPaths_) {
        fs::path base = fs::path(dir).is_absolute() || assetRoot_.empty()
                            ? fs::path(dir)
                            : fs::path(assetRoot_) / dir;
        if (inPackage(base.string())) {
            const std::string packaged = (base / name).string();
            if (isPackagedFile(packaged)) return packaged;
            // A packaged directory is never tried on the file system, but absolute search paths in
            // the same list still are.
            continue;
        }
        std::error_code ec;
        std::string candidate = fs::absolute(base / name, ec).string();
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::inPackage(const std::string& path) const {
    // All three conditions matter: with a root set, or for an absolute path, files come from the
    // file system even when packaged assets are on.
    return packaged_ && assetRoot_.empty() && !fs::path(path).is_absolute();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    // The test uses the resolved path, not the name: a relative name may have been found on disk
    // under an absolute search path.
    return inPackage(path) ? readPackaged<std::string>(path) : readWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return inPackage(path) ? readPackaged<std::vector<uint8_t>>(path)
                           : readWhole<std::vector<uint8_t>>(path);
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
    // Callers can append a file name directly. An empty `dir` stays empty, which makes
    // getWritablePath choose the default.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) writablePath_ = defaultWritableDir() + "/";
    std::error_code ec;
    // Runs on each call, so a directory removed meanwhile is made again; one that already exists
    // is no error. On failure the path is still returned, after a warning, and the caller's own
    // file access will fail.
    fs::create_directories(writablePath_, ec);
    if (ec) logWarning("files", "cannot create " + writablePath_ + ": " + ec.message());
    return writablePath_;
}

}  // namespace eng
