#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// File access for the whole game: asset names are looked up along the search paths (relative
// to the asset root, in the order added), the writable directory holds the saved record.
// Reads may run on a worker thread while the main thread reads too; changing the search paths
// or the root is main-thread only and not during async loads.
namespace eng {

class FileUtils {
  public:
    static FileUtils& getInstance();

    // Folder that holds "Resources", "arm" and "Resources.Sim" (--assets on the desktop). A
    // relative root is taken against the working directory when it is set; found paths are
    // absolute.
    void setAssetRoot(const std::string& root);
    // Assets inside the app's package (a phone's APK): a name under an empty asset root is
    // then found and read through SDL_RWops, which looks inside the package, and not on the
    // file system. SDL's own loaders (pictures, sounds, fonts) open the same names the same way.
    void setPackagedAssets(bool on) { packaged_ = on; }
    const std::string& getAssetRoot() const { return assetRoot_; }

    // A search path relative to the asset root (or absolute). Relative names are tried along
    // the paths in order, and only there (never against the working directory); an absolute
    // name is used as it is. A path already searched stays where it is, so a game started
    // again in the same process (a phone's relaunch) does not look through its folders twice.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of an asset, or the empty text when no search path has it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads; nothing when the file is missing or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;

    // The writable directory, with a trailing '/', created on first use. Desktop default:
    // $XDG_DATA_HOME/brindleway (or ~/.local/share/brindleway); --data-dir overrides it.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

  private:
    // A path to read from the package rather than the file system.
    bool inPackage(const std::string& path) const;

    std::string assetRoot_;
    bool packaged_ = false;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace eng
