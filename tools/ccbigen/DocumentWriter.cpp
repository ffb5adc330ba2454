/*
 * Turns a JSON description of a UI document into the bytes of its binary file. write() registers
 * the listed strings and the timeline names, then writes timelines and the node tree into a
 * separate body, and only then puts the header and string table in front. That order matters
 * because strings get their index while the body is written, so the table is complete only
 * afterwards. The writers pass a growing "where" path down through nodes, properties and
 * keyframes, so that an error names the place it came from. Errors are thrown as
 * std::runtime_error.
 */
#include "tools/ccbigen/DocumentWriter.h"

#include <set>
#include <stdexcept>

namespace ccbigen {

namespace {

// A name's position is the type number written to the file, and the case labels in writeValue and
// writeKeyframe rely on it. Inserting or reordering names would change the meaning of the types
// after them.
const char* const kTypeNames[] = {"Position", "Size", "Point", "PointLock", "ScaleLock", "Degrees", "Integer",
                                  "Float", "FloatVar", "Check", "SpriteFrame", "Texture", "Byte", "Color3",
                                  "Color4FVar", "Flip", "BlendFunc", "FntFile", "Text", "FontTTF",
                                  "IntegerLabeled", "Block", "Animation", "GXBFile", "String", "BlockGXControl",
                                  "FloatScale", "FloatXY"};
constexpr int kTypeCount = sizeof kTypeNames / sizeof kTypeNames[0];

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

// Refuses keys the format does not know: a typo would otherwise be dropped silently.
void onlyKeys(const Json::Value& object, const std::set<std::string>& keys, const std::string& where)
{
    if (!object.isObject()) {
        fail(where, "expected an object");
    }
    for (const std::string& key : object.getMemberNames()) {
        if (!keys.count(key)) {
            fail(where, "unknown key \"" + key + "\"");
        }
    }
}

const Json::Value& array(const Json::Value& object, const char* key, const std::string& where)
{
    const Json::Value& value = object[key];
    // A missing key reads as null and is let through. Null has size 0 and iterates over nothing,
    // so callers treat an absent list as an empty one.
    if (!value.isNull() && !value.isArray()) {
        fail(where, std::string("\"") + key + "\" must be an array");
    }
    return value;
}

// A number, or one of the names standing for the numbers 0, 1, 2...
uint64_t kind(const Json::Value& value, const std::vector<std::string>& names, const std::string& where)
{
    if (value.isString()) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == value.asString()) {
                return i;
            }
        }
        fail(where, "unknown kind \"" + value.asString() + "\"");
    }
    // A number is returned without a check against the names, so a document can carry a kind that
    // has no name here.
    if (!value.isUInt64()) {
        fail(where, "expected a kind");
    }
    return value.asUInt64();
}

// In this list and the ones below, the position of a name is the number written to the file.
const std::vector<std::string> kPositionKinds = {"bottomLeft", "topLeft", "topRight", "bottomRight", "percent",
                                                 "multiplyResolution"};
const std::vector<std::string> kSizeKinds = {"absolute",          "percent",         "relativeContainer",
                                             "horizontalPercent", "verticalPercent", "multiplyResolution"};
const std::vector<std::string> kScaleKinds = {"absolute", "multiplyResolution"};
const std::vector<std::string> kTargets = {"none", "root", "owner"};
// "in" to "elasticInOut" sit at 2 to 7, the range for which writeKeyframe adds an option value;
// moving a name across those bounds changes the layout of its keyframes.
const std::vector<std::string> kEasings = {"instant",    "linear",      "in",           "out",       "inOut",
                                           "elasticIn",  "elasticOut",  "elasticInOut", "bounceIn",  "bounceOut",
                                           "bounceInOut", "backIn",     "backOut",      "backInOut"};

int propertyType(const Json::Value& value, const std::string& where)
{
    if (value.isString()) {
        for (int i = 0; i < kTypeCount; ++i) {
            if (value.asString() == kTypeNames[i]) {
                return i;
            }
        }
        fail(where, "unknown property type \"" + value.asString() + "\"");
    }
    // Numbers beyond the table are accepted. A property of such a type can then be written only
    // with a "rawValue" or with no value at all.
    if (!value.isInt() || value.asInt() < 0) {
        fail(where, "expected a property type");
    }
    return value.asInt();
}

