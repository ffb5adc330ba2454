#ifndef GX_PLATFORM_LINUX_GXUSERDEFAULTSTORE_H
#define GX_PLATFORM_LINUX_GXUSERDEFAULTSTORE_H

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gx {

// The platform's per-application preferences off the device: typed values in
// one file of the writable folder. Every change rewrites the file atomically,
// so a setting survives a restart even when nobody synchronises.
// Safe to use from any thread.
class GXUserDefaultStore {
public:
    // A stored number or string; reading it as another type converts the way
    // the platform's number and string objects do.
    struct Value {
        enum Type { kBool, kInteger, kFloat, kDouble, kString };
        Type type = kInteger;
        double number = 0;  // bool, integer and float values widened
        std::string text;

        static Value ofBool(bool value);
        static Value ofInteger(int value);
        static Value ofFloat(float value);
        static Value ofDouble(double value);
        static Value ofString(const std::string& value);

        bool boolValue() const;
        int intValue() const;
        float floatValue() const;
        double doubleValue() const;
    };

    // The store of the writable folder, read on first use; kept in memory
    // only when there is no writable folder.
    static GXUserDefaultStore* standardStore();
    // Forgets the store; the next standardStore() reads the file again.
    static void purgeStandardStore();
    // Whether standardStore() made the store already.
    static bool hasStandardStore();

    // Reads the file at the path when there is one, first removing the
    // temporary files interrupted writes left when this process holds the
    // folder's GXWritableFolderLock (none otherwise). A damaged file keeps its good
    // lines: it is moved aside as path + ".damaged" (one log line) and the
    // good lines are written back. An empty path keeps the values in memory only.
    explicit GXUserDefaultStore(const std::string& path);

    std::optional<Value> objectForKey(const std::string& key) const;
    // False when the file could not be written (the value is kept in memory).
    bool setObject(const std::string& key, const Value& value);
    // Drops the key; false when the file could not be written.
    bool removeObjectForKey(const std::string& key);
    // Writes every value; false when that failed.
    bool synchronize();

    const std::string& path() const { return m_path; }

private:
    void load();
    void setDamagedFileAside();
    bool save() const;

    std::string m_path;
    std::map<std::string, Value> m_values;
    mutable std::mutex m_mutex;
};

}  // namespace gx

#endif
