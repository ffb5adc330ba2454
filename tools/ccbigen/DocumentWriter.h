/*
 * Declares the writer that turns a parsed JSON document into bytes, passing one BitWriter down
 * from the timelines and the node tree to single values. The string cache and timeline ids are
 * members, so they build up during a write; main uses a fresh writer for its document.
 */
#ifndef TOOLS_CCBIGEN_DOCUMENTWRITER_H
#define TOOLS_CCBIGEN_DOCUMENTWRITER_H

#include "tools/ccbigen/BitWriter.h"

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

namespace ccbigen {

// Turns one readable document (see main.cpp) into the bytes of a ".ccbi"
// file. Throws std::runtime_error naming the place of a fault.
class DocumentWriter {
public:
    std::vector<unsigned char> write(const Json::Value& document);

private:
    void writeTimelines(BitWriter& out, const Json::Value& document);
    // The where argument carries the place in the document down the calls, for use in error
    // messages.
    void writeNode(BitWriter& out, const Json::Value& node, const std::string& where);
    void writeAnimated(BitWriter& out, const Json::Value& node, const std::string& where);
    void writeProperty(BitWriter& out, const Json::Value& property, const std::string& where);
    void writeValue(BitWriter& out, int type, const Json::Value& value, const std::string& where);
    void writeKeyframe(BitWriter& out, int type, const Json::Value& keyframe, const std::string& where);
    void writeString(BitWriter& out, const Json::Value& text, const std::string& where);
    void writeFloat(BitWriter& out, const Json::Value& value, const std::string& where);
    void writeCount(BitWriter& out, const Json::Value& object, const char* list, const std::string& where);
    int timelineId(const Json::Value& reference, const std::string& where);
    unsigned int intern(const std::string& text);

    bool m_scriptControlled = false;
    // Strings in order of first use; m_indexes finds the index of one already stored.
    std::vector<std::string> m_strings;
    std::map<std::string, unsigned int> m_indexes;
    // Lets a reference give a timeline's name instead of its id.
    std::map<std::string, int> m_timelineIds;
};

}  // namespace ccbigen

#endif