const Json::Value& element(const Json::Value& list, unsigned int index, unsigned int size, const std::string& where)
{
    // Longer arrays pass, which is how optional trailing entries reach writeValue. A missing value
    // is null, not an array, and so fails here.
    if (!list.isArray() || list.size() < size) {
        fail(where, "expected an array of at least " + std::to_string(size) + " values");
    }
    return list[index];
}

}  // namespace

unsigned int DocumentWriter::intern(const std::string& text)
{
    auto found = m_indexes.find(text);
    if (found != m_indexes.end()) {
        return found->second;
    }
    // The next index is the current table size, so an index always equals the string's position in
    // m_strings, and a repeated text shares the index of its first use.
    const unsigned int index = static_cast<unsigned int>(m_strings.size());
    m_strings.push_back(text);
    m_indexes.emplace(text, index);
    return index;
}

void DocumentWriter::writeString(BitWriter& out, const Json::Value& text, const std::string& where)
{
    // An {"index": N} object writes N directly, without adding to the string table or checking
    // that N lies within it.
    if (text.isObject() && text.isMember("index")) {
        onlyKeys(text, {"index"}, where);
        out.writeUnsigned(text["index"].asUInt64());
        return;
    }
    if (!text.isString()) {
        fail(where, "expected a text");
    }
    out.writeUnsigned(intern(text.asString()));
}

void DocumentWriter::writeFloat(BitWriter& out, const Json::Value& value, const std::string& where)
{
    // An object fixes the encoding instead of letting BitWriter pick the shortest. {"encoding": 5,
    // "value": 1} takes five bytes, while a plain 1 takes one.
    if (value.isObject()) {
        onlyKeys(value, {"encoding", "value"}, where);
        out.writeFloatAs(static_cast<unsigned char>(value["encoding"].asUInt()), value["value"].asDouble());
        return;
    }
    if (!value.isNumeric()) {
        fail(where, "expected a number");
    }
    out.writeFloat(value.asFloat());
}

void DocumentWriter::writeCount(BitWriter& out, const Json::Value& object, const char* list,
                                const std::string& where)
{
    // "childrenCount"-style keys replace only the number written. The callers still loop over the
    // real list, so the count and the items that follow may differ.
    const std::string forced = std::string(list) + "Count";
    if (object.isMember(forced)) {
        if (!object[forced].isUInt64()) {
            fail(where, "\"" + forced + "\" must be a count");
        }
        out.writeUnsigned(object[forced].asUInt64());
        return;
    }
    out.writeUnsigned(array(object, list, where).size());
}

int DocumentWriter::timelineId(const Json::Value& reference, const std::string& where)
{
    // No reference is written as -1, which is why callers encode "chained" and "autoPlay" as
    // signed integers.
    if (reference.isNull()) {
        return -1;
    }
    if (reference.isString()) {
        auto found = m_timelineIds.find(reference.asString());
        if (found == m_timelineIds.end()) {
            fail(where, "no timeline is named \"" + reference.asString() + "\"");
        }
        return found->second;
    }
    if (!reference.isInt()) {
        fail(where, "expected a timeline name or id");
    }
    // A numeric id is passed on without checking that a timeline uses it.
    return reference.asInt();
}

