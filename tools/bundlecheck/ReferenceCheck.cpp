/*
 * Tests that the files named by UI files, tables and the rules exist under the bundle folder, and
 * reports those that do not. A UI file is first walked to its end to collect its references, which
 * are then tested one by one; names from tables and rules go straight to need(). Sheets are parsed
 * by framesOf, which keeps its results in members shared by the UI files checked with the same
 * object, so a sheet is parsed once.
 */
#include "tools/bundlecheck/ReferenceCheck.h"

#include "extensions/GXBReader/GXBDataCursor.h"
#include "extensions/GXBReader/GXBFormatCheck.h"
#include "extensions/GXBReader/GXBReader.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "tools/bundlecheck/CheckRules.h"
#include "tools/bundlecheck/TableTexts.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace bundlecheck {

using gx::extension::GXBDataCursor;
using gx::extension::GXBFormatCheck;

bool ReferenceCheck::exists(const std::string& file) const
{
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // absent, and so does a folder.
    std::error_code error;
    return std::filesystem::is_regular_file(m_bundle + "/" + file, error);
}

void ReferenceCheck::need(const std::string& from, const std::string& kind, const std::string& file,
                          std::vector<Finding>& findings)
{
    if (!exists(file))
        findings.push_back(Finding{from, "-", "missing " + kind, file});
}

// The pointer returned stays valid while other sheets are added, because a std::map does not move
// its elements and nothing here erases them.
const std::set<std::string>* ReferenceCheck::framesOf(const std::string& sheet)
{
    const auto found = m_sheets.find(sheet);
    if (found != m_sheets.end())
        return &found->second;
    // Failures are remembered too, so a bad sheet is not parsed again for the next reference to
    // it.
    if (m_unreadableSheets.count(sheet))
        return nullptr;
    const std::string path = m_bundle + "/" + sheet;
    gx::GXDictionary* plist = exists(sheet) ? gx::GXDictionary::createWithContentsOfFile(path.c_str()) : nullptr;
    // The cast gives null for a missing entry as well as for one of another type, so a plist
    // without a frames dictionary counts as unreadable.
    gx::GXDictionary* frames = plist ? dynamic_cast<gx::GXDictionary*>(plist->objectForKey("frames")) : nullptr;
    if (!frames) {
        m_unreadableSheets.insert(sheet);
        return nullptr;
    }
    // The sheet's picture: the one its metadata names beside it, else the
    // sheet's own name as a PNG.
    std::string texture = sheet.substr(0, sheet.rfind('.')) + ".png";
    auto* metadata = dynamic_cast<gx::GXDictionary*>(plist->objectForKey("metadata"));
    if (auto* name = metadata ? dynamic_cast<gx::GXString*>(metadata->objectForKey("textureFileName")) : nullptr) {
        // The picture's name is relative to the sheet's folder: for "ui/a.plist" and "b.png" the
        // slash is at 2, substr(0, 3) keeps "ui/" and the result is "ui/b.png".
        const size_t slash = sheet.rfind('/');
        texture = (slash == std::string::npos ? std::string() : sheet.substr(0, slash + 1)) + name->getCString();
    }
    // Only noted here, since this part runs once per sheet; checkUIFile reads the note for each
    // frame reference, so other UI files using the sheet get the finding too.
    if (!exists(texture))
        m_missingImages[sheet] = texture;
    // The entry is made even when no frame follows, so an empty sheet returns an empty set and not
    // the null of an unreadable one.
    std::set<std::string>& names = m_sheets[sheet];
    gx::GXArray* keys = frames->allKeys();
    for (unsigned int i = 0; keys && i < keys->count(); ++i) {
        if (auto* key = dynamic_cast<gx::GXString*>(keys->objectAtIndex(i)))
            names.insert(key->getCString());
    }
    return &names;
}

