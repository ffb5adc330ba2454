#ifndef TESTS_CLASSES_GAMEOBJ_MODELFIXTURE_H
#define TESTS_CLASSES_GAMEOBJ_MODELFIXTURE_H

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "gx/support/GXXmlReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

class CPlayerMarkFragmentsMgr;
class IGameCardBase;

namespace modeltest {

// A fresh player model over one of the generated table packs ("model":
// levels 1 to 5, merit ranks 1 to 3, recovery intervals 300 s and 600 s,
// two chapters, five towers; "twotowers"; "base": no intervals, no towers),
// with the event queue and the mark fragments, in a writable folder of its
// own. Every singleton goes at the end.
class ModelTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the table manager with one on that pack.
    void usePack(const std::string& name);
    // The root element of a reply file beside the tests; kept until the end.
    pugi::xml_node reply(const std::string& file);
    // The reply's first child element of that name.
    pugi::xml_node replyChild(const std::string& file, const char* name);
    // The root element of an XML text; kept until the end.
    pugi::xml_node parse(const std::string& text);

    CPlayerDataMgr* player() const { return CPlayerDataMgr::s_instance; }
    CProfileData* profile() const { return player()->GetPlayerInfoData(); }
    // Takes and clears the posted level-ups as (from, to) pairs.
    std::vector<std::pair<int, int>> takeLevelUps();
    // A card of that kind (0 to 5) with that unique id in the lists.
    IGameCardBase* addCard(int objType, int guid);
    // A file in the test's writable folder.
    std::string writableFile(const std::string& name) const { return m_writable.file(name); }

private:
    gxtest::TempDir m_dir;
    gxtest::TempDir m_writable;
    std::vector<std::string> m_searchPaths;
    std::list<pugi::xml_document> m_documents;
};

}  // namespace modeltest

#endif