// Strings and timeline names from an earlier call are not cleared, so a writer serves one
// document.
std::vector<unsigned char> DocumentWriter::write(const Json::Value& document)
{
    onlyKeys(document,
             {"version", "magic", "scriptControlled", "strings", "stringsCount", "timelines", "timelinesCount",
              "autoPlay", "root", "cutAfter"},
             "document");
    if (!document.isMember("root")) {
        fail("document", "no \"root\" node");
    }
    // Must be set before the node tree is written, since writeNode adds a controller string to
    // each node when it is on.
    m_scriptControlled = document["scriptControlled"].asBool();
    // Strings listed in the document are registered first and so take the lowest indexes in their
    // listed order. Texts met later in the body are added behind them.
    for (const Json::Value& text : array(document, "strings", "strings")) {
        intern(text.asString());
    }
    const Json::Value& timelines = array(document, "timelines", "timelines");
    // All names are mapped before any timeline is written, so "chained" can name a timeline that
    // comes later in the list. If two share a name, the later one wins.
    for (unsigned int i = 0; i < timelines.size(); ++i) {
        const Json::Value& id = timelines[i]["id"];
        m_timelineIds[timelines[i]["name"].asString()] = id.isNull() ? static_cast<int>(i) : id.asInt();
    }

    // Written ahead of the header, because these two calls are what fill the string table.
    BitWriter body;
    writeTimelines(body, document);
    writeNode(body, document["root"], "root");

    BitWriter file;
    const std::string magic = document.isMember("magic") ? document["magic"].asString() : "ibcc";
    // The magic goes out as bare bytes with no length in front, whatever its length.
    for (char c : magic) {
        file.writeByte(static_cast<unsigned char>(c));
    }
    file.writeUnsigned(document.isMember("version") ? document["version"].asUInt64() : 5);
    file.writeBool(m_scriptControlled);
    if (document.isMember("stringsCount")) {
        file.writeUnsigned(document["stringsCount"].asUInt64());
    } else {
        file.writeUnsigned(m_strings.size());
    }
    // Written in index order, which is what makes the indexes stored in the body point at the
    // right texts.
    for (const std::string& text : m_strings) {
        file.writeText(text);
    }
    // The body started on a byte boundary and is appended on one, so its bit-coded integers keep
    // their alignment.
    file.append(body.bytes());

    std::vector<unsigned char> bytes = file.bytes();
    if (document.isMember("cutAfter")) {
        const uint64_t keep = document["cutAfter"].asUInt64();
        // Cuts the finished file to its first "cutAfter" bytes: 0 leaves nothing, and a value at
        // or past the end leaves it whole.
        if (keep < bytes.size()) {
            bytes.resize(keep);
        }
    }
    return bytes;
}

void DocumentWriter::writeTimelines(BitWriter& out, const Json::Value& document)
{
    const Json::Value& timelines = array(document, "timelines", "timelines");
    writeCount(out, document, "timelines", "document");
    for (unsigned int i = 0; i < timelines.size(); ++i) {
        const Json::Value& timeline = timelines[i];
        const std::string where = "timeline " + std::to_string(i);
        onlyKeys(timeline,
                 {"name", "id", "duration", "chained", "callbacks", "callbacksCount", "sounds", "soundsCount"},
                 where);
        writeFloat(out, timeline.isMember("duration") ? timeline["duration"] : Json::Value(0), where + " duration");
        writeString(out, timeline["name"], where + " name");
        // Falls back on the list position just as write() does, so the id stored here is the one
        // that references by name resolve to.
        out.writeUnsigned(timeline.isMember("id") ? timeline["id"].asUInt64() : i);
        out.writeSigned(timelineId(timeline["chained"], where + " chained"));

        const Json::Value& callbacks = array(timeline, "callbacks", where);
        writeCount(out, timeline, "callbacks", where);
        for (unsigned int k = 0; k < callbacks.size(); ++k) {
            const Json::Value& callback = callbacks[k];
            const std::string at = where + " callback " + std::to_string(k);
            onlyKeys(callback, {"time", "handler", "target"}, at);
            writeFloat(out, callback["time"], at + " time");
            writeString(out, callback["handler"], at + " handler");
            // Without a target the kind is 2, "owner".
            out.writeUnsigned(kind(callback.isMember("target") ? callback["target"] : Json::Value(2), kTargets, at));
        }
        const Json::Value& sounds = array(timeline, "sounds", where);
        writeCount(out, timeline, "sounds", where);
        for (unsigned int k = 0; k < sounds.size(); ++k) {
            const Json::Value& sound = sounds[k];
            const std::string at = where + " sound " + std::to_string(k);
            onlyKeys(sound, {"time", "file", "pitch", "pan", "gain"}, at);
            writeFloat(out, sound["time"], at + " time");
            writeString(out, sound["file"], at + " file");
            // Left out, pitch and gain default to 1 and pan to 0, so a sound needs only its time
            // and file.
            writeFloat(out, sound.isMember("pitch") ? sound["pitch"] : Json::Value(1), at + " pitch");
            writeFloat(out, sound.isMember("pan") ? sound["pan"] : Json::Value(0), at + " pan");
            writeFloat(out, sound.isMember("gain") ? sound["gain"] : Json::Value(1), at + " gain");
        }
    }
    // Follows the last timeline and is written even when the document has none, as -1 if
    // "autoPlay" is absent.
    out.writeSigned(timelineId(document["autoPlay"], "autoPlay"));
}

