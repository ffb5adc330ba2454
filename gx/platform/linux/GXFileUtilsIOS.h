#ifndef GX_PLATFORM_LINUX_GXFILEUTILSIOS_H
#define GX_PLATFORM_LINUX_GXFILEUTILSIOS_H

#include "gx/platform/GXFileUtils.h"

namespace gx {

// The file utilities on Linux: the bundle is a read-only resource folder
// (GXBundle), the writable folder a per-user data folder.
class GXFileUtilsIOS : public GXFileUtils {
public:
    // The read-only resource folder (the game's --resources option).
    static void setBundleRoot(const std::string& path);
    // The writable folder (the game's --writable option); created on first use.
    static void setWritableRoot(const std::string& path);

    // The chosen writable folder, else $XDG_DATA_HOME/velmora/, else
    // $HOME/.local/share/velmora/; absolute, created, ends in "/". Empty
    // when no such folder can be made.
    std::string getWritablePath() override;
    bool isFileExist(const std::string& strFilePath) override;
    bool isAbsolutePath(const std::string& strPath) override;
    std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory, const std::string& strFilename) override;
    GXDictionary* createGXDictionaryWithContentsOfFile(const std::string& filename) override;
    GXDictionary* createGXDictionaryWithData(const unsigned char* bytes, unsigned long size) override;
    // True only when the property list was written.
    bool writeToFile(GXDictionary* dict, const std::string& fullPath) override;
    // Never null: an empty array when the file cannot be read.
    GXArray* createGXArrayWithContentsOfFile(const std::string& filename) override;

private:
    GXFileUtilsIOS() = default;
    friend class GXFileUtils;
};

}  // namespace gx

#endif
