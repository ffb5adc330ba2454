/*
 * Keeps typed settings in a map and mirrors them to one text file: a header line, then one escaped
 * "letter, key, value" line per setting. The constructor's load() parses that file line by line
 * and, when something is damaged, sets the old file aside and writes the good lines back. Later
 * reads are answered from the map alone, while setObject(), a removal that finds its key and
 * synchronize() write the whole map out through save(). The public methods on the values take
 * m_mutex and the private ones expect it held; the shared store has a mutex of its own.
 */
#include "gx/platform/linux/GXUserDefaultStore.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/platform/linux/GXWritableFolderLock.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>   // Required for: snprintf()
#include <cstdlib>  // Required for: strtol(), strtod()
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>  // Required for: link(), unlink()

namespace gx {

namespace {

const char* const kStoreFileName = "UserDefaults.store";
// load() compares the first line with this text exactly, so changing it makes existing files count
// as damaged.
const char* const kHeader = "velmora-user-defaults 1";
const char* const kDamagedSuffix = ".damaged";

std::unique_ptr<GXUserDefaultStore> s_standardStore;
std::mutex s_standardMutex;

// Indexed by Value::Type, so the order must follow that enum. The letters are part of the file
// format.
const char kTypeLetters[] = {'b', 'i', 'f', 'd', 's'};

// Keeps a tab or line break inside a key or string from being read as a separator: a key of a,
// tab, b is written as the four characters a\tb.
std::string escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// The inverse of escape(). A lone backslash at the end or an unknown escape fails, and *out may
// then hold the part decoded so far.
bool unescape(const std::string& text, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': *out += '\\'; break;
        case 't': *out += '\t'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// Nine significant digits bring a float back exactly and seventeen a double: 0.1f is written as
// 0.100000001 and parses to the same float.
std::string numberText(const GXUserDefaultStore::Value& value)
{
    char buffer[64];
    switch (value.type) {
    case GXUserDefaultStore::Value::kBool: return value.number != 0 ? "1" : "0";
    case GXUserDefaultStore::Value::kInteger:
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value.number));
        break;
    case GXUserDefaultStore::Value::kFloat:
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(static_cast<float>(value.number)));
        break;
    default: std::snprintf(buffer, sizeof buffer, "%.17g", value.number); break;
    }
    return buffer;
}

// Reads what numberText() or escape() wrote for the type the letter names. False for an unknown
// letter, or a value that is not wholly of that type; *value may be partly filled by then.
bool parseValue(char letter, const std::string& text, GXUserDefaultStore::Value* value)
{
    int type = -1;
    for (int i = 0; i < 5; ++i) {
        if (kTypeLetters[i] == letter)
            type = i;
    }
    if (type < 0)
        return false;
    value->type = static_cast<GXUserDefaultStore::Value::Type>(type);
    if (value->type == GXUserDefaultStore::Value::kString)
        return unescape(text, &value->text);
    // strtol() and strtod() would stop at once on an empty text, right on its terminator, and the
    // check at the end would take that for a valid 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    if (value->type == GXUserDefaultStore::Value::kDouble) {
        value->number = std::strtod(text.c_str(), &end);
    } else if (value->type == GXUserDefaultStore::Value::kFloat) {
        // Held as the float it was stored as, the way ofFloat holds it.
        value->number = static_cast<float>(std::strtod(text.c_str(), &end));
    } else {
        // Booleans and integers are 32-bit: a number beyond that is damage.
        errno = 0;
        const long number = std::strtol(text.c_str(), &end, 10);
        if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
            return false;
        value->number = static_cast<double>(number);
    }
    // The number must use up the whole text: "12x" stops at the x and is refused.
    return *end == '\0';
}

// One "T<TAB>key<TAB>value" line.
bool parseLine(const std::string& line, std::string* key, GXUserDefaultStore::Value* value)
{
    // The key starts after the letter and its tab. find() may start beyond the end of a short
    // line, where it just finds nothing.
    const size_t keyEnd = line.find('\t', 2);
    return line.size() >= 2 && line[1] == '\t' && keyEnd != std::string::npos &&
           unescape(line.substr(2, keyEnd - 2), key) && parseValue(line[0], line.substr(keyEnd + 1), value);
}

// The leading number of a text, the way the platform's strings answer it.
double leadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

GXUserDefaultStore::Value GXUserDefaultStore::Value::ofBool(bool value)
{
    Value v;
    v.type = kBool;
    v.number = value ? 1 : 0;
    return v;
}

// A double holds 32-bit integers and floats exactly, so widening them into number loses nothing.
GXUserDefaultStore::Value GXUserDefaultStore::Value::ofInteger(int value)
{
    Value v;
    v.type = kInteger;
    v.number = value;
    return v;
}

GXUserDefaultStore::Value GXUserDefaultStore::Value::ofFloat(float value)
{
    Value v;
    v.type = kFloat;
    v.number = value;
    return v;
}

GXUserDefaultStore::Value GXUserDefaultStore::Value::ofDouble(double value)
{
    Value v;
    v.type = kDouble;
    v.number = value;
    return v;
}

GXUserDefaultStore::Value GXUserDefaultStore::Value::ofString(const std::string& value)
{
    Value v;
    v.type = kString;
    v.text = value;
    return v;
}