void DocumentWriter::writeNode(BitWriter& out, const Json::Value& node, const std::string& where)
{
    onlyKeys(node,
             {"class", "controller", "memberKind", "memberName", "animated", "animatedCount", "properties",
              "propertiesCount", "extraProperties", "extraPropertiesCount", "children", "childrenCount", "chain",
              "repeat"},
             where);
    writeString(out, node["class"], where + " class");
    // The field is absent from the stream when the flag is off, so a reader has to take the flag
    // from the header to stay in step.
    if (m_scriptControlled) {
        writeString(out, node.isMember("controller") ? node["controller"] : Json::Value(""), where + " controller");
    }
    const uint64_t memberKind =
        node.isMember("memberKind") ? kind(node["memberKind"], kTargets, where + " memberKind") : 0;
    out.writeUnsigned(memberKind);
    // A member name follows only a kind other than 0. A "memberName" given without a kind is
    // accepted but not written.
    if (memberKind != 0) {
        writeString(out, node["memberName"], where + " memberName");
    }
    writeAnimated(out, node, where);

    const Json::Value& properties = array(node, "properties", where);
    const Json::Value& extra = array(node, "extraProperties", where);
    writeCount(out, node, "properties", where);
    // Both counts come before the first property of either list.
    writeCount(out, node, "extraProperties", where);
    for (unsigned int i = 0; i < properties.size(); ++i) {
        writeProperty(out, properties[i], where + " property " + std::to_string(i));
    }
    for (unsigned int i = 0; i < extra.size(); ++i) {
        writeProperty(out, extra[i], where + " extra property " + std::to_string(i));
    }

    // "chain": N puts a copy of the node (chain N - 1) in front of its children;
    // a child's "repeat": N writes it N times.
    const uint64_t chain = node["chain"].asUInt64();
    const Json::Value& children = array(node, "children", where);
    // This sum has to match what the loops below write. With chain 1 and two children, one of them
    // with repeat 3, it is 1 + 3 + 1 = 5.
    uint64_t count = chain > 0 ? 1 : 0;
    for (const Json::Value& child : children) {
        count += child.isMember("repeat") ? child["repeat"].asUInt64() : 1;
    }
    // Like the other count keys, "childrenCount" changes the number alone, not the nodes that
    // follow.
    out.writeUnsigned(node.isMember("childrenCount") ? node["childrenCount"].asUInt64() : count);
    if (chain > 0) {
        // The copy keeps the node's own children, so they appear again at each level. Chain 2
        // gives three nested nodes, the innermost with chain 0, which ends the recursion.
        Json::Value copy = node;
        copy["chain"] = Json::Value::UInt64(chain - 1);
        writeNode(out, copy, where + " chain " + std::to_string(chain - 1));
    }
    for (unsigned int i = 0; i < children.size(); ++i) {
        // "repeat" is read here by the parent, never by the node itself, so it has no effect on
        // the root. A repeat of 0 leaves the child out.
        const uint64_t times = children[i].isMember("repeat") ? children[i]["repeat"].asUInt64() : 1;
        for (uint64_t n = 0; n < times; ++n) {
            writeNode(out, children[i], where + " child " + std::to_string(i));
        }
    }
}

