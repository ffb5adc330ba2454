// Feeds arbitrary bodies as the version reply to the login scene's reader,
// CLoginScene::ParseForceUpdateVersion, handing it the reply's root as the
// scene does. The packages it keeps come in install order.
#include "Classes/launch/CLoginScene.h"
#include "Classes/network/QXReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, std::string(reinterpret_cast<const char*>(data), size));
    if (!root)
        return 0;
    CLoginScene* login = new CLoginScene();
    login->ParseForceUpdateVersion(root);
    const auto& files = login->GetVersionConfig().m_files;
    for (size_t i = 1; i < files.size(); ++i) {
        if (files[i - 1].m_order > files[i].m_order) {
            std::fprintf(stderr, "the packages are not in install order\n");
            std::abort();
        }
    }
    login->release();
    return 0;
}