bool GXUserDefaultStore::Value::boolValue() const
{
    if (type != kString)
        return number != 0;
    // A string is true when it starts (after blanks, a sign and zeros) with Y, T or a digit 1 to 9.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    // Blanks, sign and zeros are behind i now: " -007" is left at the 7 and is true, while "000"
    // has run out and is false.
    if (i == text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Truncates towards zero and clamps to the int range, since casting a double outside it is
// undefined: 3e9 gives 2147483647, -2.9 gives -2.
int GXUserDefaultStore::Value::intValue() const
{
    double value = type == kString ? leadingNumber(text) : number;
    // Written as a negated comparison so that NaN lands here too; NaN is the value that differs
    // from itself and answers 0.
    if (!(value > -2147483648.0))
        return value != value ? 0 : -2147483647 - 1;
    if (value >= 2147483647.0)
        return 2147483647;
    return static_cast<int>(value);
}

float GXUserDefaultStore::Value::floatValue() const { return static_cast<float>(doubleValue()); }

// A string answers with the number it starts with: "12abc" gives 12, "abc" gives 0.
double GXUserDefaultStore::Value::doubleValue() const { return type == kString ? leadingNumber(text) : number; }

GXUserDefaultStore* GXUserDefaultStore::standardStore()
{
    // Held while the file is read as well, so two threads asking first at the same time still get
    // one store.
    std::lock_guard<std::mutex> lock(s_standardMutex);
    if (!s_standardStore) {
        std::string folder = GXFileUtils::sharedFileUtils()->getWritablePath();
        if (folder.empty())
            GXLog("no writable folder; settings last only until exit");
        s_standardStore.reset(new GXUserDefaultStore(folder.empty() ? "" : folder + kStoreFileName));
    }
    return s_standardStore.get();
}

bool GXUserDefaultStore::hasStandardStore()
{
    std::lock_guard<std::mutex> lock(s_standardMutex);
    return s_standardStore != nullptr;
}

void GXUserDefaultStore::purgeStandardStore()
{
    std::lock_guard<std::mutex> lock(s_standardMutex);
    // Destroys the store, so pointers standardStore() gave out earlier must not be used
    // afterwards.
    s_standardStore.reset();
}

// load() runs without m_mutex: no other thread can know the object yet.
GXUserDefaultStore::GXUserDefaultStore(const std::string& path) : m_path(path) { load(); }

std::optional<GXUserDefaultStore::Value> GXUserDefaultStore::objectForKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

bool GXUserDefaultStore::setObject(const std::string& key, const Value& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = value;
    return save();
}

bool GXUserDefaultStore::removeObjectForKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A key that is not there counts as success and leaves the file unwritten.
    return m_values.erase(key) == 0 || save();
}

bool GXUserDefaultStore::synchronize()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return save();
}

void GXUserDefaultStore::load()
{
    if (m_path.empty())
        return;
    // Another game on the folder may be writing the file: a temporary file
    // is a killed write's leftover only while this process holds the folder.
    if (GXWritableFolderLock::holdsFolderOf(m_path))
        FileUtil::removeLeftTemporaries(m_path);
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return;
    // Parsed into a local map first. A key that occurs twice keeps the value of its later line.
    std::string line;
    // Without the header no line can be trusted; with it, a bad line taints only itself.
    // Every line the store writes ends with a newline: one without was cut.
    const bool settingsFile = std::getline(in, line) && !in.eof() && line == kHeader;
    // An existing but empty file has no header and so counts as damaged too.
    bool damaged = !settingsFile;
    std::map<std::string, Value> values;
    // A last line that reached the end of the file without a newline is dropped even if it parses:
    // an integer cut from 35 to 3 would look valid.
    while (settingsFile && std::getline(in, line)) {
        std::string key;
        Value value;
        if (!in.eof() && parseLine(line, &key, &value))
            values[key] = value;
        else
            damaged = true;
    }
    in.close();
    // The good values must be in m_values before the file is set aside, because that step saves
    // them.
    m_values.swap(values);
    if (damaged)
        setDamagedFileAside();
}

void GXUserDefaultStore::setDamagedFileAside()
{
    // A second name for the damaged file first, then the good lines over
    // the first: a kill in between leaves the damaged file where it was.
    const std::string aside = m_path + kDamagedSuffix;
    // link() refuses a name that exists, so the copy from an earlier damage goes first.
    unlink(aside.c_str());
    if (link(m_path.c_str(), aside.c_str()) != 0) {
        GXLog("user defaults file %s is damaged and cannot be moved aside; %zu good settings kept", m_path.c_str(),
              m_values.size());
        // Nothing is written back here, so the damaged file stays under its own name until the
        // next save(); the good values are in memory already.
        return;
    }
    GXLog("user defaults file %s is damaged: moved aside as %s, its %zu good settings kept", m_path.c_str(),
          aside.c_str(), m_values.size());
    save();
}

// Callers hold m_mutex, except during construction. It takes no lock itself, since std::mutex
// cannot be locked twice by one thread.
bool GXUserDefaultStore::save() const
{
    // A store without a path answers false to changes, though the value is kept in memory.
    if (m_path.empty())
        return false;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& entry : m_values) {
        const Value& value = entry.second;
        out << kTypeLetters[value.type] << '\t' << escape(entry.first) << '\t'
            << (value.type == Value::kString ? escape(value.text) : numberText(value)) << '\n';
    }
    std::string bytes = out.str();
    if (!FileUtil::writeFileAtomically(m_path, bytes.data(), bytes.size(), false)) {
        GXLog("can not write user defaults file %s", m_path.c_str());
        return false;
    }
    return true;
}

}  // namespace gx