void DocumentWriter::writeAnimated(BitWriter& out, const Json::Value& node, const std::string& where)
{
    const Json::Value& animated = array(node, "animated", where);
    writeCount(out, node, "animated", where);
    for (unsigned int i = 0; i < animated.size(); ++i) {
        const Json::Value& entry = animated[i];
        const std::string at = where + " animated " + std::to_string(i);
        onlyKeys(entry, {"timeline", "properties", "propertiesCount"}, at);
        // An entry without a timeline gives -1, which the cast turns into the largest unsigned
        // value; writeUnsigned refuses that with an exception.
        out.writeUnsigned(static_cast<uint64_t>(timelineId(entry["timeline"], at)));
        const Json::Value& properties = array(entry, "properties", at);
        writeCount(out, entry, "properties", at);
        for (unsigned int p = 0; p < properties.size(); ++p) {
            const Json::Value& property = properties[p];
            const std::string on = at + " property " + std::to_string(p);
            onlyKeys(property, {"name", "type", "keyframes", "keyframesCount"}, on);
            // The name comes before the type here, while writeProperty puts the type first.
            writeString(out, property["name"], on + " name");
            const int type = propertyType(property["type"], on);
            out.writeUnsigned(static_cast<uint64_t>(type));
            const Json::Value& keyframes = array(property, "keyframes", on);
            writeCount(out, property, "keyframes", on);
            for (unsigned int k = 0; k < keyframes.size(); ++k) {
                writeKeyframe(out, type, keyframes[k], on + " keyframe " + std::to_string(k));
            }
        }
    }
}

void DocumentWriter::writeKeyframe(BitWriter& out, int type, const Json::Value& keyframe, const std::string& where)
{
    onlyKeys(keyframe, {"time", "value", "easing", "option"}, where);
    writeFloat(out, keyframe["time"], where + " time");
    // Linear, 1, is the default easing.
    const uint64_t easing = keyframe.isMember("easing") ? kind(keyframe["easing"], kEasings, where) : 1;
    out.writeUnsigned(easing);
    // The option is present in the stream only for these easings, 1 when left out. For other
    // easings a given "option" is accepted but not written.
    if (easing >= 2 && easing <= 7) {
        writeFloat(out, keyframe.isMember("option") ? keyframe["option"] : Json::Value(1), where + " option");
    }
    const Json::Value& value = keyframe["value"];
    // Keyframe values are laid out separately from property values: a Position here is two floats
    // with no kind after them. Types without a case write time and easing but no value.
    switch (type) {
    case 9:  // Check
        out.writeBool(value.asBool());
        break;
    case 12:  // Byte
        out.writeByte(static_cast<unsigned char>(value.asUInt()));
        break;
    case 13:  // Color3
        for (unsigned int i = 0; i < 3; ++i) {
            // Fewer than three entries is an error; of each entry the low eight bits are kept.
            out.writeByte(static_cast<unsigned char>(element(value, i, 3, where).asUInt()));
        }
        break;
    case 5:  // Degrees
        writeFloat(out, value, where);
        break;
    case 0:   // Position
    case 4:   // ScaleLock
    case 27:  // FloatXY
        writeFloat(out, element(value, 0, 2, where), where);
        writeFloat(out, element(value, 1, 2, where), where);
        break;
    case 10:  // SpriteFrame
        writeString(out, element(value, 0, 2, where), where);
        writeString(out, element(value, 1, 2, where), where);
        break;
    default:
        break;
    }
}

void DocumentWriter::writeProperty(BitWriter& out, const Json::Value& property, const std::string& where)
{
    onlyKeys(property, {"name", "type", "platform", "value", "rawValue"}, where);
    const int type = propertyType(property["type"], where);
    // The type leads because the layout of the value after name and platform depends on it.
    out.writeUnsigned(static_cast<uint64_t>(type));
    writeString(out, property["name"], where + " name");
    // A missing platform reads as null and is written as 0.
    out.writeByte(static_cast<unsigned char>(property["platform"].asUInt()));
    // Raw bytes take the place of the encoded value, whatever the type, and a "value" given beside
    // them is ignored. This is the way to give a value to a type that writeValue does not know.
    if (property.isMember("rawValue")) {
        for (const Json::Value& byte : array(property, "rawValue", where)) {
            out.writeByte(static_cast<unsigned char>(byte.asUInt()));
        }
        return;
    }
    writeValue(out, type, property["value"], where);
}

