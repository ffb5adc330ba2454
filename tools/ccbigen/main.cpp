// Writes ".ccbi" UI files from readable documents at build time:
//   ccbigen DOCUMENT.ccb.json OUTPUT.ccbi
//
// A document is JSON (comments allowed). Lists are written in their order;
// every name, class and path goes into the string cache, in order of first
// use. Keys not listed here are refused.
//
// {
//   "scriptControlled": false,        // names collected for a script host
//   "timelines": [                    // timeline ids default to their place
//     { "name": "action", "id": 0, "duration": 1.5,
//       "chained": "other",           // a timeline name or id; none: -1
//       "callbacks": [ { "time": 0.5, "handler": "onDone", "target": "owner" } ],
//       "sounds": [ { "time": 0.2, "file": "sound/1.wav", "pitch": 1, "pan": 0, "gain": 1 } ] }
//   ],
//   "autoPlay": "action",             // a timeline name or id; absent: none
//   "root": NODE
// }
//
// NODE:
// { "class": "CCNode",
//   "controller": "Ctl",              // script-controlled files only
//   "memberKind": "owner",            // "none", "root", "owner" or a number
//   "memberName": "node_title",
//   "animated": [ { "timeline": "action", "properties": [
//       { "name": "position", "type": "Position", "keyframes": [
//           { "time": 0, "value": [0, 0], "easing": "inOut", "option": 2 } ] } ] } ],
//   "properties": [ PROPERTY... ],
//   "extraProperties": [ PROPERTY... ], // what an embedding file may override
//   "children": [ NODE... ] }
//
// PROPERTY: { "name": "position", "type": "Position", "value": VALUE,
//             "platform": 0 }            // 0 all, 1 this one, 2 another platform
//
// VALUE by type (kinds may be written as numbers too):
//   Position   [x, y, kind]   bottomLeft, topLeft, topRight, bottomRight, percent, multiplyResolution
//   Size       [w, h, kind]   absolute, percent, relativeContainer, horizontalPercent,
//                             verticalPercent, multiplyResolution
//   ScaleLock  [x, y, kind]   absolute, multiplyResolution
//   Point, PointLock, FloatXY [x, y]      FloatVar [value, variance]
//   Degrees, Float  number                FloatScale [value, kind]
//   Integer, IntegerLabeled  integer      Check  true|false       Byte  0..255
//   Color3 [r, g, b]                      Color4FVar [r, g, b, a, vr, vg, vb, va]
//   Flip [x, y]                           BlendFunc [source, destination]
//   SpriteFrame [sheet, frame]  (sheet "" for a whole image file)
//   Animation [file, name]                Texture, FntFile, Text, FontTTF, String  "text"
//   GXBFile "nested/file.ccbi"            Block [handler, target]  ("none", "root", "owner")
//   BlockGXControl [handler, target, events]
// Keyframe values: Check, Byte, Color3, Degrees as above; Position,
// ScaleLock, FloatXY [x, y]; SpriteFrame [sheet, frame]; other types none.
// Easings: instant, linear (default), in, out, inOut, elasticIn, elasticOut,
// elasticInOut (these six take an "option": rate or period), bounceIn,
// bounceOut, bounceInOut, backIn, backOut, backInOut, or a number.
//
// For malformed files:
//   "version": 4, "magic": "xbcc"        another header
//   "cutAfter": N                        only the first N bytes
//   any text as { "index": N }           a raw string-cache index
//   "<list>Count": N beside a list       another count than the list's length
//                                        ("stringsCount", "timelinesCount", "childrenCount",
//                                        "propertiesCount", "keyframesCount"...)
//   a float as { "encoding": 7, "value": 2.5 }  a chosen float encoding
//   "type": 28 with "rawValue": [bytes]  any type code, bytes written as given
//   "chain": N on a node                 a copy of the node as its first child, N deep
// And for large files: "repeat": N on a child writes it N times.
#include "tools/ccbigen/DocumentWriter.h"

#include <json/reader.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: ccbigen DOCUMENT.ccb.json OUTPUT.ccbi\n";
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input) {
        std::cerr << "ccbigen: cannot read " << argv[1] << "\n";
        return 1;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    Json::Value document;
    std::string errors;
    if (!Json::parseFromStream(builder, input, &document, &errors)) {
        std::cerr << "ccbigen: " << argv[1] << ": " << errors;
        return 1;
    }
    std::vector<unsigned char> bytes;
    try {
        bytes = ccbigen::DocumentWriter().write(document);
    } catch (const std::exception& error) {
        std::cerr << "ccbigen: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output) {
        std::cerr << "ccbigen: cannot write " << argv[2] << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