bool ReferenceCheck::checkUIFile(const std::string& file, std::vector<Finding>& findings)
{
    std::ifstream input(m_bundle + "/" + file, std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    GXBDataCursor cursor;
    cursor.attach(bytes.data(), bytes.size());
    bool jsControlled = false;
    if (!GXBFormatCheck::readHeader(cursor, file, &jsControlled)) {
        findings.push_back(Finding{file, "-", "unreadable UI file", "not a UI file"});
        return false;
    }
    std::vector<GXBFormatCheck::Reference> references;
    std::vector<std::string> strings;
    // The header has to be read first, because it sets the jsControlled flag the walk is built
    // with.
    GXBFormatCheck walk(cursor, strings, jsControlled);
    // References are only gathered during the walk and tested once checkBody succeeds, so a file
    // that breaks off halfway gives one finding and none for the references before the break.
    walk.setReferenceVisitor([&references](const GXBFormatCheck::Reference& reference) {
        references.push_back(reference);
    });
    if (!walk.checkBody()) {
        findings.push_back(Finding{file, "-", "unreadable UI file", cursor.fault()});
        return false;
    }
    for (const GXBFormatCheck::Reference& reference : references) {
        switch (reference.kind) {
        case GXBFormatCheck::Reference::kFrame:
            if (reference.name.empty())
                break;
            // A frame without a sheet names an image file of its own.
            if (reference.file.empty()) {
                need(file, "image", reference.name, findings);
                break;
            }
            // framesOf returns null for an absent sheet as well as for an unreadable one, so
            // existence is tested first to report the two apart.
            if (!exists(reference.file)) {
                need(file, "sheet", reference.file, findings);
            } else if (const std::set<std::string>* frames = framesOf(reference.file)) {
                // This lookup relies on the framesOf call above having filled the map. A missing
                // picture does not stop the frame test, so one reference can give two findings.
                const auto image = m_missingImages.find(reference.file);
                if (image != m_missingImages.end())
                    findings.push_back(Finding{file, "-", "missing sheet image", reference.file + " " + image->second});
                if (!frames->count(reference.name))
                    findings.push_back(Finding{file, "-", "missing frame", reference.file + " " + reference.name});
            } else {
                findings.push_back(Finding{file, "-", "unreadable sheet", reference.file});
            }
            break;
        case GXBFormatCheck::Reference::kImage:
            if (!reference.file.empty())
                need(file, "image", reference.file, findings);
            break;
        case GXBFormatCheck::Reference::kBitmapFont:
            if (reference.file.empty())
                break;
            if (!exists(reference.file)) {
                need(file, "font", reference.file, findings);
            } else if (gx::GXBMFontConfiguration* font = gx::FNTConfigLoadFile(reference.file.c_str())) {
                std::error_code error;
                if (!std::filesystem::is_regular_file(font->getAtlasName(), error))
                    findings.push_back(Finding{file, "-", "missing font page", reference.file});
            } else {
                findings.push_back(Finding{file, "-", "unreadable font", reference.file});
            }
            break;
        case GXBFormatCheck::Reference::kUIFile:
            need(file, "UI file", gx::extension::GXBReader::nestedDocumentPath("", reference.file), findings);
            break;
        case GXBFormatCheck::Reference::kAnimation:
            if (!reference.name.empty())
                need(file, "animation file", reference.file, findings);
            break;
        case GXBFormatCheck::Reference::kSound:
            need(file, "sound", reference.file, findings);
            break;
        }
    }
    // True means the file could be walked, even when findings were added for its references.
    return true;
}

void ReferenceCheck::checkTables(const CheckRules& rules, TableTexts& tables, std::vector<Finding>& findings)
{
    for (const TableNames& names : rules.tableNames()) {
        std::vector<std::string> values;
        std::string error;
        const std::string where = "table " + names.table;
        if (!tables.column(names.table, names.column, &values, &error)) {
            findings.push_back(Finding{where, "-", "unreadable table", error});
            // An unreadable table costs one finding and the remaining tables are still checked.
            continue;
        }
        for (const std::string& value : values) {
            if (value.empty())
                continue;
            // The value takes the place of the two characters "%s": the pattern "ui/%s.png" with
            // the value "shop" gives "ui/shop.png".
            std::string file = names.pattern;
            file.replace(file.find("%s"), 2, value);
            need(where, "file", file, findings);
        }
    }
}

void ReferenceCheck::checkNeeded(const CheckRules& rules, std::vector<Finding>& findings)
{
    for (const std::string& file : rules.needed())
        need("code", "file", file, findings);
}

}  // namespace bundlecheck