void DocumentWriter::writeValue(BitWriter& out, int type, const Json::Value& value, const std::string& where)
{
    switch (type) {
    case 0:  // Position: x, y, position kind
    case 1:  // Size: width, height, size kind
    case 4:  // ScaleLock: x, y, scale kind
        writeFloat(out, element(value, 0, 2, where), where);
        writeFloat(out, element(value, 1, 2, where), where);
        // The third entry is optional and defaults to kind 0. The list of names depends on the
        // type: "percent" is 4 for a Position but 1 for a Size.
        out.writeUnsigned(value.size() > 2 ? kind(value[2], type == 0   ? kPositionKinds
                                                            : type == 1 ? kSizeKinds
                                                                        : kScaleKinds,
                                                  where)
                                           : 0);
        break;
    case 2:   // Point
    case 3:   // PointLock
    case 8:   // FloatVar: value, variance
    case 27:  // FloatXY
        writeFloat(out, element(value, 0, 2, where), where);
        writeFloat(out, element(value, 1, 2, where), where);
        break;
    case 5:  // Degrees
    case 7:  // Float
        writeFloat(out, value, where);
        break;
    case 26:  // FloatScale: value, scale kind
        // The value must be an array even when it holds only the number, as in [2]; a bare 2 fails
        // in element().
        writeFloat(out, element(value, 0, 1, where), where);
        out.writeUnsigned(value.size() > 1 ? kind(value[1], kScaleKinds, where) : 0);
        break;
    case 6:   // Integer
    case 20:  // IntegerLabeled
        // Stops texts and fractions such as 2.5 here, with the place in the message, before the
        // conversion below.
        if (!value.isInt64()) {
            fail(where, "expected an integer");
        }
        out.writeSigned(value.asInt64());
        break;
    case 9:  // Check
        out.writeBool(value.asBool());
        break;
    case 12:  // Byte
        out.writeByte(static_cast<unsigned char>(value.asUInt()));
        break;
    case 13:  // Color3
        for (unsigned int i = 0; i < 3; ++i) {
            out.writeByte(static_cast<unsigned char>(element(value, i, 3, where).asUInt()));
        }
        break;
    case 14:  // Color4FVar: colour and variance, r g b a each
        // One flat array of eight numbers, not two nested ones: entries 0 to 3 are the colour and
        // 4 to 7 the variance.
        for (unsigned int i = 0; i < 8; ++i) {
            writeFloat(out, element(value, i, 8, where), where);
        }
        break;
    case 15:  // Flip: x, y
        out.writeBool(element(value, 0, 2, where).asBool());
        out.writeBool(element(value, 1, 2, where).asBool());
        break;
    case 16:  // BlendFunc: source, destination
        out.writeUnsigned(element(value, 0, 2, where).asUInt64());
        out.writeUnsigned(element(value, 1, 2, where).asUInt64());
        break;
    case 10:  // SpriteFrame: sheet, frame
    case 22:  // Animation: file, name
        writeString(out, element(value, 0, 2, where), where);
        writeString(out, element(value, 1, 2, where), where);
        break;
    case 11:  // Texture
    case 17:  // FntFile
    case 18:  // Text
    case 19:  // FontTTF
    case 23:  // GXBFile
    case 24:  // String
        // Files, fonts and texts are all stored as indexes into the shared string table, so the
        // same name used twice is kept once.
        writeString(out, value, where);
        break;
    case 21:  // Block: handler, target
        writeString(out, element(value, 0, 2, where), where);
        out.writeUnsigned(kind(element(value, 1, 2, where), kTargets, where));
        break;
    case 25:  // BlockGXControl: handler, target, control events
        writeString(out, element(value, 0, 3, where), where);
        out.writeUnsigned(kind(element(value, 1, 3, where), kTargets, where));
        // The events are required, unlike the trailing kinds above: element() asks for three
        // entries from the start.
        out.writeUnsigned(element(value, 2, 3, where).asUInt64());
        break;
    default:
        // The cases cover all named types, 0 to 27, so this is reached by higher numbers only.
        // With no value, such a property consists of its type, name and platform.
        if (!value.isNull()) {
            fail(where, "a property of unknown type " + std::to_string(type) + " has no value encoding");
        }
        break;
    }
}

}  // namespace ccbigen
