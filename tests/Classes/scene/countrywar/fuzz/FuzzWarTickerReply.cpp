// Feeds arbitrary bytes as two polls' replies in a row to a war ticker over
// a holder of three rows, as its reply handler does: whatever it reads, the
// messages stay sorted by id without repeats.
#include "Classes/scene/sublayer/countrywar/CScollWarMsg.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    gx::GXNode* holder = gx::GXNode::create();
    holder->retain();
    holder->setContentSize(gx::GXSize(720, 132));
    gx::GXNode* cell = gx::GXNode::create();
    cell->setContentSize(gx::GXSize(720, 44));
    auto* ticker = new CScollWarMsg();
    ticker->InitWithNode(holder, cell);
    ticker->release();
    if (ticker->HandleReply(body))
        ticker->HandleReply(body);
    const std::vector<WarMessage>& messages = ticker->GetMessages();
    for (size_t i = 1; i < messages.size(); ++i) {
        if (!(messages[i - 1] < messages[i])) {
            std::fprintf(stderr, "messages out of order or repeated\n");
            std::abort();
        }
    }
    holder->cleanup();
    holder->release();
    gx::GXPoolManager::sharedPoolManager()->pop();
    return 0;
}
