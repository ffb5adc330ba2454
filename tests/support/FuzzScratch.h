#ifndef TESTS_SUPPORT_FUZZSCRATCH_H
#define TESTS_SUPPORT_FUZZSCRATCH_H

#include <dirent.h>    // Required for: opendir, readdir, closedir
#include <sys/stat.h>  // Required for: stat
#include <unistd.h>    // Required for: mkdtemp, symlink, unlink, rmdir

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gxfuzz {

// The fuzz targets' files: one private folder per process, in memory
// (/dev/shm) where the system has it, emptied and removed at exit.
class Scratch {
public:
    static std::string file(const std::string& name) { return folder() + "/" + name; }

    // Writes the input as the named file; false when it cannot.
    static bool write(const std::string& name, const uint8_t* data, size_t size)
    {
        FILE* out = std::fopen(file(name).c_str(), "wb");
        if (!out) {
            return false;
        }
        const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
        return std::fclose(out) == 0 && written;
    }

    // A second name for a file of the folder, so one write serves two readers
    // that go by the file's name.
    static void alias(const std::string& name, const std::string& target)
    {
        symlink(target.c_str(), file(name).c_str());
    }

private:
    static const std::string& folder()
    {
        static const std::string path = make();
        return path;
    }

    static std::string make()
    {
        struct stat status;
        std::string pattern =
            std::string(stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/shm" : "/tmp") +
            "/velmora_fuzz_XXXXXX";
        if (!mkdtemp(&pattern[0])) {
            std::perror("no scratch folder for the fuzz target");
            std::abort();
        }
        s_made = pattern;
        std::atexit(remove);
        return pattern;
    }

    static void remove()
    {
        if (DIR* dir = opendir(s_made.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    unlink((s_made + "/" + name).c_str());
                }
            }
            closedir(dir);
        }
        rmdir(s_made.c_str());
    }

    static inline std::string s_made;
};

}  // namespace gxfuzz

#endif
