// The login scene's version check: the reply, the decision and the
// resource updater's reports.
#include "Classes/launch/CDialogUpdateProgressView.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "gx/support/GXXmlReader.h"
#include "libs/lua/gx_support/LuaHelper.h"

#include <algorithm>

using gx::extension::AssetsManager;
using gx::extension::VersionFile;

namespace {

// A missing attribute becomes an empty string, since a std::string must not be built from a null
// pointer. Decide() relies on this: a version element without "val" counts as no version.
std::string AttributeText(pugi::xml_node element, const char* name)
{
    const char* value = gx::GXXmlReader::Attribute(element, name);
    return value ? value : "";
}

int AttributeNumber(pugi::xml_node element, const char* name)
{
    return ForceUpdateManager::leadingNumber(gx::GXXmlReader::Attribute(element, name));
}

std::string ChildText(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    const char* text = gx::GXXmlReader::Text(child);
    return text ? text : "";
}

pugi::xml_node Child(pugi::xml_node parent, const char* name)
{
    return parent.child(name);
}

}  // namespace

// Fills the required application version and then goes on to ParseVersion() in either case, so one
// call covers both halves of the reply. Without "updateversion" only the version text is cleared;
// that empty text is what makes Decide() skip the application check.
void CLoginScene::ParseForceUpdateVersion(pugi::xml_node root)
{
    pugi::xml_node update = Child(root, "updateversion");
    if (!update) {
        m_forceVersionConfig.version.clear();
    } else {
        m_forceVersionConfig.version = AttributeText(Child(update, "version"), "val");
        m_forceVersionConfig.cdn = ChildText(update, "cdn");
        // In pugixml a lookup on a null node yields another null node, so the chain needs no test
        // in between. Only the first "file" is read.
        pugi::xml_node file = Child(Child(update, "filelist"), "file");
        m_forceVersionConfig.size = AttributeNumber(file, "size");
        m_forceVersionConfig.force = AttributeNumber(file, "force");
    }
    ParseVersion(root);
}

void CLoginScene::ParseVersion(pugi::xml_node root)
{
    pugi::xml_node chip = Child(root, "updatechip");
    // Without "updatechip" the earlier resource configuration stays as it was.
    if (!chip)
        return;
    m_versionConfig.m_version = AttributeText(Child(chip, "version"), "val");
    m_versionConfig.m_baseUrl = ChildText(chip, "cdn");
    // The loop below appends, so the packages of an earlier reply have to go first.
    m_versionConfig.m_files.clear();
    pugi::xml_node list = Child(chip, "filelist");
    for (pugi::xml_node entry = Child(list, "file"); entry; entry = entry.next_sibling("file")) {
        VersionFile file;
        file.m_name = AttributeText(entry, "name");
        file.m_size = AttributeNumber(entry, "size");
        file.m_ignore = AttributeNumber(entry, "ignor");
        file.m_md5 = AttributeText(entry, "md5");
        file.m_order = AttributeNumber(entry, "val");
        file.m_force = AttributeNumber(entry, "force");
        m_versionConfig.m_files.push_back(file);
    }
    // Entries with "val" 3, 1, 2 end up as 1, 2, 3. std::sort is not stable, so entries with equal
    // values may change places.
    std::sort(m_versionConfig.m_files.begin(), m_versionConfig.m_files.end(),
              [](const VersionFile& a, const VersionFile& b) { return a.m_order < b.m_order; });
}

void CLoginScene::OnVersionReply(CQXRequest* request)
{
    // The document owns the tree and root is only a handle into it, so it must live until the
    // values are copied out.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // Only the exact text "0" goes on to the version check. Another code, or none, leads straight
    // to the sign-in.
    if (!code || std::string(code) != "0") {
        StartSignIn();
        return;
    }
    ParseForceUpdateVersion(root);
    Decide();
}

// The application check runs before the resource update. A forced result does not stop the
// resource update; it only keeps the sign-in from starting here.
void CLoginScene::Decide()
{
    bool forced = false;
    if (!m_forceVersionConfig.version.empty()) {
        delete m_forceUpdateManager;
        m_forceUpdateManager = new ForceUpdateManager(m_forceVersionConfig);
        forced = m_forceUpdateManager->checkUpdate();
    }
    if (m_versionConfig.m_version.empty() || m_versionConfig.m_files.empty()) {
        if (!forced)
            StartSignIn();
        return;
    }
    delete m_assetsManager;
    m_assetsManager = new AssetsManager("", "", LuaHelper::getStoragePath().c_str());
    m_assetsManager->setVersionConfig(&m_versionConfig);
    // The updater's reports come in through the delegate methods below, so the delegate is set
    // before update() is called.
    m_assetsManager->setDelegate(this);
    if (!m_assetsManager->update() && !forced)
        StartSignIn();
}

// The child list holds the dialog's reference, so removal may destroy it. The pointer is cleared
// for that reason, and the other reports test it before use.
void CLoginScene::CloseUpdateDialog()
{
    if (!m_updateDialog)
        return;
    if (m_updateDialog->getParent())
        m_updateDialog->removeFromParentAndCleanup(true);
    m_updateDialog = nullptr;
}

// Replaces a dialog left from an earlier run, so the scene tracks one at a time. The reports below
// have no effect until this has created it.
void CLoginScene::onInit()
{
    CloseUpdateDialog();
    m_updateDialog = new CDialogUpdateProgressView();
    m_updateDialog->SetLoginScene(this);
    m_updateDialog->SetAssetsManager(m_assetsManager);
    m_updateDialog->init();
    m_updateDialog->setTag(kUpdateDialogTag);
    addChild(m_updateDialog, kUpdateDialogZ);
    m_updateDialog->release();  // the child list keeps it
}

void CLoginScene::onInitProgress(int size)
{
    if (m_updateDialog)
        m_updateDialog->SetFileSize(size);
}

void CLoginScene::onProgress(int percentage)
{
    if (!m_updateDialog)
        return;
    m_updateDialog->SetProgress(percentage);
    m_updateDialog->InitContent();
}

void CLoginScene::onFileComplete(int size)
{
    if (m_updateDialog)
        m_updateDialog->SetFileComplete(size);
}

void CLoginScene::onSuccess()
{
    CloseUpdateDialog();
}

// A network failure keeps the dialog open in its failed state; other error codes close it.
void CLoginScene::onError(AssetsManager::ErrorCode errorCode)
{
    if (!m_updateDialog)
        return;
    if (errorCode == AssetsManager::kNetwork)
        m_updateDialog->SetFailed();
    else
        CloseUpdateDialog();
}
